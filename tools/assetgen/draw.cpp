/*
 * Builds shapes and paints as closures over pixel coordinates and rasterises them into images and
 * masks. The closures hold copies of their inputs, so shapes can be nested through Union and
 * Subtract and outlive the code that made them. ForEachCovered walks the clipped bounds, evaluates
 * the shape at pixel centres, turns distance into coverage and hands each covered pixel to a
 * blend, add or mask step. A mask filled this way can later be painted by the ThroughMask
 * functions, which need no shape.
 */
#include "tools/assetgen/draw.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {

Sdf CircleSdf(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Sdf RingSdf(float cx, float cy, float radius, float halfWidth) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - halfWidth; };
}

Sdf RoundRectSdf(float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) * 0.5f;
  const float cy = (y0 + y1) * 0.5f;
  const float hx = (x1 - x0) * 0.5f - radius;
  const float hy = (y1 - y0) * 0.5f - radius;
  // The half sizes are already shrunk by the radius, so positive qx and qy together mean a corner
  // zone, where hypot makes the edge round. For the box 0,0..10,10 with radius 2, hx is 3; the
  // point (10, 5) gives qx 2 and qy -3, so the result is 2 + 0 - 2 = 0, exactly on the edge.
  return [=](float x, float y) {
    const float qx = std::fabs(x - cx) - hx;
    const float qy = std::fabs(y - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf SegmentSdf(float ax, float ay, float bx, float by, float halfWidth) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // Clamping the projection to the two ends gives the segment round caps. A zero-length segment
    // takes t = 0 and becomes a disc instead of dividing by zero.
    const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
  };
}

Sdf PolygonSdf(std::vector<Point> points) {
  return [pts = std::move(points)](float x, float y) {
    float best = 1e30f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included. With no points the
    // loop does not run and the shape is outside everywhere.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Point& a = pts[j];
      const Point& b = pts[i];
      const float dx = b.x - a.x, dy = b.y - a.y;
      const float len2 = dx * dx + dy * dy;
      const float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
      best = std::min(best, std::hypot(x - a.x - dx * t, y - a.y - dy * t));
      // Even-odd test with a ray along x. The half-open comparison counts a shared vertex once,
      // and a horizontal edge fails it, so dy is never zero in the division.
      if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * dx / dy) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Sdf Union(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// Negating b swaps its inside and outside; max then keeps only points inside a and outside b.
Sdf Subtract(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Paint SolidPaint(Color c) {
  return [c](float, float) { return c; };
}

Paint LinearPaint(Point from, Color c0, Point to, Color c1) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  // When both points coincide, dx and dy are zero and this floor keeps the division finite, so the
  // paint is c0 throughout.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  return [=](float x, float y) {
    const float t = std::clamp(((x - from.x) * dx + (y - from.y) * dy) / len2, 0.0f, 1.0f);
    return Mix(c0, c1, t);
  };
}

Paint RadialPaint(Point centre, float radius, Color inner, Color outer) {
  return [=](float x, float y) {
    return Mix(inner, outer, std::clamp(std::hypot(x - centre.x, y - centre.y) / radius, 0.0f, 1.0f));
  };
}

namespace {

// The ramp is centred on the edge: distance 0 gives 0.5, and coverage reaches 0 at softness / 2
// outside. `softness` must be above zero.
float Coverage(float distance, float softness) { return std::clamp(0.5f - distance / softness, 0.0f, 1.0f); }

template <typename Apply>
void ForEachCovered(int width, int height, const Sdf& shape, float softness, Bounds b, Apply apply) {
  const int xa = std::max(0, static_cast<int>(std::max(b.x0, -1.0f)));
  const int ya = std::max(0, static_cast<int>(std::max(b.y0, -1.0f)));
  // The extra 1 keeps the partly touched last column: x1 = 10.3 gives an exclusive end of 11, so
  // column 10 is still visited.
  const int xb = static_cast<int>(std::min(b.x1 + 1.0f, static_cast<float>(width)));
  const int yb = static_cast<int>(std::min(b.y1 + 1.0f, static_cast<float>(height)));
  for (int y = ya; y < yb; ++y) {
    for (int x = xa; x < xb; ++x) {
      const float cx = static_cast<float>(x) + 0.5f;
      const float cy = static_cast<float>(y) + 0.5f;
      const float k = Coverage(shape(cx, cy), softness);
      if (k > 0.0f) apply(x, y, cx, cy, k);
    }
  }
}

}  // namespace

// The 2 pixel margin leaves room for the outer half of the edge ramp, enough for a softness up to
// 4. A softer edge needs a larger radius here or it is cut off.
Bounds Around(float cx, float cy, float radius) {
  return {cx - radius - 2.0f, cy - radius - 2.0f, cx + radius + 2.0f, cy + radius + 2.0f};
}

void FillShape(Image& image, const Sdf& shape, const Paint& paint, float softness, Bounds bounds) {
  ForEachCovered(image.width(), image.height(), shape, softness, bounds,
                 [&](int x, int y, float cx, float cy, float k) { image.Blend(x, y, paint(cx, cy), k); });
}

void AddShape(Image& image, const Sdf& shape, const Paint& paint, float softness, Bounds bounds) {
  ForEachCovered(image.width(), image.height(), shape, softness, bounds, [&](int x, int y, float cx, float cy, float k) {
    const Color c = paint(cx, cy);
    // Image::Add ignores alpha, so the paint's alpha is folded into the factor.
    image.Add(x, y, c, k * c.a);
  });
}

void FillMask(Mask& mask, const Sdf& shape, float softness, Bounds bounds) {
  // Taking the maximum keeps overlapping shapes from exceeding full coverage and makes their order
  // irrelevant.
  ForEachCovered(mask.width(), mask.height(), shape, softness, bounds,
                 [&](int x, int y, float, float, float k) { mask.at(x, y) = std::max(mask.at(x, y), k); });
}

void FillThroughMask(Image& image, const Mask& mask, const Paint& paint, int dx, int dy) {
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      const float k = mask.at(x, y);
      if (k > 0.0f) {
        // The offset moves the mask, not the paint: colours are taken at the target pixel, so a
        // gradient stays fixed to the picture. Targets outside it are dropped by Blend.
        const int tx = x + dx, ty = y + dy;
        image.Blend(tx, ty, paint(static_cast<float>(tx) + 0.5f, static_cast<float>(ty) + 0.5f), k);
      }
    }
}

void AddThroughMask(Image& image, const Mask& mask, const Paint& paint, float gain, int dx, int dy) {
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      const float k = mask.at(x, y);
      if (k > 0.0f) {
        const int tx = x + dx, ty = y + dy;
        image.Add(tx, ty, paint(static_cast<float>(tx) + 0.5f, static_cast<float>(ty) + 0.5f), k * gain);
      }
    }
}

void FillAll(Image& image, const Paint& paint) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.at(x, y) = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
}

}  // namespace assetgen
