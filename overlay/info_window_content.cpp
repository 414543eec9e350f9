// The window's content: the bass level, the camera circling the object, three
// moving lights, the object swelling from a sphere into its own shape with the bass,
// its black edges, and the 100 spectrum bars.
#include <cmath>

#include "overlay/info_window.h"
#include "overlay/info_window_layout.h"
#include "overlay/info_window_object.h"
#include "overlay/info_window_quads.h"
#include "platform/d3dx8/d3dx8_math.h"
#include "scene3ds/scene.h"

namespace {

constexpr uint32_t kBassBands = 10;
constexpr float kBassScale = 100.0f;
constexpr float kBassFall = 2.5f;       // per render
constexpr float kBarScale = 1200.0f;
constexpr float kPeakFall = 2.5f;       // pixels per render
constexpr uint32_t kLightPeakBar = 10;  // the bar whose peak drives the lights
constexpr DWORD kLightCount = 3;
constexpr D3DCOLOR kBarTopColour = 0x604F4F4F;
constexpr D3DCOLOR kBarFootColour = 0xFFFF0F00;

// Eye position of the camera, which looks at the object's centre from a distance
// that shrinks as the bass rises.
D3DXVECTOR3 CameraEye(float t, float bassLevel) {
  const float a = 300.0f - bassLevel * 0.33333334f;
  return D3DXVECTOR3(a * std::cos(0.01413f * t), a * std::sin(0.02513f * t), -a * std::cos(0.01623f * t));
}

D3DVECTOR LightPosition(DWORD index, float t) {
  switch (index) {
    case 0: return {380.0f * std::sin(0.024f * t), 480.0f * std::cos(0.014f * t), 615.0f};
    case 1: return {586.0f * std::sin(0.033f * t), 680.0f, 670.0f * std::cos(0.044f * t)};
    default: return {250.0f * std::sin(0.013f * t), 320.0f * std::cos(0.014f * t), 470.0f * std::sin(0.013f * t)};
  }
}

}  // namespace

void InfoWindow::DrawContent() {
  IDirect3DDevice8& device = *screen->device;
  UpdateBassLevel();
  device.SetRenderState(D3DRS_AMBIENT, 0xFF8F8F8F);
  device.SetRenderState(D3DRS_ZENABLE, TRUE);
  device.SetRenderState(D3DRS_LIGHTING, TRUE);
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  SetCameraAndLights();
  DrawObject();
  DrawBars();
}

// Jumps up to each new peak of the lowest bands and falls by 2.5 per render; the
// FFT values are never negative, so it never falls below −2.5.
void InfoWindow::UpdateBassLevel() {
  float sum = 0.0f;
  for (uint32_t i = 0; i < kBassBands; ++i) sum += fft[i];
  sum *= kBassScale;
  if (bassLevel < sum) bassLevel = sum;
  bassLevel -= kBassFall;
}

void InfoWindow::SetCameraAndLights() {
  IDirect3DDevice8& device = *screen->device;
  const float t = ticks;
  D3DXMATRIX view;
  D3DXMATRIX projection;
  const D3DXVECTOR3 eye = CameraEye(t, bassLevel);
  const D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  const float aspect = static_cast<float>(screen->width) / static_cast<float>(screen->height);
  D3DXMatrixPerspectiveFovLH(&projection, 1.0471976f, aspect, 1.0f, 5000.0f);

  const float peak = peaks[kLightPeakBar];
  light.Diffuse = {0.8f * peak, 0.8f * peak, 0.8f * peak, 0.0f};
  light.Specular = {2.5f * peak, 2.5f * peak, 2.5f * peak, 0.0f};
  light.Attenuation0 = 1.0f;
  light.Attenuation1 = 0.026f;
  light.Attenuation2 = 0.001f;
  for (DWORD i = 0; i < kLightCount; ++i) {
    light.Position = LightPosition(i, t);
    device.SetLight(i, &light);
    device.LightEnable(i, TRUE);
  }

  device.SetMaterial(&material);
  device.SetTexture(0, nullptr);
  device.SetTransform(D3DTS_VIEW, &view);
  device.SetTransform(D3DTS_PROJECTION, &projection);
}

// Two draws of the blended object: flat-shaded faces, then black wireframe edges
// (lights off, no ambient). World 0 rotates; world 1 rotates, then scales by the
// bass level / 70, so each vertex ends at 70 + s · (|q| − 70) from the centre.
void InfoWindow::DrawObject() {
  IDirect3DDevice8& device = *screen->device;
  const bool drawable = objectVertices != nullptr && object->indexBuffer != nullptr;
  device.SetVertexShader(kBlendedVertexFormat);
  device.SetPixelShader(0);
  if (drawable) {
    device.SetIndices(object->indexBuffer, 0);
    device.SetStreamSource(0, objectVertices, sizeof(BlendedVertex));
  }

  const D3DXVECTOR3 axis(1.0f, 0.0f, 0.0f);
  D3DXMATRIX rotation;
  D3DXMatrixRotationAxis(&rotation, &axis, 0.03f * ticks);
  const float s = bassLevel * 0.014285714f;
  D3DXMATRIX scaling;
  D3DXMatrixScaling(&scaling, s, s, s);
  D3DXMATRIX swollen;
  D3DXMatrixMultiply(&swollen, &rotation, &scaling);
  device.SetTransform(D3DTS_WORLD, &rotation);
  device.SetTransform(D3DTS_WORLD1, &swollen);
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  device.SetRenderState(D3DRS_ZENABLE, TRUE);

  const auto vertexCount = drawable ? static_cast<UINT>(object->vertexCount) : 0u;
  const auto faceCount = drawable ? static_cast<UINT>(object->faceCount) : 0u;
  device.SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
  device.SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS);
  if (drawable) device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, vertexCount, 0, faceCount);

  for (DWORD i = 0; i < kLightCount; ++i) device.LightEnable(i, FALSE);
  device.SetRenderState(D3DRS_AMBIENT, 0xFF000000);
  device.SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
  if (drawable) device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, vertexCount, 0, faceCount);

  device.SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  device.SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
  for (DWORD i = 0; i < kLightCount; ++i) device.LightEnable(i, FALSE);
  device.SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
  device.SetRenderState(D3DRS_ZENABLE, FALSE);
}

// One draw per bar of the one bar quad, rewritten each time. Each bar stands on the
// line 370·sy + 20 of the content, 3·sx wide at a pitch of 4·sx, from a translucent
// grey top (its held peak above a 5·sy stub) to an opaque orange-red foot.
//
// The bars take stage 0's alpha from the vertex colour. The cursor leaves it so at
// the end of every frame, but the scene drawn earlier in the same frame takes it
// from the texture factor (0) once it has drawn a mesh with an opacity map, which
// would leave every bar fully transparent; so the bars select it themselves.
void InfoWindow::DrawBars() {
  IDirect3DDevice8& device = *screen->device;
  const float sx = screen->sx;
  const float sy = screen->sy;
  device.SetPixelShader(0);
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device.SetVertexShader(kScreenVertexFormat);
  device.SetStreamSource(0, barQuad, sizeof(ScreenVertex));
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device.SetTexture(0, nullptr);
  device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);

  for (uint32_t i = 0; i < kBarCount; ++i) {
    const float value = fft[i] * kBarScale;
    if (value > peaks[i]) peaks[i] = value;
    const float p = peaks[i];
    peaks[i] -= kPeakFall;

    const float dx = overlay::kBarPitch * sx * static_cast<float>(i) + overlay::kContentMargin;
    const float top = overlay::kBarStubTopY * sy - p + overlay::kContentMargin;
    const float foot = overlay::kBarFootY * sy + overlay::kContentMargin;
    const float left = 0.0f + dx;
    const float right = overlay::kBarWidth * sx + dx;
    const ScreenVertex bar[4] = {
        {left, top, 0.0f, 1.0f, kBarTopColour, 0.0f, 0.0f},
        {right, top, 0.0f, 1.0f, kBarTopColour, 1.0f, 0.0f},
        {right, foot, 0.0f, 1.0f, kBarFootColour, 1.0f, 1.0f},
        {left, foot, 0.0f, 1.0f, kBarFootColour, 0.0f, 1.0f},
    };
    StoreQuadVertices(barQuad, bar);
    device.DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
  }
}
