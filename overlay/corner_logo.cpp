/*
 * Places a textured quad once, in Load, and redraws it unchanged; SetUp must come first because
 * Load reads the file name and rectangle it stores.
 */
#include "overlay/corner_logo.h"

#include "core/screen_quad.h"
#include "core/texture_loading.h"

void CornerLogo::SetUp(const OverlayScreen& target) {
  fileName = kFile;
  width = 512.0f * target.sx;
  height = 256.0f * target.sy;
  // At width 1024 and sx = 1 this is 537, so the right edge lies at 1049.
  x = static_cast<float>(target.width) - 512.0f * target.sx + 25.0f * target.sx;
  y = -20.0f * target.sy;
}

void CornerLogo::Load(const OverlayScreen& target) {
  screen = &target;
  texture = LoadJpegTexture(*target.device, fileName);
  quad = CreateScreenQuad(*target.device);
  WriteScreenQuad(quad, RectAt(x, y, width, height), 0xFFFFFFFF);
}

void CornerLogo::Draw() {
  IDirect3DDevice8& device = *screen->device;
  device.SetTexture(0, texture);
  BeginOverlayStates(device);
  DrawScreenQuad(device, quad);
  EndOverlayStates(device);
}
