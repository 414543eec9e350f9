/*
 * Lays the thumbnails out in a grid, shrinks each to fit its box, blends it over a checkerboard
 * and prints two centred lines beneath. The size in the second line is the one recorded in the
 * thumbnail, not that of the reduced picture drawn.
 */
#include "tools/assetgen/contact_sheet.h"

#include <algorithm>
#include <string>

#include "tools/assetgen/motifs.h"

namespace assetgen {

namespace {

constexpr int kColumns = 7;
// A cell is 20 wider than its box, for the gap, and 40 taller, for the text lines at 15 and 30
// below the box.
constexpr int kCellWidth = 276, kCellHeight = 236, kBox = 256, kBoxHeight = 196;

}  // namespace

Image ContactSheet(const std::vector<Thumbnail>& thumbnails) {
  // Rounds up: 8 thumbnails give (8 + 6) / 7 = 2 rows.
  const int rows = static_cast<int>((thumbnails.size() + kColumns - 1) / kColumns);
  Image sheet(kColumns * kCellWidth + 10, rows * kCellHeight + 10, FromHex(0x202024));
  for (size_t i = 0; i < thumbnails.size(); ++i) {
    const Thumbnail& t = thumbnails[i];
    const int cellX = 10 + static_cast<int>(i % kColumns) * kCellWidth;
    const int cellY = 10 + static_cast<int>(i / kColumns) * kCellHeight;
    // The 1.0 keeps small pictures from being enlarged. A 256 x 256 picture gives k = 196 / 256
    // and is drawn at 196 x 196.
    const float k = std::min({1.0f, static_cast<float>(kBox) / static_cast<float>(t.picture.width()),
                              static_cast<float>(kBoxHeight) / static_cast<float>(t.picture.height())});
    const int w = std::max(1, static_cast<int>(static_cast<float>(t.picture.width()) * k));
    const int h = std::max(1, static_cast<int>(static_cast<float>(t.picture.height()) * k));
    const Image fitted = k < 1.0f ? Resampled(t.picture, w, h) : t.picture;
    const int x0 = cellX + (kBox - w) / 2, y0 = cellY + (kBoxHeight - h) / 2;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Transparent parts show over a checkerboard.
        const bool light = ((x / 8) + (y / 8)) % 2 == 0;
        sheet.at(x0 + x, y0 + y) = light ? FromHex(0x9A9AA0) : FromHex(0x6A6A70);
        sheet.Blend(x0 + x, y0 + y, fitted.at(x, y), 1.0f);
      }
    }
    GlowTextStyle label;
    label.text = {FontFace::kSans, 12, 0, 1.0f};
    label.fill = SolidPaint(FromHex(0xE0E0E8));
    label.align = Align::kCentre;
    const std::string size = std::to_string(t.width) + " x " + std::to_string(t.height);
    DrawGlowText(sheet, t.name, static_cast<float>(cellX + kBox / 2), static_cast<float>(cellY + kBoxHeight + 15), label);
    label.fill = SolidPaint(FromHex(0x9090A0));
    DrawGlowText(sheet, size, static_cast<float>(cellX + kBox / 2), static_cast<float>(cellY + kBoxHeight + 30), label);
  }
  return sheet;
}

}  // namespace assetgen
