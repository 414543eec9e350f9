// Dialog units to pixels, as Win32 converts them (MapDialogRect): a horizontal unit is
// a quarter of the dialog font's average character width, a vertical unit an eighth
// of its height.
#pragma once

#include "platform/win32/dialog_resources.h"

namespace win32 {

struct DialogBaseUnits {
  int x = 0;  // average character width, pixels
  int y = 0;  // character height, pixels
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Win32's measure: `lettersWidth` is the width of "A".."Z" followed by "a".."z" in the
// dialog font, `fontHeight` the font's height (ascent plus descent), both in pixels.
DialogBaseUnits BaseUnitsOfFont(int lettersWidth, int fontHeight);

// value × numerator / denominator, rounded half away from zero (MulDiv).
int MulDiv(int value, int numerator, int denominator);

PixelRect DialogToPixels(const DialogRect& rect, DialogBaseUnits units);

}  // namespace win32
