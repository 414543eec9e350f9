/*
 * Shows one picture of a list on a quad whose colour sets the brightness. Place comes before Load,
 * which turns the rectangle into vertices; pictures are appended separately, and the owner sets
 * lastIndex itself, since appending leaves it alone.
 */
#include "overlay/picture_slide.h"

#include "core/screen_quad.h"
#include "core/texture_loading.h"
#include "overlay/info_window_quads.h"

void PictureSlide::Place(float left, float top, float w, float h) {
  x = left;
  y = top;
  width = w;
  height = h;
}

void PictureSlide::Load(IDirect3DDevice8& device) {
  quad = CreateScreenQuad(device);
  const ScreenRect r = RectAt(x, y, width, height);
  const ScreenVertex vertices[4] = {
      {r.left, r.top, 1.0f, 1.0f, 0xFFFFFFFF, 0.0f, 1.0f},
      {r.right, r.top, 1.0f, 1.0f, 0xFFFFFFFF, 1.0f, 1.0f},
      {r.right, r.bottom, 1.0f, 1.0f, 0xFFFFFFFF, 1.0f, 0.0f},
      {r.left, r.bottom, 1.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f},
  };
  StoreQuadVertices(quad, vertices);
  // A slide that should start hidden needs its index set to −1 after this call.
  currentIndex = 0;
  level = 255.0f;
}

void PictureSlide::LoadPictures(IDirect3DDevice8& device, std::span<const char* const> files) {
  // A failed load is appended too, which keeps slot numbers in step with the file order.
  for (const char* file : files) AddPicture(LoadJpegTexture(device, file));
}

void PictureSlide::AddPicture(IDirect3DTexture8* picture) {
  if (pictureCount == kMaxPictures) return;
  pictures[pictureCount++] = picture;
}

void PictureSlide::Draw(IDirect3DDevice8& device) {
  if (currentIndex == -1) return;
  // The level is written into the vertices at each draw, so a change needs no other call.
  RecolourQuad(quad, GreyLevelColour(static_cast<int32_t>(level)));
  if (currentIndex > static_cast<int32_t>(lastIndex)) currentIndex = 0;
  device.SetTexture(0, pictures[currentIndex]);
  BeginOverlayStates(device);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  DrawScreenQuad(device, quad);
  EndOverlayStates(device);
}
