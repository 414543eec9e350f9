// Render-state helpers of the scene engine.
#pragma once

#include "platform/crt/bit_cast.h"
#include "platform/d3d8/d3d8.h"

// Floating-point render states (point sizes, scale factors, fog density) take the
// bits of the f32.
inline void SetFloatRenderState(IDirect3DDevice8& device, D3DRENDERSTATETYPE state, float value) {
  device.SetRenderState(state, crt::BitCast<DWORD>(value));
}

// Point sprites on (unscaled) with lighting and culling off, or back to the mesh
// states (clockwise culling, lighting on); point scaling stays off either way.
inline void SetSpriteStates(IDirect3DDevice8& device) {
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
  device.SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  device.SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
}
inline void ResetSpriteStates(IDirect3DDevice8& device) {
  device.SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
  device.SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  device.SetRenderState(D3DRS_LIGHTING, TRUE);
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}
