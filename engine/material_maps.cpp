/*
 * Loads the pictures a scene material names and reports a missing one in a message box. Texture
 * maps can be queued for decoding first; loading works without that, only with the decoding done
 * in line. Both steps join folder and file name in the same way, because a prefetched picture is
 * found by its exact string. Opacity maps are not queued here: D3DX reads them, and their blue
 * channel then becomes the alpha.
 */
#include "engine/material_maps.h"

#include <string>
#include <vector>

#include "core/picture_prefetch.h"
#include "core/texture_loading.h"
#include "platform/d3dx8/d3dx8_tex.h"
#include "platform/win32/win32.h"
#include "scene3ds/scene.h"

namespace {

constexpr const char* kErrorText = "Error!!!!";

void ShowMapError(const std::string& caption) { MessageBoxA(nullptr, kErrorText, caption.c_str(), MB_OK); }

IDirect3DTexture8* LoadOpacityMap(IDirect3DDevice8& device, const char* fileName) {
  IDirect3DTexture8* texture = nullptr;
  // The managed pool lets CopyBlueToAlpha lock the levels afterwards. The result code is not
  // tested: the pointer starts as null, and the caller checks that.
  D3DXCreateTextureFromFileExA(&device, fileName, D3DX_DEFAULT, D3DX_DEFAULT, 0, 0, D3DFMT_A8R8G8B8,
                               D3DPOOL_MANAGED, D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0, nullptr, nullptr, &texture);
  return texture;
}

}  // namespace

void CopyBlueToAlpha(IDirect3DTexture8& texture) {
  // Each mip level holds its own pixels, so all of them are visited; changing level 0 alone would
  // leave the smaller ones with their old alpha.
  const DWORD levels = texture.GetLevelCount();
  for (UINT level = 0; level < levels; ++level) {
    D3DSURFACE_DESC desc{};
    texture.GetLevelDesc(level, &desc);
    if (desc.Format != D3DFMT_A8R8G8B8) continue;
    D3DLOCKED_RECT locked{};
    texture.LockRect(level, &locked, nullptr, 0);
    if (locked.pBits == nullptr) {
      MessageBoxA(nullptr, kErrorText, kErrorText, MB_OK);
      continue;
    }
    for (UINT y = 0; y < desc.Height; ++y) {
      // Rows are found through the pitch, which can be larger than width × 4.
      uint8_t* pixel = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * static_cast<size_t>(locked.Pitch);
      // Bytes in memory: blue, green, red, alpha.
      for (UINT x = 0; x < desc.Width; ++x, pixel += 4) pixel[3] = pixel[0];
    }
    texture.UnlockRect(level);
  }
}

void PrefetchMaterialMaps(const Scene& scene, const char* textureFolder) {
  std::vector<std::string> files;
  for (const Material* material = scene.materials; material != nullptr; material = material->next) {
    // Two materials sharing a file list it twice; the queue keeps one entry, the first load takes
    // it and the second decodes in line.
    if (material->textureFile != nullptr) files.push_back(std::string(textureFolder) + material->textureFile);
  }
  PrefetchJpegTextures(files);
}

void LoadMaterialMaps(IDirect3DDevice8& device, Material& material, const char* textureFolder) {
  if (material.textureFile != nullptr) {
    const std::string path = std::string(textureFolder) + material.textureFile;
    material.texture = LoadJpegTexture(device, path.c_str());
    if (material.texture == nullptr) ShowMapError(path);
  }
  if (material.hasOpacityMap == 1) {
    material.opacityTexture = material.opacityFile != nullptr ? LoadOpacityMap(device, material.opacityFile) : nullptr;
    if (material.opacityTexture == nullptr) {
      // The map is read from the working folder, not the texture folder: the caption
      // names the file that was looked for.
      ShowMapError(material.opacityFile != nullptr ? material.opacityFile : "");
    } else {
      CopyBlueToAlpha(*material.opacityTexture);
    }
  }
}
