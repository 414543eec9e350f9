/*
 * Draws the pointer picture where the system pointer is and counts the draws for which it has
 * rested. SetUp must run before Load, which uses its file name and size, and Load before Draw,
 * which needs the screen and quad. Each draw ends by updating the idle state from the position it
 * has just read.
 */
#include "overlay/mouse_cursor.h"

#include "core/screen_quad.h"
#include "core/texture_loading.h"
#include "platform/win32/win32.h"

void MouseCursor::SetUp(const OverlayScreen& target) {
  fileName = kFile;
  width = 32.0f * target.sx;
  height = 32.0f * target.sy;
}

void MouseCursor::Load(const OverlayScreen& target) {
  screen = &target;
  texture = LoadAlphaTexture(*target.device, fileName);
  quad = CreateScreenQuad(*target.device);
  WriteScreenQuad(quad, RectAt(0.0f, 0.0f, width, height), 0xFFFFFFFF);
  stillFrames = 0;
  idle = 0;
  SetCursorPos(0, 0);
}

void MouseCursor::Draw() {
  IDirect3DDevice8& device = *screen->device;
  POINT pointer{};
  GetCursorPos(&pointer);
  x = static_cast<int32_t>(pointer.x);
  y = static_cast<int32_t>(pointer.y);
  MoveScreenQuad(quad, RectAt(static_cast<float>(x), static_cast<float>(y), width, height));

  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device.SetTexture(0, texture);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  BeginOverlayStates(device);
  DrawScreenQuad(device, quad);
  EndOverlayStates(device);
  // The alpha operation stays SELECTARG1: later draws take their alpha from the
  // diffuse colour.
  device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);

  TrackIdle();
}

// The latch takes the old idle value before idle changes, so it follows one update behind. The
// 301st still draw sets idle to 1 and the 302nd sets the latch; the first moving draw clears idle
// but leaves the latch at 1, and the second clears it.
void MouseCursor::TrackIdle() {
  if (x == lastX && y == lastY) {
    ++stillFrames;
  } else {
    windowLatch = idle;
    stillFrames = 0;
    idle = 0;
  }
  if (stillFrames > kIdleFrames) {
    windowLatch = idle;
    idle = 1;
  }
  lastX = x;
  lastY = y;
}
