/*
 * Owns the info block behind a surface and copies its description out, refusing a null
 * destination.
 */
#include "platform/d3d8/resources.h"

IDirect3DSurface8::IDirect3DSurface8(std::unique_ptr<d3d8::SurfaceInfo> info) : info_(std::move(info)) {}

IDirect3DSurface8::~IDirect3DSurface8() = default;

HRESULT IDirect3DSurface8::GetDesc(D3DSURFACE_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = info_->desc;
  return D3D_OK;
}
