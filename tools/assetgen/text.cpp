/*
 * Turns UTF-8 text into glyph coverage and works out how wide a text will be. Font::Get loads a
 * face on first use and keeps it for the rest of the run; DrawText, FitWithEllipsis and SizeToFit
 * fetch their font there. Measuring and drawing share the same decoding, advances, kerning and
 * tracking, so a measured width can be used to align, shorten or shrink the text that is drawn.
 */
#include "tools/assetgen/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace assetgen {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

const char* FileOf(FontFace face) {
  switch (face) {
    case FontFace::kSans: return "DejaVuSans.ttf";
    case FontFace::kSansBold: return "DejaVuSans-Bold.ttf";
    case FontFace::kSansCondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case FontFace::kSerifItalic: return "DejaVuSerif-Italic.ttf";
    case FontFace::kSerifBold: return "DejaVuSerif-Bold.ttf";
    case FontFace::kMonoBold: return "DejaVuSansMono-Bold.ttf";
  }
  return "DejaVuSans.ttf";
}

// Decodes UTF-8 into code points; malformed bytes become '?'.
std::vector<int> CodePoints(const std::string& text) {
  std::vector<int> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A stray
    // continuation byte matches no case and gives 0.
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A bad lead byte, or a sequence cut off by the end of the text, yields one '?' and skips one
    // byte, so nothing past the end is read.
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: for E2 80 A6 it is 0x7F >> 3 = 0x0F, leaving 2, and
    // two six-bit steps make 0x2026.
    int cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

}  // namespace

Font::Font(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open font " + path + " (package fonts-dejavu-core)");
  unsigned char chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) data_.insert(data_.end(), chunk, chunk + n);
  std::fclose(file);
  info_ = std::make_unique<stbtt_fontinfo>();
  // stb_truetype keeps a pointer to these bytes, so data_ has to be filled before this call and
  // left unchanged while the font lives.
  if (!stbtt_InitFont(info_.get(), data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
    throw std::runtime_error("cannot read font " + path);
}

// Defined here because the header only forward-declares stbtt_fontinfo, and unique_ptr needs the
// full type to delete it.
Font::~Font() = default;

const Font& Font::Get(FontFace face) {
  static std::map<FontFace, std::unique_ptr<Font>> fonts;
  auto& slot = fonts[face];
  // If the constructor throws, the slot stays null and the next call tries again.
  if (!slot) slot.reset(new Font(std::string(kFontFolder) + FileOf(face)));
  return *slot;
}

float Font::Ascent(const TextStyle& style) const {
  const stbtt_fontinfo& info = *info_;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  return static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, style.size);
}

float Font::Measure(const std::string& utf8, const TextStyle& style) const {
  const stbtt_fontinfo& info = *info_;
  const float scale = stbtt_ScaleForPixelHeight(&info, style.size);
  const std::vector<int> cps = CodePoints(utf8);
  float x = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, cps[i], &advance, &bearing);
    x += static_cast<float>(advance) * scale * style.widthScale;
    // Tracking goes only between characters and is not stretched by widthScale: three characters
    // with tracking 2 gain 4 pixels.
    if (i + 1 < cps.size()) {
      x += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, cps[i], cps[i + 1])) * scale * style.widthScale;
      x += style.tracking;
    }
  }
  return x;
}

void Font::Draw(Mask& mask, const std::string& utf8, float x, float y, const TextStyle& style) const {
  const stbtt_fontinfo& info = *info_;
  const float scale = stbtt_ScaleForPixelHeight(&info, style.size);
  const float sx = scale * style.widthScale;
  const std::vector<int> cps = CodePoints(utf8);
  float penX = x;
  for (size_t i = 0; i < cps.size(); ++i) {
    // Whole pixels place the bitmap and the fraction goes to the rasterizer: a pen at 10.75 gives
    // 10 and 0.75.
    const float baseX = std::floor(penX);
    const float shiftX = penX - baseX;
    const float baseY = std::floor(y);
    const float shiftY = y - baseY;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap =
        stbtt_GetCodepointBitmapSubpixel(&info, sx, scale, shiftX, shiftY, cps[i], &w, &h, &xoff, &yoff);
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        const int tx = static_cast<int>(baseX) + xoff + col;
        const int ty = static_cast<int>(baseY) + yoff + row;
        if (tx < 0 || ty < 0 || tx >= mask.width() || ty >= mask.height()) continue;
        const float k = static_cast<float>(bitmap[row * w + col]) / 255.0f;
        mask.at(tx, ty) = std::min(1.0f, mask.at(tx, ty) + k);
      }
    }
    stbtt_FreeBitmap(bitmap, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, cps[i], &advance, &bearing);
    penX += static_cast<float>(advance) * sx + style.tracking;
    if (i + 1 < cps.size())
      penX += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, cps[i], cps[i + 1])) * sx;
  }
}

void DrawText(Mask& mask, const std::string& utf8, float x, float y, const TextStyle& style, Align align) {
  const Font& font = Font::Get(style.face);
  // At x = 100, a text 40 pixels wide starts at 80 when centred and at 60 when right-aligned.
  const float width = align == Align::kLeft ? 0.0f : font.Measure(utf8, style);
  const float start = align == Align::kLeft ? x : align == Align::kCentre ? x - width * 0.5f : x - width;
  font.Draw(mask, utf8, start, y, style);
}

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string FitWithEllipsis(const std::string& utf8, const TextStyle& style, float width) {
  const Font& font = Font::Get(style.face);
  if (font.Measure(utf8, style) <= width) return utf8;
  static const std::string kEllipsis = "\xE2\x80\xA6";
  // The longest prefix ending on a character boundary that fits with the ellipsis;
  // blanks before the ellipsis are dropped.
  size_t end = utf8.size();
  while (end > 0) {
    // Steps back over continuation bytes to a lead byte, so a cut never splits a character.
    do {
      --end;
    } while (end > 0 && IsContinuationByte(utf8[end]));
    size_t kept = end;
    while (kept > 0 && utf8[kept - 1] == ' ') --kept;
    const std::string candidate = utf8.substr(0, kept) + kEllipsis;
    if (kept > 0 && font.Measure(candidate, style) <= width) return candidate;
  }
  // Reached when no character fits; the ellipsis is returned even if it is itself too wide.
  return kEllipsis;
}

float SizeToFit(const std::string& utf8, TextStyle style, float width) {
  const float natural = Font::Get(style.face).Measure(utf8, style);
  if (natural <= width || natural <= 0) return style.size;
  // Width grows about in proportion to size (tracking aside); step down until it fits.
  float size = style.size * width / natural;
  style.size = size;
  // Tracking does not shrink with the size, so the first guess can still be too wide: size 20 at
  // 200 pixels for a width of 150 starts at 15, then tries 14.55.
  while (size > 1.0f && Font::Get(style.face).Measure(utf8, style) > width) {
    size *= 0.97f;
    style.size = size;
  }
  return size;
}

}  // namespace assetgen
