/*
 * Paints the icon from filled shapes, back to front: plate, record, tonearm. Coordinates are given
 * in design units and converted to pixels through the canvas, while a few thin strokes have a
 * minimum pixel width so that they survive at small sizes. The order of fills matters, since later
 * shapes cover earlier ones.
 */
#include "packaging/icon/record_icon.h"

#include <cmath>

#include "tools/assetgen/draw.h"

namespace packaging {

using assetgen::Color;
using assetgen::FromHex;
using assetgen::Image;
using assetgen::Point;

namespace {

// The picture is designed on a 256-unit square; `s` turns units into pixels.
struct Canvas {
  // Held by reference, so the drawing functions paint straight into the caller's image, which must
  // outlive the canvas.
  Image& image;
  float s;
  float u(float units) const { return units * s; }
};

void DrawPlate(const Canvas& c) {
  // A rounded square of dark walnut, lit from the top.
  FillShape(c.image, assetgen::RoundRectSdf(c.u(8), c.u(8), c.u(248), c.u(248), c.u(44)),
            assetgen::LinearPaint({0, c.u(8)}, FromHex(0x6B4A2E), {0, c.u(248)}, FromHex(0x2E1D12)));
  FillShape(c.image, assetgen::RingSdf(c.u(128), c.u(128), c.u(116), c.u(0.8f)),
            assetgen::SolidPaint(FromHex(0xFFE3B0, 0.10f)));
}

void DrawRecord(const Canvas& c) {
  const float cx = c.u(118), cy = c.u(132);
  // The shadow is the disc shifted right and down, and is painted first so that the record covers
  // all but its edge.
  FillShape(c.image, assetgen::CircleSdf(cx + c.u(3), cy + c.u(5), c.u(104)), assetgen::SolidPaint({0, 0, 0, 0.45f}),
            c.u(6));
  FillShape(c.image, assetgen::CircleSdf(cx, cy, c.u(102)),
            assetgen::RadialPaint({cx - c.u(30), cy - c.u(36)}, c.u(150), FromHex(0x2A2A34), FromHex(0x09090C)));
  // Grooves: faint rings, wider apart than a pixel at every size.
  const float grooveStep = std::fmax(c.u(7), 2.5f);
  // The rings stay between the label's radius of 36 units and the rim at 102. At 48 pixels a step
  // of 7 units would be 1.31 pixels, so 2.5 applies and four rings fit; at 256 pixels there are
  // eight.
  for (float r = c.u(44); r < c.u(96); r += grooveStep) {
    FillShape(c.image, assetgen::RingSdf(cx, cy, r, std::fmax(c.u(0.6f), 0.35f)),
              assetgen::SolidPaint(FromHex(0x8A8AA0, 0.22f)));
  }
  // The sheen across the grooves.
  FillShape(c.image, assetgen::PolygonSdf({{cx, cy}, {cx - c.u(70), cy - c.u(95)}, {cx - c.u(20), cy - c.u(112)}}),
            assetgen::SolidPaint(FromHex(0xFFFFFF, 0.07f)), c.u(10));
  // The label and the spindle.
  FillShape(c.image, assetgen::CircleSdf(cx, cy, c.u(36)),
            assetgen::RadialPaint({cx - c.u(10), cy - c.u(12)}, c.u(48), FromHex(0xFFB347), FromHex(0xD9541E)));
  FillShape(c.image, assetgen::RingSdf(cx, cy, c.u(27), c.u(1.6f)), assetgen::SolidPaint(FromHex(0xFFF1D6, 0.55f)));
  FillShape(c.image, assetgen::CircleSdf(cx, cy, c.u(5)), assetgen::SolidPaint(FromHex(0xE8E8F0)));
}

void DrawTonearm(const Canvas& c) {
  // The pivot lies about 126 units from the record's centre, outside the disc, while the head lies
  // about 73 units from it, over the grooves.
  const Point pivot{c.u(214), c.u(50)};
  const Point elbow{c.u(206), c.u(150)};
  const Point head{c.u(162), c.u(190)};
  const assetgen::Paint brass =
      assetgen::LinearPaint({c.u(150), 0}, FromHex(0xFFE6A0), {c.u(230), 0}, FromHex(0xB8862E));
  // At 48 pixels, 6 units are only 1.125 pixels, so the minimum of 1.6 takes over.
  const float arm = std::fmax(c.u(6), 1.6f);
  FillShape(c.image, assetgen::SegmentSdf(pivot.x + c.u(3), pivot.y + c.u(5), elbow.x + c.u(3), elbow.y + c.u(5), arm),
            assetgen::SolidPaint({0, 0, 0, 0.35f}), c.u(4));
  // Joining the two segments into one shape paints their overlap at the elbow once, with a single
  // gradient running across both.
  FillShape(c.image, assetgen::Union(assetgen::SegmentSdf(pivot.x, pivot.y, elbow.x, elbow.y, arm),
                                     assetgen::SegmentSdf(elbow.x, elbow.y, head.x, head.y, arm)),
            brass);
  // The head shell and the pivot bearing with its counterweight.
  FillShape(c.image, assetgen::SegmentSdf(head.x, head.y, head.x - c.u(16), head.y + c.u(8), c.u(10)),
            assetgen::SolidPaint(FromHex(0x303038)));
  FillShape(c.image, assetgen::CircleSdf(pivot.x, pivot.y, c.u(20)),
            assetgen::RadialPaint({pivot.x - c.u(6), pivot.y - c.u(6)}, c.u(26), FromHex(0xF4F4FA), FromHex(0x70707E)));
  FillShape(c.image, assetgen::CircleSdf(pivot.x, pivot.y, c.u(7)), assetgen::SolidPaint(FromHex(0x26262E)));
}

}  // namespace

Image RecordIcon(int size) {
  Image image(size, size, {0, 0, 0, 0});
  // A 48-pixel icon has a scale of 0.1875, so the plate's edge at 8 units falls at pixel 1.5.
  const Canvas canvas{image, static_cast<float>(size) / 256.0f};
  DrawPlate(canvas);
  DrawRecord(canvas);
  DrawTonearm(canvas);
  return image;
}

}  // namespace packaging
