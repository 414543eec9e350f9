// Drawing an emitter: its world-space points as sprites of its pixel size.
#include "engine/particle_emitter.h"
#include "engine/render_states.h"

void DrawEmitter(IDirect3DDevice8& device, const ParticleEmitter& emitter) {
  if (emitter.vertexBuffer == nullptr) return;
  device.SetTexture(0, emitter.texture);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  device.SetTransform(D3DTS_WORLD, &identity);  // the buffer holds world positions
  SetFloatRenderState(device, D3DRS_POINTSIZE, emitter.pointSize);
  device.SetStreamSource(0, emitter.vertexBuffer, sizeof(PointVertex));
  device.SetVertexShader(kPointVertexFormat);
  device.DrawPrimitive(D3DPT_POINTLIST, 0, static_cast<UINT>(emitter.particleCount));
}
