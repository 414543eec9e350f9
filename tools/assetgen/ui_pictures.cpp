#include "tools/assetgen/ui_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/draw.h"
#include "tools/assetgen/noise.h"

namespace assetgen {

Image CursorPicture() {
  Image image(32, 32, {0, 0, 0, 0});
  // The classic arrow, its tip exactly on the top-left pixel.
  const std::vector<Point> arrow = {{0, 0}, {0, 22}, {5.5f, 17}, {9.5f, 26}, {13, 24.5f}, {9, 15.5f}, {16, 15.5f}};
  const Sdf outline = PolygonSdf(arrow);
  // Soft drop shadow.
  Image shadow(32, 32, {0, 0, 0, 0});
  FillShape(shadow, [&](float x, float y) { return outline(x - 1.5f, y - 2.0f); }, SolidPaint({0, 0, 0, 0.45f}),
            2.0f);
  BlurImage(shadow, 1);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) image.at(x, y) = shadow.at(x, y);
  FillShape(image, outline, SolidPaint(FromHex(0x101018)));
  FillShape(image, [&](float x, float y) { return outline(x, y) + 1.3f; },
            LinearPaint({0, 0}, FromHex(0xFFFFFF), {0, 26}, FromHex(0xFFC46B)));
  image.at(0, 0) = {1, 1, 1, 1};  // the hot spot itself is fully opaque
  return image;
}

Image WindowFrame() {
  constexpr int kSize = 512;
  constexpr float kBorder = 9.0f;
  Image image(kSize, kSize, {0, 0, 0, 0});
  const float s = static_cast<float>(kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float fx = static_cast<float>(x) + 0.5f;
      const float fy = static_cast<float>(y) + 0.5f;
      const float edge = std::min(std::min(fx, fy), std::min(s - fx, s - fy));  // distance to the outside
      if (edge < kBorder) {
        // Brushed dark metal, lit from the top left, with a bright bevel line.
        const bool across = fy < kBorder || fy > s - kBorder;  // top and bottom bars are brushed along x
        const float brushed = 0.85f + 0.15f * HashUnit(static_cast<uint32_t>(across ? y : x), 0, 7);
        const float light = fy < fx ? 1.0f : 0.8f;
        float v = (0.16f + 0.10f * (1.0f - fy / s)) * brushed * light;
        if (edge > 1.5f && edge < 3.0f) v += 0.35f;
        if (edge > kBorder - 1.5f) v *= 0.5f;
        image.at(x, y) = {v * 0.92f, v * 0.95f, v * 1.1f, 1.0f};
      } else {
        // Inside: a thin inner shadow fading into the fully clear centre.
        const float k = std::clamp(1.0f - (edge - kBorder) / 10.0f, 0.0f, 1.0f);
        image.at(x, y) = {0, 0, 0, 0.55f * k * k};
      }
    }
  }
  // Screw heads in the corners.
  for (const Point& p : {Point{4.5f, 4.5f}, Point{s - 4.5f, 4.5f}, Point{4.5f, s - 4.5f}, Point{s - 4.5f, s - 4.5f}}) {
    FillShape(image, CircleSdf(p.x, p.y, 3.2f), RadialPaint({p.x - 1, p.y - 1}, 4, FromHex(0xE0E4F0), FromHex(0x505460)));
    FillShape(image, SegmentSdf(p.x - 2, p.y + 2, p.x + 2, p.y - 2, 0.45f), SolidPaint(FromHex(0x202028)));
  }
  return image;
}

}  // namespace assetgen
