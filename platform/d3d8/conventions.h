// Every coordinate and colour convention between Direct3D 8 and OpenGL, in one place.
//
// 1. Matrices. Direct3D uses row vectors (v' = v·M) and stores M row by row. Those
//    16 floats uploaded unchanged (transpose = GL_FALSE) read as the transpose in
//    GLSL's column-major view, so GLSL `M * v` computes exactly Direct3D's v·M.
// 2. Rows. Every render target, the back buffer included, is drawn upside down
//    in GL terms: row 0 in memory is the top row of the picture, as for textures,
//    whose rows are uploaded top row first. So Direct3D's (u, v) with (0, 0) at the
//    top-left address textures unchanged, render targets read back top row first
//    and can be sampled like any texture. GL window y then equals Direct3D screen y.
// 3. Pixel centres. Direct3D 8 puts pixel (i, j)'s centre at (i, j); GL at
//    (i + 0.5, j + 0.5). Geometry is shifted by kPixelShift pixels right and down:
//    half a pixel, less 1/128 so that edges through pixel centres never tie and
//    fall on Direct3D's top-left rule (a quad from x = 10 to 74 covers pixels 10..73).
// 4. Depth. Direct3D clip z runs 0..w, GL's −w..w: z_gl = 2z − w.
// 5. Winding. Because of 2, a triangle that looks clockwise on the screen is
//    counter-clockwise to GL. D3DCULL_CW (remove clockwise) culls GL front faces.
// 6. Colours. D3DCOLOR is 0xAARRGGBB, in memory B, G, R, A. Desktop GL reads those
//    bytes as GL_BGRA (vertex colours, size GL_BGRA; texels and read-back with
//    GL_UNSIGNED_INT_8_8_8_8_REV), so the 32-bit value itself never needs swapping;
//    ES swaps red and blue instead (gl_api.h says where).
#pragma once

#include <array>

#include "platform/d3d8/gl_api.h"

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

constexpr float kPixelShift = 0.5f - 1.0f / 128.0f;

// D3DCOLOR → (r, g, b, a) in 0..1.
std::array<float, 4> ColorToRgba(D3DCOLOR color);

// The uniform that carries convention 3 and the target size: (2/W, 2/H, 2s/W, 2s/H)
// for a viewport of W × H pixels and s = kPixelShift.
std::array<float, 4> ScreenScaleFor(float viewportWidth, float viewportHeight);

// GLSL of conventions 2 to 4, used by the fixed-function vertex shader:
//   ClipToGl(c)        Direct3D clip coordinates → GL clip coordinates;
//   ScreenToGl(p, o)   a pre-transformed vertex (x, y in target pixels relative to
//                      the viewport origin o, z 0..1, rhw) → GL clip coordinates;
//   PixelOffsetToGl(d, w) a screen offset in pixels (x right, y down) → GL clip.
extern const char kGlslConventions[];

// Convention 5, with glFrontFace(GL_CCW) fixed: whether to cull, and which face.
struct CullSetting {
  bool enabled = false;
  GLenum face = GL_BACK;
};
CullSetting CullFor(DWORD d3dCull);

}  // namespace d3d8
