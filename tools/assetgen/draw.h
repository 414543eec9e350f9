// Anti-aliased shapes described by signed distance functions, and the paints that
// colour them. A shape's distance is in pixels, negative inside; coverage is taken
// from the distance over a one-pixel ramp, so edges are smooth at every size.
#pragma once

#include <functional>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Color(float x, float y)>;

struct Point {
  float x = 0, y = 0;
};

// The part of the picture a shape can touch; the default is all of it.
struct Bounds {
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};
Bounds Around(float cx, float cy, float radius);

Sdf CircleSdf(float cx, float cy, float radius);
Sdf RingSdf(float cx, float cy, float radius, float halfWidth);
Sdf RoundRectSdf(float x0, float y0, float x1, float y1, float radius);
Sdf SegmentSdf(float ax, float ay, float bx, float by, float halfWidth);
Sdf PolygonSdf(std::vector<Point> points);  // simple polygon, either winding
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);  // a without b

Paint SolidPaint(Color c);
Paint LinearPaint(Point from, Color c0, Point to, Color c1);
Paint RadialPaint(Point centre, float radius, Color inner, Color outer);

// Blends the shape in, painted, over the pixels within `bounds` (clipped to the
// picture). `softness` widens the edge ramp beyond one pixel.
void FillShape(Image& image, const Sdf& shape, const Paint& paint, float softness = 1.0f, Bounds bounds = {});
void AddShape(Image& image, const Sdf& shape, const Paint& paint, float softness = 1.0f, Bounds bounds = {});
// Coverage of a shape into a mask (max with what is there).
void FillMask(Mask& mask, const Sdf& shape, float softness = 1.0f, Bounds bounds = {});

// Paints the picture wherever the mask covers it (source-over by mask value).
void FillThroughMask(Image& image, const Mask& mask, const Paint& paint, int dx = 0, int dy = 0);
// Adds paint × mask value (for glows on black).
void AddThroughMask(Image& image, const Mask& mask, const Paint& paint, float gain, int dx = 0, int dy = 0);

// Fills every pixel from a function of its centre.
void FillAll(Image& image, const Paint& paint);

}  // namespace assetgen
