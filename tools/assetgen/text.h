// Text drawn with stb_truetype from the DejaVu fonts of fonts-dejavu-core.
// Text is rendered as coverage into a Mask, so callers can fill it with any paint,
// add a glow or an outline. Coordinates are pixels; y is the baseline.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

struct stbtt_fontinfo;

namespace assetgen {

enum class FontFace { kSans, kSansBold, kSansCondensedBold, kSerifItalic, kSerifBold, kMonoBold };

struct TextStyle {
  FontFace face = FontFace::kSans;
  float size = 16.0f;       // pixel height of the font's ascent-to-descent
  float tracking = 0.0f;    // extra pixels after every character
  float widthScale = 1.0f;  // horizontal stretch (below 1 condenses)
};

class Font {
 public:
  // Loads every face once; throws std::runtime_error naming the file when one is missing.
  static const Font& Get(FontFace face);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float Measure(const std::string& utf8, const TextStyle& style) const;
  float Ascent(const TextStyle& style) const;  // pixels above the baseline
  // Adds the text's coverage into the mask with its baseline starting at (x, y).
  void Draw(Mask& mask, const std::string& utf8, float x, float y, const TextStyle& style) const;

 private:
  explicit Font(const std::string& path);
  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
};

enum class Align { kLeft, kCentre, kRight };

// `utf8` whole when it is at most `width` pixels wide in `style`, else as many of its
// first characters as fit with "…" after them (only "…" when none does).
std::string FitWithEllipsis(const std::string& utf8, const TextStyle& style, float width);
// `style.size`, or the smaller size at which `utf8` is at most `width` pixels wide.
float SizeToFit(const std::string& utf8, TextStyle style, float width);

// Convenience: draws into `mask` aligned on x.
void DrawText(Mask& mask, const std::string& utf8, float x, float y, const TextStyle& style,
              Align align = Align::kLeft);

}  // namespace assetgen
