#include "engine/flares.h"

#include "core/vertex_formats.h"
#include "engine/render_states.h"
#include "platform/d3dx8/d3dx8_tex.h"
#include "scene3ds/scene.h"

namespace {

constexpr D3DCOLOR kFlareColour = 0xFFFFFFFF;
constexpr float kFlareSize = 510.0f;  // pixels; point scaling is off

// One point per flare light, in omni-list order.
void WriteFlarePositions(Scene& scene) {
  BYTE* data = nullptr;
  if (scene.flareVertexBuffer == nullptr || scene.flareVertexBuffer->Lock(0, 0, &data, D3DLOCK_DISCARD) != D3D_OK) {
    return;
  }
  auto* point = reinterpret_cast<PointVertex*>(data);
  for (const OmniLight* light = scene.omniLights; light != nullptr; light = light->next) {
    if (light->isFlare != 1) continue;
    *point++ = PointVertex{light->position.x, light->position.y, light->position.z, kFlareColour};
  }
  scene.flareVertexBuffer->Unlock();
}

// Additive, and without depth writes: a flare's sprite is a 510-pixel square whose
// dark texels add nothing, and written into the depth buffer they would cut a flare
// drawn after it and further away off at the square's straight edges.
void SetFlareStates(IDirect3DDevice8& device) {
  SetSpriteStates(device);
  SetFloatRenderState(device, D3DRS_POINTSIZE, kFlareSize);
  SetFloatRenderState(device, D3DRS_POINTSIZE_MIN, 0.0f);
  SetFloatRenderState(device, D3DRS_POINTSCALE_A, 1.0f);
  SetFloatRenderState(device, D3DRS_POINTSCALE_B, 0.1f);
  SetFloatRenderState(device, D3DRS_POINTSCALE_C, 0.01f);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device.SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  device.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
}

}  // namespace

void CreateFlares(IDirect3DDevice8& device, Scene& scene) {
  scene.flareCount = 0;
  for (const OmniLight* light = scene.omniLights; light != nullptr; light = light->next) {
    if (light->isFlare == 1) ++scene.flareCount;
  }
  D3DXCreateTextureFromFileA(&device, "point.bmp", &scene.flareTexture);
  if (scene.flareCount == 0) return;
  device.CreateVertexBuffer(static_cast<UINT>(scene.flareCount) * sizeof(PointVertex), 0, kPointVertexFormat,
                            D3DPOOL_MANAGED, &scene.flareVertexBuffer);
  WriteFlarePositions(scene);
}

void DrawFlares(IDirect3DDevice8& device, Scene& scene) {
  if (scene.flareCount == 0) return;
  WriteFlarePositions(scene);
  SetFlareStates(device);
  device.SetTexture(0, scene.flareTexture);
  device.SetStreamSource(0, scene.flareVertexBuffer, sizeof(PointVertex));
  device.SetVertexShader(kPointVertexFormat);
  device.DrawPrimitive(D3DPT_POINTLIST, 0, static_cast<UINT>(scene.flareCount));
  ResetSpriteStates(device);
  device.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}
