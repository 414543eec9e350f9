// Texture creation from JPEG and TGA files with the arguments every overlay and
// scene picture uses.
#include "core/texture_loading.h"

#include <optional>
#include <utility>

#include "core/jpeg_bitmap.h"
#include "core/picture_prefetch.h"
#include "platform/d3dx8/prepared_texture.h"

IDirect3DTexture8* LoadJpegTexture(IDirect3DDevice8& device, const char* fileName) {
  std::optional<d3dximage::PreparedTexture> prepared = TakePrefetchedJpeg(fileName);
  // Empty when the name was never queued or has already been taken. A queued picture that failed
  // to decode still comes back as a value, so it is not decoded a second time here.
  if (!prepared) prepared = PrepareJpegTexture(fileName);
  IDirect3DTexture8* texture = nullptr;
  if (d3dximage::CreateTextureFromPrepared(&device, std::move(*prepared), 0, D3DPOOL_DEFAULT, &texture) != D3D_OK) {
    return nullptr;
  }
  return texture;
}

IDirect3DTexture8* LoadAlphaTexture(IDirect3DDevice8& device, const char* fileName) {
  IDirect3DTexture8* texture = nullptr;
  // Width, height and level count are left to D3DX. The 0 after the two filters switches colour
  // keying off, so transparency comes from the file's own alpha.
  if (D3DXCreateTextureFromFileExA(&device, fileName, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_A8R8G8B8,
                                   D3DPOOL_DEFAULT, D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0, nullptr, nullptr,
                                   &texture) != D3D_OK) {
    return nullptr;
  }
  return texture;
}
