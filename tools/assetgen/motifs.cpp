/*
 * Paints reusable picture elements into an Image that the caller owns, working from back to front
 * so that later layers cover or brighten earlier ones. Text is rendered once into a mask, which
 * then serves for shadow, glow and fill. The record is built up from vinyl, rim, label, lettering
 * and hole, with DrawGlowText supplying the lettering. Backdrops overwrite every pixel, so they
 * have to come before anything that should stay visible.
 */
#include "tools/assetgen/motifs.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/noise.h"

namespace assetgen {

void DrawGlowText(Image& image, const std::string& utf8, float x, float y, const GlowTextStyle& style) {
  Mask mask(image.width(), image.height());
  DrawText(mask, utf8, x, y, style.text, style.align);
  if (style.shadow.a > 0) {
    const Mask soft = Blurred(mask, 2);
    FillThroughMask(image, soft, SolidPaint(style.shadow), 2, 3);
  }
  // The glow's alpha scales its gain as well as switching it on, so alpha 0.5 with gain 2 adds at
  // strength 1.
  if (style.glow.a > 0) {
    const Mask halo = Blurred(mask, style.glowRadius);
    AddThroughMask(image, halo, SolidPaint(style.glow), style.glowGain * style.glow.a);
  }
  // Drawn last so that the letters stay crisp over their own shadow and glow.
  FillThroughMask(image, mask, style.fill);
}

void PaintBackdrop(Image& image, Color top, Color bottom, float vignette, uint32_t seed) {
  const float w = static_cast<float>(image.width());
  const float h = static_cast<float>(image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const float fx = (static_cast<float>(x) + 0.5f) / w;
      const float fy = (static_cast<float>(y) + 0.5f) / h;
      Color c = Mix(top, bottom, fy);
      const float cloud = Fbm(fx * 5.0f, fy * 5.0f, seed, 4) - 0.5f;
      // Noise scales the brightness instead of adding to it: an Fbm value of 0.7 gives a factor of
      // 1.07, and black stays black.
      c = Scaled(c, 1.0f + cloud * 0.35f);
      const float dx = fx - 0.5f, dy = fy - 0.5f;
      // The squared distance is 0.25 at the middle of an edge and 0.5 in a corner, where the cap
      // applies. A vignette of 0.4 therefore leaves about 0.78 and 0.6 of the brightness.
      c = Scaled(c, 1.0f - vignette * std::min(1.0f, (dx * dx + dy * dy) * 2.2f));
      // Keeps the backdrop opaque whatever alpha the two colours carry.
      c.a = 1.0f;
      image.at(x, y) = c;
    }
  }
}

void PaintRecord(Image& image, float cx, float cy, float radius, const RecordLook& look) {
  const float labelRadius = radius * 0.34f;
  const float holeRadius = radius * 0.025f;
  const Bounds box = Around(cx, cy, radius);
  // Vinyl: grooves as a fine radial ripple, wider gaps between tracks, and a sheen
  // that brightens two opposite sectors the way a lamp shows on real grooves.
  FillShape(image, CircleSdf(cx, cy, radius), [&](float x, float y) {
    const float r = std::hypot(x - cx, y - cy);
    const float a = std::atan2(y - cy, x - cx);
    // Runs from 0 at the label's edge to 1 at the rim and is negative under the label, hence the
    // max before fmod below.
    const float t = (r - labelRadius) / (radius - labelRadius);
    const float groove = 0.5f + 0.5f * std::sin(r * 2.2f);
    // Seven tracks, each starting with a gap 6% of its width. For a radius of 100 a track is about
    // 9.4 pixels wide and its gap about 0.6.
    const float band = std::fmod(std::max(t, 0.0f) * 7.0f, 1.0f);
    const float gap = band < 0.06f ? 0.0f : 1.0f;
    // The absolute value makes two opposite sectors and the sixth power narrows them: 45 degrees
    // off the peak only an eighth of the sheen is left.
    const float sheen = look.sheen * std::pow(std::fabs(std::cos(a - 0.7f)), 6.0f);
    const float v = 0.035f + 0.03f * groove * gap + sheen * (0.4f + 0.6f * groove);
    return Color{v, v, v * 1.05f, 1.0f};
  }, 1.0f, box);
  FillShape(image, RingSdf(cx, cy, radius - 1.0f, 1.2f), SolidPaint({0.16f, 0.16f, 0.17f, 1}), 1.0f, box);
  // Label.
  FillShape(image, CircleSdf(cx, cy, labelRadius),
            RadialPaint({cx, cy}, labelRadius, look.labelInner, look.labelOuter), 1.0f, box);
  FillShape(image, RingSdf(cx, cy, labelRadius * 0.86f, std::max(0.6f, labelRadius * 0.012f)),
            SolidPaint({1, 1, 1, 0.55f}), 1.0f, box);
  // Lettering is left out on small records; the radius must be above about 41 pixels for it to
  // appear.
  if (labelRadius > 14.0f) {
    GlowTextStyle title;
    title.text = {FontFace::kSansCondensedBold, labelRadius * 0.30f, labelRadius * 0.01f, 1.0f};
    title.align = Align::kCentre;
    title.fill = SolidPaint({1, 1, 1, 0.95f});
    DrawGlowText(image, look.labelTitle, cx, cy - labelRadius * 0.30f, title);
    GlowTextStyle line;
    line.text = {FontFace::kSans, labelRadius * 0.16f, labelRadius * 0.02f, 1.0f};
    line.align = Align::kCentre;
    line.fill = SolidPaint({1, 1, 1, 0.85f});
    DrawGlowText(image, look.labelLine, cx, cy + labelRadius * 0.45f, line);
  }
  FillShape(image, CircleSdf(cx, cy, holeRadius), SolidPaint({0.02f, 0.02f, 0.02f, 1}), 1.0f, box);
}

void PaintHaloRecord(Image& image, float cx, float cy, float radius, float haloRadius, Color halo,
                     const RecordLook& look) {
  // The halo has to come first, because the record then covers its middle and leaves the glow
  // outside the rim.
  AddShape(image, CircleSdf(cx, cy, haloRadius), RadialPaint({cx, cy}, haloRadius, halo, {0, 0, 0, 1}),
           (haloRadius - radius) * 1.3f);
  PaintRecord(image, cx, cy, radius, look);
}

void AddSparkles(Image& image, int count, Color colour, float maxRadius, uint32_t seed) {
  // The same seed and arguments give the same dots. Position, size and brightness are drawn from
  // one sequence, so reordering these calls changes the picture.
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    // Kept off the edges: pictures added onto the screen must end in black.
    const float margin = maxRadius * 3.0f + 2.0f;
    const float x = random.Range(margin, static_cast<float>(image.width()) - margin);
    const float y = random.Range(margin, static_cast<float>(image.height()) - margin);
    const float r = random.Range(0.4f, maxRadius);
    const float k = random.Range(0.3f, 1.0f);
    // The box reaches 3r from the centre, which the margin keeps within the picture as r is at
    // most maxRadius.
    AddShape(image, CircleSdf(x, y, r), RadialPaint({x, y}, r * 2.0f, Scaled(colour, k), {0, 0, 0, 1}), r * 1.5f,
             Around(x, y, r * 3.0f));
  }
}

}  // namespace assetgen
