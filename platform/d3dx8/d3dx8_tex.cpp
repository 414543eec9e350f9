/*
 * Turns an encoded picture, from a file or from memory, into a Direct3D 8 texture in two halves.
 * The first half decodes the bytes, then sizes and keys the picture and builds its mip chain
 * without needing a device. The second half creates the texture and uploads the chain to it. A
 * failure in the first half travels inside PreparedTexture as its result, and the second half
 * returns that code before it calls the device. The D3DX entry points run both halves back to
 * back, while PrepareTextureFromFileInMemory runs the first alone.
 */
#include "platform/d3dx8/d3dx8_tex.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/d3dx8/image_decode.h"
#include "platform/d3dx8/image_mips.h"
#include "platform/d3dx8/prepared_texture.h"
#include "platform/ijl/data_file_bytes.h"

namespace {

using d3dximage::ArgbImage;
using d3dximage::PreparedTexture;
using d3dximage::ResampleFilter;

// The caller's arguments in one bundle. It is filled by position in braces, so a change of field
// order must be matched at each place that builds one.
struct TextureRequest {
  UINT width;
  UINT height;
  UINT mipLevels;
  DWORD usage;
  D3DFORMAT format;
  D3DPOOL pool;
  DWORD filter;
  DWORD mipFilter;
  D3DCOLOR colourKey;
};

// An empty result means an unknown filter, which PrepareFromPicture turns into D3DERR_INVALIDCALL;
// 0 is one such value. D3DX_DEFAULT has to be tested before the mask, which would cut it down to
// 0xFFFF and match no case.
std::optional<ResampleFilter> FilterFrom(DWORD filter) {
  if (filter == D3DX_DEFAULT) return ResampleFilter::Linear;
  // The low 16 bits hold the filter kind and the flags sit above them, so 0x80003 (DITHER with
  // LINEAR) is read as 3.
  switch (filter & 0xFFFFu) {
    case D3DX_FILTER_NONE:
      return ResampleFilter::None;
    case D3DX_FILTER_POINT:
      return ResampleFilter::Point;
    case D3DX_FILTER_LINEAR:
    case D3DX_FILTER_TRIANGLE:
    case D3DX_FILTER_BOX:
      return ResampleFilter::Linear;
    default:
      return std::nullopt;
  }
}

// A request above INT_MAX turns negative in the cast, and the ImageLimits check in
// PrepareFromPicture then refuses it.
int SideFrom(UINT requested, int fromPicture) {
  return requested == 0 || requested == D3DX_DEFAULT ? fromPicture : static_cast<int>(requested);
}

std::optional<D3DFORMAT> FormatFrom(D3DFORMAT requested, bool pictureHasAlpha) {
  if (requested == D3DFMT_UNKNOWN) return pictureHasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  if (requested == D3DFMT_A8R8G8B8 || requested == D3DFMT_X8R8G8B8) return requested;
  return std::nullopt;
}

// Each level's texels go to the texture as they are: the chain is used up.
HRESULT Upload(std::vector<ArgbImage>& chain, IDirect3DTexture8* texture) {
  // Stops at the shorter of the two, so neither a missing texture level nor a missing chain entry
  // is touched.
  for (DWORD level = 0; level < texture->GetLevelCount() && level < chain.size(); ++level) {
    const HRESULT filled = texture->FillLevel(level, std::move(chain[level].pixels));
    if (FAILED(filled)) return filled;
  }
  return D3D_OK;
}

// The picture's half of texture creation: size, colour key, mip chain and format.
PreparedTexture PrepareFromPicture(ArgbImage picture, const TextureRequest& request) {
  PreparedTexture prepared;
  const std::optional<ResampleFilter> filter = FilterFrom(request.filter);
  const std::optional<ResampleFilter> mipFilter = FilterFrom(request.mipFilter);
  // The format and both sides are read from the picture here, before it may be moved into the
  // chain below.
  const std::optional<D3DFORMAT> format = FormatFrom(request.format, picture.hasAlpha);
  const int width = SideFrom(request.width, picture.width);
  const int height = SideFrom(request.height, picture.height);
  // The target size is held to the same limits as a decoded picture, before Resample allocates
  // anything for it.
  if (!filter || !mipFilter || !format || !d3dximage::ImageLimits{}.Allow(width, height)) {
    prepared.result = D3DERR_INVALIDCALL;
    return prepared;
  }
  // Keying has to come before resampling, since blended edge pixels would no longer equal the key
  // exactly.
  if (request.colourKey != 0) {
    for (uint32_t& pixel : picture.pixels) {
      if (pixel == request.colourKey) pixel = 0;
    }
  }
  // BuildMipChain takes 0 as the full chain. The cap keeps a huge count from turning negative in
  // the cast and being taken for 0; 64 cuts nothing real, as a side of 16384 has just 15 levels.
  const int levels = request.mipLevels == D3DX_DEFAULT ? 0 : static_cast<int>(std::min<UINT>(request.mipLevels, 64));
  const bool sameSize = width == picture.width && height == picture.height;
  // At an unchanged size the pixels are moved, where Resample would copy them.
  ArgbImage top = sameSize ? std::move(picture) : d3dximage::Resample(picture, width, height, *filter);
  prepared.chain = d3dximage::BuildMipChain(std::move(top), levels, *mipFilter);
  // Done after the chain is built, because the NONE filter leaves uncovered pixels with alpha 0 in
  // the levels it makes.
  if (*format == D3DFMT_X8R8G8B8) {
    for (ArgbImage& level : prepared.chain) {
      for (uint32_t& pixel : level.pixels) pixel |= 0xFF000000u;
    }
  }
  prepared.width = static_cast<UINT>(width);
  prepared.height = static_cast<UINT>(height);
  prepared.format = *format;
  prepared.result = D3D_OK;
  return prepared;
}

// Running out of memory while decoding or resampling becomes a result code here, so it reaches the
// caller like other failures.
PreparedTexture PrepareFromData(const void* data, size_t size, const TextureRequest& request) {
  PreparedTexture prepared;
  try {
    std::optional<d3dximage::DecodedImage> decoded = d3dximage::DecodeImage(static_cast<const uint8_t*>(data), size);
    if (!decoded) {
      prepared.result = D3DXERR_INVALIDDATA;
      return prepared;
    }
    return PrepareFromPicture(std::move(decoded->image), request);
  } catch (const std::bad_alloc&) {
    PreparedTexture failed;
    failed.result = E_OUTOFMEMORY;
    return failed;
  }
}

HRESULT CreateFromData(IDirect3DDevice8* device, const void* data, size_t size, const TextureRequest& request,
                       D3DXIMAGE_INFO* srcInfo, IDirect3DTexture8** texture) {
  // The output pointer is checked and cleared first, so that the later failures leave it null.
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (device == nullptr || data == nullptr) return D3DERR_INVALIDCALL;
  if (srcInfo != nullptr) {
    std::fprintf(stderr, "D3DX: texture loading does not fill a source-information record; pass null\n");
    return D3DERR_INVALIDCALL;
  }
  return d3dximage::CreateTextureFromPrepared(device, PrepareFromData(data, size, request), request.usage,
                                              request.pool, texture);
}

}  // namespace

PreparedTexture d3dximage::PrepareTextureFromFileInMemory(LPCVOID srcData, UINT srcDataSize, UINT width, UINT height,
                                                          UINT mipLevels, D3DFORMAT format, DWORD filter,
                                                          DWORD mipFilter, D3DCOLOR colorKey) {
  if (srcData == nullptr) {
    PreparedTexture refused;
    refused.result = D3DERR_INVALIDCALL;
    return refused;
  }
  // Usage 0 and the default pool are fillers: the picture half reads neither, and
  // CreateTextureFromPrepared takes the real ones as arguments.
  return PrepareFromData(srcData, srcDataSize, {width, height, mipLevels, 0, format, D3DPOOL_DEFAULT, filter, mipFilter,
                                                colorKey});
}

HRESULT d3dximage::CreateTextureFromPrepared(IDirect3DDevice8* device, PreparedTexture prepared, DWORD usage,
                                             D3DPOOL pool, IDirect3DTexture8** texture) {
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (device == nullptr) return D3DERR_INVALIDCALL;
  if (FAILED(prepared.result)) return prepared.result;
  IDirect3DTexture8* made = nullptr;
  try {
    // The level count is the chain's real length, not the requested one, so the texture has a
    // level for each picture.
    const HRESULT created = device->CreateTexture(prepared.width, prepared.height,
                                                  static_cast<UINT>(prepared.chain.size()), usage, prepared.format,
                                                  pool, &made);
    if (FAILED(created) || made == nullptr) return FAILED(created) ? created : D3DERR_INVALIDCALL;
    const HRESULT uploaded = Upload(prepared.chain, made);
    if (FAILED(uploaded)) {
      // The half-filled texture is released here, and *texture is still null because it is set
      // only after a complete upload.
      made->Release();
      return uploaded;
    }
  } catch (const std::bad_alloc&) {
    // Null if the exception came before the device handed over a texture, set if it came from the
    // upload.
    if (made != nullptr) made->Release();
    return E_OUTOFMEMORY;
  }
  *texture = made;
  return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, LPCVOID srcData, UINT srcDataSize, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo,
                                            PALETTEENTRY* /*palette*/, IDirect3DTexture8** texture) {
  return CreateFromData(device, srcData, srcDataSize,
                        {width, height, mipLevels, usage, format, pool, filter, mipFilter, colorKey}, srcInfo, texture);
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, LPCSTR srcFile, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                     DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo,
                                     PALETTEENTRY* /*palette*/, IDirect3DTexture8** texture) {
  // Cleared before the read, since a failed read returns without reaching CreateFromData.
  if (texture != nullptr) *texture = nullptr;
  const std::optional<std::vector<uint8_t>> bytes = ijl::ReadDataFileBytes(srcFile);
  // The read comes before the argument checks, so a bad argument still has to win over E_FAIL
  // here.
  if (!bytes) return texture == nullptr || device == nullptr ? D3DERR_INVALIDCALL : E_FAIL;
  return CreateFromData(device, bytes->data(), bytes->size(),
                        {width, height, mipLevels, usage, format, pool, filter, mipFilter, colorKey}, srcInfo, texture);
}

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8* device, LPCSTR srcFile, IDirect3DTexture8** texture) {
  return D3DXCreateTextureFromFileExA(device, srcFile, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                      D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, texture);
}
