/*
 * Lays out the track rows, draws the menu with its highlight, and turns a click or key step into a
 * new selection. SetUp computes the geometry that Load, drawing and picking all use, so it runs
 * first. DrawAndPick draws before it picks, so a new selection moves the highlight at the next
 * call.
 */
#include "overlay/track_menu.h"

#include "core/input_state.h"
#include "core/screen_quad.h"
#include "core/texture_loading.h"
#include "platform/win32/win32.h"

void TrackMenu::SetUp(const OverlayScreen& target, const InputState& inputState) {
  screen = &target;
  input = &inputState;
  menuFile = kMenuFile;
  highlightFile = kHighlightFile;
  selectedIndex = 0;

  // The cast drops the fraction towards zero: at a scale of 1.25, −68.75 becomes −68. The row
  // origin is built on this whole number so that rows stay aligned with the picture.
  xOffset = static_cast<int32_t>(-55.0f * target.sx);
  yOffset = static_cast<int32_t>(-55.0f * target.sy);
  rowGap = 7.0f * target.sy;
  menuWidth = 512.0f * target.sx;
  menuHeight = 512.0f * target.sy;
  rowX = 95.0f * target.sx + static_cast<float>(xOffset);
  rowY = 87.0f * target.sy + static_cast<float>(yOffset);
  rowWidth = 352.0f * target.sx;
  rowHeight = 29.0f * target.sy;

  const float pitch = RowPitch();
  for (int i = 0; i < kRowCount; ++i) {
    // At scale 1 the origin is (40, 32) and the pitch 36, so row 2 covers x 40 to 392 and y 104 to
    // 133; the 7 pixels below it belong to no row.
    const float top = pitch * static_cast<float>(i) + rowY;
    rows[i] = Row{static_cast<int32_t>(rowX), static_cast<int32_t>(top), static_cast<int32_t>(rowX + rowWidth),
                  static_cast<int32_t>(top + rowHeight)};
  }
}

void TrackMenu::Load() {
  IDirect3DDevice8& device = *screen->device;
  menuTexture = LoadJpegTexture(device, menuFile);
  highlightTexture = LoadJpegTexture(device, highlightFile);
  menuQuad = CreateScreenQuad(device);
  highlightQuad = CreateScreenQuad(device);
  WriteScreenQuad(highlightQuad, RectAt(rowX, rowY, rowWidth, rowHeight), GreyLevelColour(greyLevel));
  changed = 0;
  enabled = 1;
}

void TrackMenu::DrawAndPick() {
  IDirect3DDevice8& device = *screen->device;
  WriteScreenQuad(menuQuad,
                  RectAt(static_cast<float>(xOffset), static_cast<float>(yOffset), menuWidth, menuHeight),
                  0xFFFFFFFF);
  const float highlightTop = static_cast<float>(selectedIndex) * RowPitch() + rowY;
  WriteScreenQuad(highlightQuad, RectAt(rowX, highlightTop, rowWidth, rowHeight), GreyLevelColour(greyLevel));

  BeginOverlayStates(device);
  device.SetTexture(0, highlightTexture);
  DrawScreenQuad(device, highlightQuad);
  device.SetTexture(0, menuTexture);
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  DrawScreenQuad(device, menuQuad);
  EndOverlayStates(device);

  Pick();
}

// Key steps wrap within trackCount, which must not be zero because it is the divisor. The second
// addition and remainder handle negative results: with ten tracks, −1 from row 0 gives −1, then 9.
void TrackMenu::Pick() {
  changed = 0;
  const int32_t step = keyStep;
  keyStep = 0;
  if (enabled == 0) return;
  // This tests the button's state, not its press, so holding it over a row asks for a change at
  // each call.
  if (input->leftButton != 0) {
    POINT pointer{};
    GetCursorPos(&pointer);
    for (int i = 0; i < trackCount && i < kRowCount; ++i) {
      const Row& row = rows[i];
      if (row.left < pointer.x && pointer.x < row.right && row.top < pointer.y && pointer.y < row.bottom) Select(i);
    }
  }
  // A key picks the row next to the current one, as a click on it would; a click in
  // the same frame wins.
  if (changed == 0 && step != 0) Select(((selectedIndex + step) % trackCount + trackCount) % trackCount);
}

void TrackMenu::Select(int32_t row) {
  previousIndex = selectedIndex;
  selectedIndex = row;
  changed = 1;
}
