/*
 * Paints the covers, the corner logo and the setup picture in layers, where later calls draw over
 * earlier ones: background, record, then text. TitleStyle supplies glowing titles that shrink to a
 * width, and BodyStyle supplies plain lines. On the covers the title passed in sets the
 * lettering's size, and its match with kDemoTitle picks the wording; the logo and setup picture
 * take no title and print the demo's.
 */
#include "tools/assetgen/covers.h"

#include <cmath>

#include "tools/assetgen/motifs.h"

namespace assetgen {

namespace {

constexpr const char* kTitle = kDemoTitle;

// The cover title's style at `size`, or smaller where `title` would be wider than
// `width` pixels.
GlowTextStyle TitleStyle(float size, Paint fill, Color glow, const std::string& title = kTitle,
                         float width = 1024) {
  GlowTextStyle s;
  s.text = {FontFace::kSansCondensedBold, size, size * 0.06f, 1.0f};
  // The fit is measured with tracking for the requested size, then tracking is rescaled to stay at
  // 6% of the fitted one: if 148 shrinks to 74, it goes from 8.88 to 4.44.
  s.text.size = SizeToFit(title, s.text, width);
  s.text.tracking = s.text.size * 0.06f;
  s.fill = std::move(fill);
  s.glow = glow;
  // Follows the requested size, not the fitted one: 148 gives a radius of 26 however far a long
  // title shrinks.
  s.glowRadius = static_cast<int>(size * 0.18f);
  s.glowGain = 1.3f;
  return s;
}

// Does no fitting, so a caller with text of unknown length must set the size itself, as EndCover
// does.
GlowTextStyle BodyStyle(FontFace face, float size, Color colour, Align align = Align::kLeft) {
  GlowTextStyle s;
  s.text = {face, size, size * 0.08f, 1.0f};
  s.fill = SolidPaint(colour);
  s.align = align;
  return s;
}

bool IsDemoTitle(const std::string& title) { return title == kDemoTitle; }

}  // namespace

Image StartCoverA(const std::string& title) {
  Image image(1024, 768);
  PaintBackdrop(image, FromHex(0x1A0B3D), FromHex(0x05030F), 0.9f, 11);
  AddSparkles(image, 260, FromHex(0x8FA8FF), 1.6f, 12);
  // A large record rising from the lower right, its glow behind it.
  RecordLook look;
  look.sheen = 0.35f;
  PaintHaloRecord(image, 700, 470, 330, 420, FromHex(0x5A1E7A, 0.9f), look);
  // The gradient's two points are in picture coordinates and share x = 60, so the colour changes
  // only downwards, from y = 150 to 280. If the title moves, they must move with it.
  const GlowTextStyle titleStyle = TitleStyle(
      148, LinearPaint({60, 150}, FromHex(0xFFD27A), {60, 280}, FromHex(0xFF5E62)), FromHex(0xFF3D7F, 0.9f),
      title, 920);
  DrawGlowText(image, title, 64, 250, titleStyle);
  DrawGlowText(image, IsDemoTitle(title) ? "a music disk in ten grooves" : "a music disk", 70, 305, BodyStyle(FontFace::kSerifItalic, 30, FromHex(0xE8D8FF)));
  if (IsDemoTitle(title)) {
    // The escapes are the two UTF-8 bytes of a middle dot. A hex digit straight after \xB7 would
    // be read as part of the escape; the spaces prevent that.
    DrawGlowText(image, "CODE  TARVEK   \xC2\xB7   MUSIC  MIRELLE   \xC2\xB7   MODELS  QUILLON", 70, 700,
                 BodyStyle(FontFace::kSansBold, 15, FromHex(0x9C8CC8)));
  }
  return image;
}

Image StartCoverB(const std::string& title) {
  Image image(1024, 768);
  PaintBackdrop(image, FromHex(0x06282E), FromHex(0x020A0C), 0.85f, 21);
  // Horizontal light bands, like a stage behind the turntable.
  for (int i = 0; i < 6; ++i) {
    // The six bands start at y = 120 and step by 95 down to 595. Running from -50 to 1080, they
    // have their rounded ends outside the 1024-pixel picture.
    const float y = 120.0f + static_cast<float>(i) * 95.0f;
    AddShape(image, RoundRectSdf(-50, y, 1080, y + 6, 3), SolidPaint(FromHex(0x0F6B6B, 0.5f)), 18.0f);
  }
  RecordLook look;
  look.labelInner = FromHex(0xFFE08A);
  look.labelOuter = FromHex(0xE07B00);
  look.sheen = 0.3f;
  // The record sits left and the title right of its label, clear of the label's text.
  PaintHaloRecord(image, 250, 400, 230, 285, FromHex(0x1F8A8A, 0.8f), look);
  GlowTextStyle titleStyle = TitleStyle(
      100, LinearPaint({600, 300}, FromHex(0x9FFFF0), {600, 420}, FromHex(0x2BC4C4)), FromHex(0x18E0D0, 0.8f), title,
      640);  // from the label's edge to the title's right end
  // Anchored at x = 980 with a limit of 640, a long title grows leftwards to about 340 and no
  // further.
  titleStyle.align = Align::kRight;
  DrawGlowText(image, title, 980, 380, titleStyle);
  DrawGlowText(image, "drop the needle", 975, 432, BodyStyle(FontFace::kSerifItalic, 34, FromHex(0xFFD98A), Align::kRight));
  DrawGlowText(image, IsDemoTitle(title) ? "TEN TRACKS  \xC2\xB7  ONE TURNTABLE" : "ONE TURNTABLE", 975, 700,
               BodyStyle(FontFace::kSansBold, 17, FromHex(0x6FB8B0), Align::kRight));
  return image;
}

Image EndCover(const std::string& title) {
  Image image(1024, 768);
  PaintBackdrop(image, FromHex(0x240A10), FromHex(0x060203), 0.9f, 31);
  AddSparkles(image, 160, FromHex(0xFFB080), 1.4f, 32);
  RecordLook look;
  look.labelInner = FromHex(0xFF9E5E);
  look.labelOuter = FromHex(0x8E1B3A);
  look.labelLine = "THE END";
  PaintHaloRecord(image, 512, 300, 200, 250, FromHex(0x6E1E2E, 0.8f), look);
  GlowTextStyle thanks = TitleStyle(
      64, LinearPaint({512, 560}, FromHex(0xFFE2B8), {512, 620}, FromHex(0xFF8A5C)), FromHex(0xFF5040, 0.7f));
  thanks.align = Align::kCentre;
  DrawGlowText(image, "THANKS FOR LISTENING", 512, 600, thanks);
  if (IsDemoTitle(title)) {
    DrawGlowText(image, "code Tarvek  \xC2\xB7  music Mirelle  \xC2\xB7  models Quillon  \xC2\xB7  graphics Saffra", 512,
                 650, BodyStyle(FontFace::kSans, 18, FromHex(0xD9A89A), Align::kCentre));
  } else {
    // Another disk's title stands where the credits would. Centred and held to 960 pixels, it
    // leaves 32 free on each side.
    GlowTextStyle line = BodyStyle(FontFace::kSansBold, 26, FromHex(0xFFD0B0), Align::kCentre);
    line.text.size = SizeToFit(title, line.text, 960);
    DrawGlowText(image, title, 512, 655, line);
  }
  DrawGlowText(image, "scenotron v1.0b", 512, 720, BodyStyle(FontFace::kSerifItalic, 16, FromHex(0x8A6A66), Align::kCentre));
  return image;
}

// Starts from opaque black in place of a backdrop: black adds nothing to the scene, so only the
// painted parts show.
Image CornerLogo() {
  // The logo is added onto the scene and overhangs the screen by 25 units on the
  // right and 20 at the top: its content keeps clear of those strips.
  Image image(512, 256, {0, 0, 0, 1});
  RecordLook look;
  look.labelTitle = "";
  look.labelLine = "";
  look.sheen = 0.5f;
  PaintHaloRecord(image, 432, 96, 42, 52, FromHex(0x3A2A6A), look);
  GlowTextStyle title = TitleStyle(
      58, LinearPaint({150, 70}, FromHex(0xFFE0A0), {150, 120}, FromHex(0xFF6A4A)), FromHex(0xFF3A6A, 0.8f));
  // Anchors the right end at x = 378, so the text extends away from the record centred at x = 432.
  title.align = Align::kRight;
  DrawGlowText(image, kTitle, 378, 114, title);
  DrawGlowText(image, "music disk", 376, 142, BodyStyle(FontFace::kSerifItalic, 20, FromHex(0xB8A0E0), Align::kRight));
  return image;
}

Image SetupPicture() {
  Image image(128, 128);
  PaintBackdrop(image, FromHex(0x2A1450), FromHex(0x0A0518), 0.6f, 41);
  RecordLook look;
  look.labelTitle = "";
  look.labelLine = "";
  PaintRecord(image, 64, 58, 46, look);
  DrawGlowText(image, kTitle, 64, 120, BodyStyle(FontFace::kSansCondensedBold, 17, FromHex(0xFFD27A), Align::kCentre));
  return image;
}

}  // namespace assetgen
