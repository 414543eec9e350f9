/*
 * Paints the scene's maps in memory, each function returning a new Image by value. Apart from the
 * badge, a picture starts as a formula that FillAll runs over the pixels, from position to colour;
 * where there are shapes and text, they are drawn afterwards, so later calls cover earlier ones.
 * Noise seeds are constants, so the same picture comes out on every run. Only the record takes an
 * input, the tonearm geometry, which sets the radii of its track gaps.
 */
#include "tools/assetgen/scene_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/draw.h"
#include "tools/assetgen/motifs.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/track_titles.h"
#include "tools/assetgen/turntable_layout.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;

Color Rgb(float r, float g, float b) { return {r, g, b, 1}; }

// Grain of wood along x: rings bent by noise, pores, all periodic over 512 pixels.
float Grain(float x, float y, uint32_t seed, float rings) {
  const float warp = Fbm(x / 256.0f, y / 128.0f, seed, 4, 2) * 1.2f;
  // The ring count has to be whole: y / 512 * rings then gains exactly 9 or 13 turns from top to
  // bottom and the sine meets itself at the tile's edge. The warp is added in turns, not radians.
  const float ring = 0.5f + 0.5f * std::sin((y / 512.0f * rings + warp) * kTau);
  // Cells 32 pixels long and 2 high stretch this noise along x into fibres.
  const float fine = Fbm(x / 32.0f, y / 2.0f, seed + 7, 3, 16);
  // The power narrows the peaks: a ring value of 0.5 drops to about 0.18. The weights add up to 1,
  // so neither part alone can fill the range.
  return std::clamp(0.65f * std::pow(ring, 2.5f) + 0.35f * fine, 0.0f, 1.0f);
}

}  // namespace

Image WalnutTexture() {
  Image image(512, 512);
  FillAll(image, [](float x, float y) {
    const float g = Grain(x, y, 101, 9.0f);
    // Cells of 6 by 1.2 pixels make short dashes along the grain; the high threshold keeps them
    // sparse, and each darkens the wood to 60 %.
    const float pore = ValueNoise(x / 6.0f, y / 1.2f, 102, 0) > 0.93f ? 0.6f : 1.0f;
    Color c = Mix(Rgb(0.4f, 0.23f, 0.12f), Rgb(0.2f, 0.1f, 0.05f), g);
    return Scaled(c, pore);
  });
  return image;
}

Image TableTexture() {
  Image image(512, 512);
  FillAll(image, [](float x, float y) {
    // Four planks of 128 rows, numbered 0 to 3. The number seeds the plank's brightness and slides
    // its grain by 97 pixels, so rings do not run on unchanged from one plank to the next.
    const int plank = static_cast<int>(y / 128.0f);
    const float tone = 0.8f + 0.4f * HashUnit(static_cast<uint32_t>(plank), 0, 201);
    const float g = Grain(x + static_cast<float>(plank) * 97.0f, y, 202, 13.0f);
    Color c = Mix(Rgb(0.13f, 0.1f, 0.085f), Rgb(0.085f, 0.062f, 0.052f), g);
    const float inPlank = std::fmod(y, 128.0f);
    // The first two rows of a plank become the dark joint to its neighbour.
    if (inPlank < 2.0f) c = Scaled(c, 0.35f);
    return Scaled(c, tone);
  });
  return image;
}

Image DeckTexture() {
  Image image(512, 512);
  FillAll(image, [](float x, float y) {
    // The last arguments match the cells across the picture, 512 / 64 = 8 and 512 / 16 = 32, so
    // the streaks join up at the left and right edges.
    const float streak = ValueNoise(x / 64.0f, y / 1.5f, 301, 8) * 0.6f + ValueNoise(x / 16.0f, y / 0.7f, 302, 32) * 0.4f;
    const float v = 0.2f + 0.07f * streak;
    return Rgb(v * 0.95f, v, v * 1.06f);
  });
  return image;
}

Image PlatterEnvironment() {
  Image image(256, 256);
  FillAll(image, [](float x, float y) {
    // A studio seen in a chrome ball: bright ceiling lights above, a dark room with
    // a warm and a cool light on the horizon, the table below.
    const float nx = x / 128.0f - 1.0f;
    // Row 0 gives 1, row 128 gives 0 and the bottom about -1, so positive is up although rows
    // count downwards.
    const float ny = 1.0f - y / 128.0f;
    // Clamped because a negative base with the power 1.6 below would give NaN in the lower half.
    const float sky = std::clamp(ny, 0.0f, 1.0f);
    Color c = Mix(Rgb(0.22f, 0.22f, 0.25f), Rgb(0.9f, 0.92f, 0.98f), std::pow(sky, 1.6f));
    if (ny < 0) c = Mix(Rgb(0.2f, 0.19f, 0.2f), Rgb(0.05f, 0.04f, 0.04f), std::clamp(-ny * 1.5f, 0.0f, 1.0f));
    const float horizon = std::exp(-std::pow(ny * 9.0f, 2.0f));
    // The warm light has full weight left of nx = -0.5 and none right of 0.5; the cool one mirrors
    // it, and they blend in between. The horizon factor falls to 37 % at ny = 1/9, which keeps
    // both in a narrow band.
    c = Mix(c, Rgb(0.75f, 0.55f, 0.4f), horizon * 0.6f * std::clamp(0.5f - nx, 0.0f, 1.0f));
    c = Mix(c, Rgb(0.35f, 0.55f, 0.85f), horizon * 0.6f * std::clamp(0.5f + nx, 0.0f, 1.0f));
    const float box = std::exp(-std::pow((nx + 0.35f) * 4.0f, 2.0f) - std::pow((ny - 0.55f) * 6.0f, 2.0f));
    c = Mix(c, Rgb(1, 1, 1), box);
    // A soft dark ring at 0.8 of the ball's radius, 25 % at its deepest. It comes last so that it
    // dims the lights too.
    const float ring = std::fabs(std::hypot(nx, ny) - 0.8f);
    c = Scaled(c, 1.0f - 0.25f * std::exp(-ring * ring * 400.0f));
    return c;
  });
  return image;
}

Image TrimAtlas() {
  Image image(256, 256);
  FillAll(image, [](float x, float y) {
    // The numbering has to agree with the kTrim rectangles in the header. Pixel (200, 40) is
    // region 1, rubber, with s = 0.5625 and t = 0.3125; up is then 1 - 0.5 = 0.5 and the grey
    // 0.06.
    const int region = (x < 128 ? 0 : 1) + (y < 128 ? 0 : 2);
    const float s = std::fmod(x, 128.0f) / 128.0f;          // 0..1 across, from the normal's x
    const float t = std::fmod(y, 128.0f) / 128.0f;          // 0 = facing up, 1 = facing down
    const float up = std::clamp(1.0f - t * 1.6f, 0.0f, 1.0f);
    const float horizon = std::exp(-std::pow((t - 0.55f) * 10.0f, 2.0f));
    switch (region) {
      case 0: {  // chrome: bright sky, a sharp horizon line, dark floor
        Color c = Mix(Rgb(0.12f, 0.11f, 0.11f), Rgb(0.95f, 0.96f, 1.0f), std::pow(up, 1.3f));
        c = Mix(c, Rgb(1, 0.95f, 0.85f), horizon * 0.8f);
        const float box = std::exp(-std::pow((s - 0.3f) * 6.0f, 2.0f) - std::pow((t - 0.2f) * 8.0f, 2.0f));
        return Mix(c, Rgb(1, 1, 1), box);
      }
      case 1: {  // rubber: matte black with a faint sheen on top
        const float v = 0.035f + 0.05f * up;
        return Rgb(v, v, v * 1.1f);
      }
      case 2: {  // satin: soft grey metal
        const float v = 0.35f + 0.4f * up + 0.15f * horizon;
        return Rgb(v * 0.97f, v, v * 1.03f);
      }
      default: {  // lens: warm light, brightest in the middle
        const float d = std::hypot(s - 0.5f, t - 0.5f);
        // The floor of 0.25 is reached at d = 0.47, so the corners of the lens still glow at a
        // quarter of full strength.
        const float v = std::clamp(1.0f - d * 1.6f, 0.25f, 1.0f);
        return Rgb(1.0f * v, 0.72f * v, 0.35f * v);
      }
    }
  });
  return image;
}

Image AcrylicTexture() {
  Image image(256, 256);
  FillAll(image, [](float x, float y) {
    // Pixels with equal x + y lie on one diagonal, so these are two slanted reflections, a broad
    // one at 180 and a thin one at 260.
    const float streak = std::exp(-std::pow((x + y - 180.0f) / 18.0f, 2.0f)) * 0.35f +
                         std::exp(-std::pow((x + y - 260.0f) / 6.0f, 2.0f)) * 0.25f;
    const float v = 0.55f + 0.1f * (1.0f - y / 256.0f) + streak;
    return Rgb(v * 0.9f, v * 0.95f, v * 1.05f);
  });
  return image;
}

Image BrassTexture() {
  Image image(256, 64);
  FillAll(image, [](float x, float y) {
    const float streak = ValueNoise(x / 40.0f, y / 1.2f, 401, 0);
    // Lit from above: the gradient falls from 1.1 in the top row to 0.8 at the bottom before the
    // streaks are added.
    const float light = 0.8f + 0.3f * (1.0f - y / 64.0f) + 0.12f * streak;
    return Rgb(0.78f * light, 0.6f * light, 0.32f * light);
  });
  return image;
}

Image BadgeOpacity() {
  Image image(512, 128, {0, 0, 0, 1});
  // Taking the inner rectangle from the outer one leaves a frame 8 pixels wide. White is where the
  // brass shows; the black ground is cut away by the material's opacity map.
  FillShape(image, Subtract(RoundRectSdf(6, 6, 506, 122, 14), RoundRectSdf(14, 14, 498, 114, 8)),
            SolidPaint({1, 1, 1, 1}));
  GlowTextStyle letters;
  letters.text = {FontFace::kSansCondensedBold, 84, 6.0f, 1.0f};
  letters.align = Align::kCentre;
  DrawGlowText(image, "SCENOTRON", 256, 95, letters);
  return image;
}

// Works in millimetres from the spindle for the vinyl and in pixels for the label. The tests in
// the fill run from special zones to plain groove and the first match wins, so their order
// matters.
Image VinylTexture(const TonearmGeometry& arm) {
  using namespace layout;
  constexpr int kSize = 1024;
  constexpr float kMmPerPixel = 2.0f * kRecordRadius / kSize;
  float trackStart[10];
  for (int i = 0; i < 10; ++i) trackStart[i] = StylusRadiusForTrack(arm, i);
  // Track 9 is the innermost; its grooves go on for 6 mm inside its start before the run-out
  // begins.
  const float grooveEnd = trackStart[9] - 6.0f;
  Image image(kSize, kSize);
  FillAll(image, [&](float x, float y) {
    const float r = std::hypot(x - kSize * 0.5f, y - kSize * 0.5f) * kMmPerPixel;
    if (r > kRecordRadius - 0.6f || (r > trackStart[0] + 1.0f)) return Rgb(0.05f, 0.05f, 0.055f);  // rim, lead-in
    if (r < kLabelRadius) return Rgb(0, 0, 0);  // painted below
    if (r < grooveEnd) {
      // Run-out: smooth vinyl with one wide spiral's few turns.
      const float turn = 0.5f + 0.5f * std::cos((r - grooveEnd) * 2.2f);
      return Rgb(0.04f + 0.02f * turn, 0.04f + 0.02f * turn, 0.045f + 0.02f * turn);
    }
    // Starts at 1 because track 0 is bounded by the lead-in instead. Each gap lies just outside
    // the radius where its track starts.
    for (int i = 1; i < 10; ++i) {
      if (r > trackStart[i] && r < trackStart[i] + 1.3f) return Rgb(0.11f, 0.11f, 0.115f);  // band between tracks
    }
    // Grooves: loud and quiet passages show as brighter and darker rings.
    const float loud = ValueNoise(r * 1.7f, 0.0f, 501, 0) * 0.6f + ValueNoise(r * 9.0f, 0.0f, 502, 0) * 0.4f;
    const float ripple = 0.5f + 0.5f * std::sin(r * kTau / 0.75f);
    const float v = 0.018f + 0.05f * loud * loud + 0.015f * ripple;
    return Rgb(v, v, v * 1.08f);
  });
  // Label.
  const float c = kSize * 0.5f;
  const float labelPx = kLabelRadius / kMmPerPixel;
  FillShape(image, CircleSdf(c, c, labelPx), RadialPaint({c, c}, labelPx, FromHex(0xFFB02E), FromHex(0xD81B60)));
  FillShape(image, RingSdf(c, c, labelPx * 0.9f, 1.6f), SolidPaint({1, 1, 1, 0.8f}));
  FillShape(image, RingSdf(c, c, labelPx * 0.36f, 1.0f), SolidPaint({1, 1, 1, 0.6f}));
  GlowTextStyle title;
  title.text = {FontFace::kSansCondensedBold, 44, 2.5f, 1.0f};
  title.align = Align::kCentre;
  title.fill = SolidPaint(Rgb(1, 0.97f, 0.9f));
  title.shadow = {0.3f, 0.0f, 0.1f, 0.6f};
  DrawGlowText(image, "SCENOTRON", c, c - 62, title);
  GlowTextStyle small;
  small.text = {FontFace::kSansBold, 17, 1.5f, 1.0f};
  small.align = Align::kCentre;
  small.fill = SolidPaint(Rgb(1, 0.92f, 0.85f));
  DrawGlowText(image, "SIDE A  \xC2\xB7  33\xE2\x85\x93 RPM", c, c - 30, small);
  GlowTextStyle list;
  list.text = {FontFace::kSans, 12, 0.3f, 1.0f};
  list.fill = SolidPaint(Rgb(1, 0.95f, 0.9f));
  for (int i = 0; i < 10; ++i) {
    // Two columns of five: i = 7 goes to the right column at x = 524, third row, y = 512 + 58 + 32
    // = 602.
    const float column = i < 5 ? c - 140 : c + 12;
    const float row = c + 58 + static_cast<float>(i % 5) * 16;
    char line[40];
    // The buffer holds 39 characters and the terminator; snprintf cuts a longer line short.
    std::snprintf(line, sizeof line, "%d. %s", i + 1, kTrackTitles[static_cast<size_t>(i)].title);
    DrawGlowText(image, line, column, row, list);
  }
  // Drawn last so that the hole stays dark over the label.
  FillShape(image, CircleSdf(c, c, kSpindleRadius / kMmPerPixel), SolidPaint(Rgb(0.01f, 0.01f, 0.01f)));
  return image;
}

Image FlareGlow() {
  Image image(256, 256);
  FillAll(image, [](float x, float y) {
    const float dx = x - 128.0f, dy = y - 128.0f;
    const float r = std::hypot(dx, dy);
    float k = std::exp(-std::pow(r / 7.0f, 2.0f)) + 0.32f * std::exp(-r / 22.0f);
    // Each term is a thin line through the centre, one upright and one level; multiplying by the
    // falloff below turns them into a four-pointed star.
    const float rays = std::exp(-std::fabs(dx) / 1.1f) + std::exp(-std::fabs(dy) / 1.1f);
    k += 0.5f * rays * std::exp(-r / 38.0f);
    k += 0.05f * std::exp(-std::pow((r - 70.0f) / 4.0f, 2.0f));
    k *= std::clamp((124.0f - r) / 20.0f, 0.0f, 1.0f);  // black well inside the edges
    // The centre reaches k = 2.32, so all channels clip to white. Further out blue drops below 1
    // first, then green: k = 1.2 gives 1, 1, 0.74, a warm fringe.
    return Rgb(std::min(1.0f, k), std::min(1.0f, k * 0.86f), std::min(1.0f, k * 0.62f));
  });
  return image;
}

Image ParticleSprite() {
  Image image(32, 32);
  FillAll(image, [](float x, float y) {
    const float r = std::hypot(x - 16.0f, y - 16.0f);
    // The fade runs from radius 12.5 to 15.5, ending in black before the sprite's edge at 16.
    const float k = std::exp(-std::pow(r / 6.0f, 2.0f)) * std::clamp((15.5f - r) / 3.0f, 0.0f, 1.0f);
    return Rgb(k, k * 0.85f, k * 0.6f);
  });
  return image;
}

}  // namespace assetgen
