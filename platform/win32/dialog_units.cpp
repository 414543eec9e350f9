/*
 * Turns dialog units into pixels in integer arithmetic, scaling each rectangle field by the font's
 * base units.
 */
#include "platform/win32/dialog_units.h"

#include <cstdint>
#include <cstdlib>

namespace win32 {

DialogBaseUnits BaseUnitsOfFont(int lettersWidth, int fontHeight) {
  // The average over 52 letters, rounded: a width of 317 gives 317 / 26 = 12, then 13 / 2 = 6.
  return DialogBaseUnits{(lettersWidth / 26 + 1) / 2, fontHeight};
}

int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(value) * numerator;
  // Rounds the magnitude, then restores the sign: -5 × 6 / 4 gives (30 + 2) / 4 = 8, so -8.
  const int64_t magnitude = (std::llabs(product) + std::llabs(denominator) / 2) / std::llabs(denominator);
  return static_cast<int>((product < 0) != (denominator < 0) ? -magnitude : magnitude);
}

PixelRect DialogToPixels(const DialogRect& rect, DialogBaseUnits units) {
  return PixelRect{MulDiv(rect.x, units.x, 4), MulDiv(rect.y, units.y, 8), MulDiv(rect.width, units.x, 4),
                   MulDiv(rect.height, units.y, 8)};
}

}  // namespace win32
