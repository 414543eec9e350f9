/*
 * Paints small procedural pictures out of distance-function shapes and glowing text, picked by an
 * index into constant tables or a switch. Each public function starts from an opaque black image,
 * draws onto it in order and returns it; nothing is kept between calls. Colours pass through Soft,
 * which dims them because the pictures are later added onto another surface. The last step
 * matters: the greetings black out their lower rows and the pulse pictures are brightened as a
 * whole, so new drawing must go before it.
 */
#include "tools/assetgen/picture_show.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/assetgen/motifs.h"
#include "tools/assetgen/noise.h"

namespace assetgen {

namespace {

struct Author {
  const char* name;
  const char* role;
  uint32_t colour;
};

// The position is the index that AuthorPicture takes. The colour is a hex RGB value that tints the
// portrait, the rule and the role text.
constexpr std::array<Author, 5> kAuthors = {{
    {"Tarvek", "code & direction", 0xFF8A3D},
    {"Mirelle", "music & sound", 0x3DC8FF},
    {"Quillon", "3D models", 0x9CFF5A},
    {"Saffra", "graphics & fonts", 0xFF5AC8},
    {"Dr. Orbis", "support & testing", 0xFFD23D},
}};

// The position also selects colours, typeface and decoration in GreetingPicture, so reordering the
// names changes their looks. The escaped bytes are a UTF-8 e with acute accent; the space after
// them ends the escape, which a following hex digit would extend.
constexpr std::array<const char*, 24> kGroups = {
    "Polyphase",    "Null Vector", "Copper Bar",   "Moir\xC3\xA9 Unit", "Halcyon Bits", "Bitshifters",
    "Rasterline",   "Subpixel",    "Overflow Inc", "Phasor Twelve",     "Kernel Panic", "Cathode Ray",
    "Vertigo Club", "Scanline",    "Echolon",      "Lumen Lab",         "Parallax",     "Quasar Crew",
    "Deadline",     "Pixel Prophets", "Noisefloor", "Wavetable",        "Fractal Bay",  "Mode Thirteen",
};

// Pictures shown in the greetings' place (the title and the 24 greetings) keep
// their text in the rows above this one: below it, the spectrum bars rise over the
// picture, and black adds nothing to the bars.
constexpr int kClearOfBarsFromRow = 64;

void ClearRowsFrom(Image& image, int firstRow) {
  for (int y = firstRow; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.at(x, y) = {0, 0, 0, 1};
}

// Keeps the added colours clear of white over the window's grey.
Color Soft(uint32_t hex, float k = 0.42f) { return Scaled(FromHex(hex), k); }

GlowTextStyle Style(FontFace face, float size, Paint fill, Align align = Align::kLeft) {
  GlowTextStyle s;
  // The same four values are passed to Measure in GreetingPicture. Change both together, or the
  // width fitted there no longer matches the text drawn.
  s.text = {face, size, size * 0.04f, 1.0f};
  s.fill = std::move(fill);
  s.align = align;
  return s;
}

// A head-and-shoulders silhouette in a ring: a portrait without a face.
void PaintAvatar(Image& image, float cx, float cy, float r, Color colour) {
  // The gradient is centred above the middle of the disc and ends in black, so the backdrop looks
  // lit from above and fades into the background.
  FillShape(image, CircleSdf(cx, cy, r), RadialPaint({cx, cy - r * 0.3f}, r * 1.2f, Scaled(colour, 0.5f), {0, 0, 0, 1}));
  FillShape(image, RingSdf(cx, cy, r - 1.5f, 1.5f), SolidPaint(colour));
  const Sdf head = CircleSdf(cx, cy - r * 0.22f, r * 0.32f);
  // The larger of two distances is the intersection of the shapes: the shoulders are a circle
  // centred low in the portrait, cut off 3 pixels inside the ring's outer radius.
  const Sdf body = [=](float x, float y) {
    return std::max(CircleSdf(cx, cy + r * 0.82f, r * 0.6f)(x, y), std::hypot(x - cx, y - cy) - (r - 3.0f));
  };
  // Head and shoulders are filled as one shape, so a single gradient runs through both without a
  // seam where they overlap.
  FillShape(image, Union(head, body), LinearPaint({cx, cy - r}, Scaled(colour, 0.95f), {cx, cy + r}, Scaled(colour, 0.35f)));
}

}  // namespace

Image AuthorPicture(int index) {
  const Author& author = kAuthors[static_cast<size_t>(index)];
  Image image(256, 128, {0, 0, 0, 1});
  const Color colour = Soft(author.colour, 0.8f);
  PaintAvatar(image, 60, 64, 46, colour);
  DrawGlowText(image, author.name, 122, 62, Style(FontFace::kSansBold, 30, SolidPaint(Soft(0xFFFFFF, 0.45f))));
  DrawGlowText(image, author.role, 123, 88, Style(FontFace::kSerifItalic, 16, SolidPaint(Scaled(colour, 0.7f))));
  // The rule fades to black at its right end, which adds nothing on the window and so looks like a
  // soft end.
  FillShape(image, RoundRectSdf(122, 70, 240, 71.5f, 0.7f), LinearPaint({122, 0}, colour, {240, 0}, {0, 0, 0, 1}));
  return image;
}

Image GreetingsTitle() {
  Image image(256, 128, {0, 0, 0, 1});
  GlowTextStyle title = Style(FontFace::kSansCondensedBold, 46,
                              LinearPaint({0, 40}, Soft(0xFFE08A, 0.6f), {0, 80}, Soft(0xFF6A3D, 0.6f)), Align::kCentre);
  title.glow = Soft(0xFF6A3D, 0.5f);
  title.glowRadius = 6;
  DrawGlowText(image, "GREETINGS", 128, 42, title);
  DrawGlowText(image, "fly out to", 128, 57, Style(FontFace::kSerifItalic, 15, SolidPaint(Soft(0xC8B8FF)), Align::kCentre));
  // Runs after the text so that any glow spilling below the limit is removed as well.
  ClearRowsFrom(image, kClearOfBarsFromRow);
  return image;
}

Image GreetingPicture(int index) {
  Image image(256, 128, {0, 0, 0, 1});
  static constexpr std::array<uint32_t, 6> kPalette = {0xFF6A3D, 0x3DC8FF, 0x9CFF5A, 0xFF5AC8, 0xFFD23D, 0x8A7CFF};
  const Color a = Soft(kPalette[static_cast<size_t>(index) % kPalette.size()], 0.55f);
  // Two entries on from the main colour, so the two always differ: index 5 takes entries 5 and 1.
  const Color b = Soft(kPalette[static_cast<size_t>(index + 2) % kPalette.size()], 0.5f);
  static constexpr std::array<FontFace, 4> kFaces = {FontFace::kSansBold, FontFace::kSerifBold,
                                                     FontFace::kSansCondensedBold, FontFace::kMonoBold};
  // Typeface and decoration both repeat every four pictures, so a decoration always comes with the
  // same face. The colours repeat every six, which makes a full combination return after twelve.
  const FontFace face = kFaces[static_cast<size_t>(index) % kFaces.size()];
  // Decoration, one of four kinds.
  switch (index % 4) {
    case 0:  // a wave over the name
      for (int i = 0; i < 240; ++i) {
        const float x = 8.0f + static_cast<float>(i);
        // The index shifts the phase, so waves on different pictures do not line up. The centres
        // stay between rows 6 and 14.
        const float y = 10.0f + 4.0f * std::sin(static_cast<float>(i) * 0.08f + static_cast<float>(index));
        AddShape(image, CircleSdf(x, y, 1.2f), SolidPaint(Scaled(b, 0.8f)), 1.5f, Around(x, y, 3));
      }
      break;
    case 1:  // corner brackets
      for (const float x : {10.0f, 246.0f}) {
        // Turns the short arms inward: from 10 to 26 on the left, from 246 to 230 on the right.
        const float dir = x < 128 ? 1.0f : -1.0f;
        FillShape(image, SegmentSdf(x, 8, x, 58, 1.5f), SolidPaint(b));
        FillShape(image, SegmentSdf(x, 8, x + dir * 16, 8, 1.5f), SolidPaint(b));
        FillShape(image, SegmentSdf(x, 58, x + dir * 16, 58, 1.5f), SolidPaint(b));
      }
      break;
    case 2:  // stars
      AddSparkles(image, 40, Scaled(b, 1.6f), 1.8f, 900u + static_cast<uint32_t>(index));
      break;
    default:  // a glowing plate
      AddShape(image, RoundRectSdf(14, 10, 242, 54, 12), SolidPaint(Scaled(b, 0.35f)), 6.0f);
      break;
  }
  const std::string name = kGroups[static_cast<size_t>(index)];
  // The size starts here and drops by one until the name measures at most 224 of the 256 pixels,
  // which leaves 16 on either side when centred.
  float size = 36.0f;
  while (Font::Get(face).Measure(name, {face, size, size * 0.04f, 1.0f}) > 224.0f) size -= 1.0f;
  GlowTextStyle style = Style(face, size, LinearPaint({0, 16}, Mix(a, {0.5f, 0.5f, 0.5f, 1}, 0.3f), {0, 52}, a), Align::kCentre);
  style.glow = Scaled(a, 0.7f);
  style.glowRadius = 5;
  // The offset grows with the size, which keeps a shrunken name centred around row 32, the middle
  // of the 64 rows kept: y is 44.6 at size 36 and 40.4 at size 24.
  DrawGlowText(image, name, 128, 32 + size * 0.35f, style);
  ClearRowsFrom(image, kClearOfBarsFromRow);
  return image;
}

namespace {

// The drawn parts (texels brighter than a glimmer) brought up so that the brighter
// half of them reaches full strength in its brightest channel; a texel's hue is
// kept, and what would pass full strength stops there.
void LiftToFullBrightness(Image& image) {
  std::vector<float> drawn;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color& c = image.at(x, y);
      const float k = std::max({c.r, c.g, c.b});
      if (k > 0.02f) drawn.push_back(k);
    }
  }
  // An all-black picture has no middle value to read, and nothing to lift.
  if (drawn.empty()) return;
  const auto middle = drawn.begin() + static_cast<std::ptrdiff_t>(drawn.size() / 2);
  // Only the middle element needs its sorted place. For brightnesses 0.1, 0.2, 0.4, 0.5 it is 0.4,
  // so the gain is 2.5: 0.2 becomes 0.5, while 0.5 stops at 1.
  std::nth_element(drawn.begin(), middle, drawn.end());
  // Cannot divide by zero, as the collected values are all above 0.02; the gain therefore stays
  // below 50.
  const float gain = 1.0f / *middle;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      Color& c = image.at(x, y);
      const float k = std::max({c.r, c.g, c.b});
      if (k <= 0.0f) continue;
      // One factor for all three channels keeps the hue. Its second bound, 1 / k, brings the
      // brightest channel to exactly 1; black texels are skipped above because it would divide by
      // zero.
      const float scale = std::min(gain, 1.0f / k);
      c = {c.r * scale, c.g * scale, c.b * scale, c.a};
    }
  }
}

}  // namespace

Image PulsePicture(int index) {
  Image image(256, 256, {0, 0, 0, 1});
  const Point c{128, 128};
  switch (index) {
    case 0: {  // speaker cone
      for (int i = 0; i < 7; ++i) {
        // Radii run from 20 to 116, inside the half width of 128, while the rings grow thinner and
        // dimmer outwards.
        const float r = 20.0f + static_cast<float>(i) * 16.0f;
        AddShape(image, RingSdf(c.x, c.y, r, 6.5f - static_cast<float>(i) * 0.4f),
                 SolidPaint(Soft(0xFF7A3D, 1.0f - static_cast<float>(i) * 0.07f)), 2.5f);
      }
      AddShape(image, CircleSdf(c.x, c.y, 18), RadialPaint(c, 20, Soft(0xFFD0A0, 1.0f), Soft(0xFF7A3D, 0.6f)), 2);
      break;
    }
    case 1: {  // sunburst
      for (int i = 0; i < 24; ++i) {
        // The step is a 24th of a full turn, 15 degrees. Even rays reach 118 pixels and odd ones
        // 92.
        const float a = static_cast<float>(i) * 0.261799f;
        const float inner = 26.0f, outer = i % 2 ? 92.0f : 118.0f;
        AddShape(image, SegmentSdf(c.x + std::cos(a) * inner, c.y + std::sin(a) * inner, c.x + std::cos(a) * outer,
                                   c.y + std::sin(a) * outer, 6.0f),
                 RadialPaint(c, 120, Soft(0xFFE070, 1.0f), Soft(0xFF9040, 0.45f)), 3.0f);
      }
      AddShape(image, CircleSdf(c.x, c.y, 24), RadialPaint(c, 26, Soft(0xFFFFFF, 1.0f), Soft(0xFF9040, 0.6f)), 3);
      break;
    }
    case 2: {  // record
      RecordLook look;
      look.labelTitle = "";
      look.labelLine = "";
      look.sheen = 0.9f;
      look.labelInner = Soft(0x5AFFC8, 0.7f);
      look.labelOuter = Soft(0x2A7CFF, 0.6f);
      PaintRecord(image, c.x, c.y, 112, look);
      break;
    }
    case 3: {  // equaliser
      for (int i = 0; i < 11; ++i) {
        const float x = 28.0f + static_cast<float>(i) * 19.0f;
        // The squared sine makes a hump: the outermost bars get 2 blocks, the middle one 179.9 /
        // 12, cut to 14.
        const float h = 30.0f + 150.0f * std::pow(std::sin(static_cast<float>(i) * 0.29f + 0.15f), 2.0f);
        const int blocks = static_cast<int>(h / 12.0f);
        for (int j = 0; j < blocks; ++j) {
          const float y = 220.0f - static_cast<float>(j) * 12.0f;
          // The colour depends on the height alone, so equal rows match across bars. The highest
          // block has j = 13 and stops at 13/16 of the way to red.
          const Color col = Mix(Soft(0x3DFF8A, 1.0f), Soft(0xFF3D5A, 1.0f), static_cast<float>(j) / 16.0f);
          AddShape(image, RoundRectSdf(x, y - 9, x + 14, y, 2), SolidPaint(col));
        }
      }
      break;
    }
    default: {  // Lissajous figure
      for (int i = 0; i < 1400; ++i) {
        // The curve closes each time t grows by 1, about 222.2 steps. The 1400 dots go round some
        // 6.3 times, and later rounds fall between the earlier dots instead of on top of them.
        const float t = static_cast<float>(i) * 0.0045f;
        const float x = c.x + 100.0f * std::sin(3.0f * t * 6.2831853f + 0.5f);
        const float y = c.y + 100.0f * std::sin(4.0f * t * 6.2831853f);
        AddShape(image, CircleSdf(x, y, 4.5f), SolidPaint(Soft(0xB06AFF, 0.35f)), 2.0f, Around(x, y, 8));
      }
      break;
    }
  }
  // The group is added onto the window's grey at the bass level's brightness, a
  // tenth of full or less most of the time: only bold shapes at full strength show.
  LiftToFullBrightness(image);
  return image;
}

}  // namespace assetgen
