/*
 * Gives access to texture levels through 32-bit CPU copies. LockRect hands out a pointer into a
 * level's copy and records the area; UnlockRect passes the level to the device core for upload,
 * and FillLevel does so with a whole new level. lockedMask, one bit per level, keeps these from
 * overlapping.
 */
#include <algorithm>
#include <utility>

#include "platform/d3d8/device_core.h"
#include "platform/d3d8/resources.h"

IDirect3DTexture8::IDirect3DTexture8(std::unique_ptr<d3d8::TextureStorage> storage)
    : storage_(std::move(storage)) {}

// Defined where TextureStorage is complete, as deleting it through unique_ptr requires.
IDirect3DTexture8::~IDirect3DTexture8() = default;

DWORD IDirect3DTexture8::GetLevelCount() { return storage_->levelCount; }

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (desc == nullptr || level >= storage_->levelCount) return D3DERR_INVALIDCALL;
  return storage_->surfaces[level]->GetDesc(desc);
}

HRESULT IDirect3DTexture8::GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (level >= storage_->levelCount) return D3DERR_INVALIDCALL;
  *surface = storage_->surfaces[level].get();
  return D3D_OK;
}

HRESULT IDirect3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  d3d8::TextureStorage& t = *storage_;
  t.core->Trace([&] {
    return "LockRect(" + t.Name() + ", " + std::to_string(level) + ", " + (rect != nullptr ? "rect" : "null") +
           ", " + d3d8::trace::Hex(flags) + ")";
  });
  if (locked == nullptr) return D3DERR_INVALIDCALL;
  // Cleared first, so a refused lock leaves no stale pointer.
  locked->pBits = nullptr;
  locked->Pitch = 0;
  if (level >= t.levelCount || (t.lockedMask & (1u << level)) != 0) return D3DERR_INVALIDCALL;
  if ((t.usage & D3DUSAGE_RENDERTARGET) != 0) return D3DERR_INVALIDCALL;
  const LONG width = static_cast<LONG>(t.LevelWidth(level));
  const LONG height = static_cast<LONG>(t.LevelHeight(level));
  RECT area{0, 0, width, height};
  if (rect != nullptr) {
    // Right and bottom are exclusive: {0, 0, 64, 32} covers a 64 x 32 level. Empty rectangles are
    // refused.
    if (rect->left < 0 || rect->top < 0 || rect->right > width || rect->bottom > height ||
        rect->left >= rect->right || rect->top >= rect->bottom) {
      return D3DERR_INVALIDCALL;
    }
    area = *rect;
  }
  std::vector<uint32_t>& texels = t.cpuLevels[level];
  // The CPU copy may have been dropped after an upload; reading it back preserves texels the
  // caller does not rewrite.
  if (texels.empty() && t.uploadedOnce[level]) {
    t.core->ReadTextureLevel(t, level);
  } else if (texels.empty()) {
    texels.assign(static_cast<size_t>(width) * height, 0u);
  }
  t.lockedRects[level] = area;
  t.lockedMask |= 1u << level;
  locked->Pitch = width * 4;
  // The pitch spans the full level even for a partial lock. At width 64, left 8 and top 2 start at
  // texel 2 * 64 + 8 = 136.
  locked->pBits = texels.data() + static_cast<size_t>(area.top) * width + area.left;
  return D3D_OK;
}

HRESULT IDirect3DTexture8::UnlockRect(UINT level) {
  d3d8::TextureStorage& t = *storage_;
  t.core->Trace([&] { return "UnlockRect(" + t.Name() + ", " + std::to_string(level) + ")"; });
  if (level >= t.levelCount || (t.lockedMask & (1u << level)) == 0) return D3DERR_INVALIDCALL;
  t.lockedMask &= ~(1u << level);
  t.core->UploadTextureLevel(t, level);
  return D3D_OK;
}

HRESULT IDirect3DTexture8::FillLevel(UINT level, std::vector<uint32_t>&& texels) {
  d3d8::TextureStorage& t = *storage_;
  t.core->Trace([&] { return "FillLevel(" + t.Name() + ", " + std::to_string(level) + ")"; });
  if (level >= t.levelCount || (t.lockedMask & (1u << level)) != 0) return D3DERR_INVALIDCALL;
  if ((t.usage & D3DUSAGE_RENDERTARGET) != 0) return D3DERR_INVALIDCALL;
  const UINT width = t.LevelWidth(level);
  const UINT height = t.LevelHeight(level);
  // The count must match exactly, 32 for 8 x 4. A refused call has not yet moved the caller's
  // vector.
  if (texels.size() != static_cast<size_t>(width) * height) return D3DERR_INVALIDCALL;
  t.cpuLevels[level] = std::move(texels);
  t.lockedRects[level] = RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  t.core->UploadTextureLevel(t, level);
  return D3D_OK;
}

ULONG IDirect3DTexture8::Release() {
  // Fetched first because storage_ dies with this object. There is no reference count: one call
  // destroys the texture, and no member may be touched after the erase.
  d3d8::DeviceCore& core = *storage_->core;
  core.Trace([&] { return "Release(" + storage_->Name() + ")"; });
  core.DestroyTexture(this);
  auto& owned = core.textures;
  auto found = std::find_if(owned.begin(), owned.end(), [this](const auto& p) { return p.get() == this; });
  if (found != owned.end()) owned.erase(found);  // deletes this object
  return 0;
}
