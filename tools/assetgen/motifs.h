// Picture elements shared by the covers, logo, menu and picture show: glowing text,
// backdrops, and a record seen from above.
#pragma once

#include <string>

#include "tools/assetgen/draw.h"
#include "tools/assetgen/image.h"
#include "tools/assetgen/text.h"

namespace assetgen {

struct GlowTextStyle {
  TextStyle text;
  Align align = Align::kLeft;
  Paint fill = SolidPaint({1, 1, 1, 1});
  Color glow{0, 0, 0, 0};  // added around the text; alpha 0 = no glow
  int glowRadius = 6;
  float glowGain = 1.0f;
  Color shadow{0, 0, 0, 0};  // blended below-right of the text; alpha 0 = none
};

void DrawGlowText(Image& image, const std::string& utf8, float x, float y, const GlowTextStyle& style);

// Vertical gradient with faint noise and a darkened rim.
void PaintBackdrop(Image& image, Color top, Color bottom, float vignette, uint32_t seed);

// A black record with fine grooves, track gaps, a sheen and a two-colour label.
struct RecordLook {
  Color labelInner = FromHex(0xFF7A18);
  Color labelOuter = FromHex(0xC2185B);
  std::string labelTitle = "SCENOTRON";
  std::string labelLine = "SIDE A";
  float sheen = 0.25f;  // strength of the light reflected by the grooves
};
void PaintRecord(Image& image, float cx, float cy, float radius, const RecordLook& look);
// The record over a soft coloured halo of radius `haloRadius`.
void PaintHaloRecord(Image& image, float cx, float cy, float radius, float haloRadius, Color halo,
                     const RecordLook& look);

// Scattered soft dots (stars, dust) added onto the picture.
void AddSparkles(Image& image, int count, Color colour, float maxRadius, uint32_t seed);

}  // namespace assetgen
