// One render of the info window: the content into its texture, the picture show on
// top of it, then the window on the screen with the frame picture over it.
#include "overlay/info_window.h"

#include "core/screen_quad.h"

namespace {

constexpr D3DCOLOR kContentBackground = 0xFF8C8C8C;

}  // namespace

void InfoWindow::Render() {
  IDirect3DDevice8& device = *screen->device;
  contentSurface = nullptr;
  if (contentTexture != nullptr) contentTexture->GetSurfaceLevel(0, &contentSurface);
  // Without a content target (its creation failed) the content would land on the
  // screen itself; the window is then drawn with no content.
  if (contentSurface != nullptr) {
    device.SetRenderTarget(contentSurface, screenDepth);
    device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kContentBackground, 1.0f, 0);
    DrawContent();
    pictureShow.Step(device, bassLevel);
    device.SetRenderTarget(screenColour, screenDepth);
  }
  DrawWindow();
}

// The content replaces the screen under the window; the frame picture is blended
// over it by its own alpha. The states are left as set: the cursor, drawn next, sets
// what it needs.
void InfoWindow::DrawWindow() {
  IDirect3DDevice8& device = *screen->device;
  WriteScreenQuad(windowQuad, RectAt(x, y, width, height), 0xFFFFFFFF);
  device.SetRenderState(D3DRS_ZENABLE, FALSE);
  device.SetPixelShader(0);
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device.SetVertexShader(kScreenVertexFormat);
  device.SetStreamSource(0, windowQuad, sizeof(ScreenVertex));

  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  device.SetTexture(0, contentTexture);
  device.DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);

  device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device.SetTexture(0, frameTexture);
  device.DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}
