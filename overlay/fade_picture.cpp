/*
 * Draws a screen-filling picture whose brightness and zoom can change from one draw to the next.
 */
#include "overlay/fade_picture.h"

#include "core/screen_quad.h"
#include "core/texture_loading.h"

namespace {

ScreenRect FullScreen(const OverlayScreen& screen) {
  return RectAt(0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height));
}

// The rectangle scaled by `zoom` about the screen centre.
ScreenRect Zoomed(const ScreenRect& rect, float zoom, const OverlayScreen& screen) {
  const float cx = static_cast<float>(screen.width) / 2.0f;
  const float cy = static_cast<float>(screen.height) / 2.0f;
  // On a screen 800 wide, zoom 2 moves the left edge from 0 to -400 and the right edge from 800 to
  // 1200; zoom 0 collapses both to 400.
  return {cx + zoom * (rect.left - cx), cy + zoom * (rect.top - cy), cx + zoom * (rect.right - cx),
          cy + zoom * (rect.bottom - cy)};
}

}  // namespace

void FadePicture::Load(const OverlayScreen& target) {
  screen = &target;
  texture = LoadJpegTexture(*target.device, fileName);
  quad = CreateScreenQuad(*target.device);
  WriteScreenQuad(quad, FullScreen(target), 0xFFFFFFFF);
}

void FadePicture::Draw() {
  IDirect3DDevice8& device = *screen->device;
  // The quad is rewritten at every draw, which is how a changed level or zoom takes effect.
  WriteScreenQuad(quad, Zoomed(FullScreen(*screen), zoom, *screen), GreyLevelColour(level));
  BeginOverlayStates(device);
  DrawScreenQuad(device, quad);
  EndOverlayStates(device);
}
