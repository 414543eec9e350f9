/*
 * Holds the arithmetic of the conventions: colour unpacking, the screen-scale uniform, the shader
 * functions that read it, and the choice of culled face.
 */
#include "platform/d3d8/conventions.h"

namespace d3d8 {

// Alpha moves from the top byte to the end: 0xFF303030 gives about (0.188, 0.188, 0.188, 1).
std::array<float, 4> ColorToRgba(D3DCOLOR color) {
  constexpr float k = 1.0f / 255.0f;
  return {static_cast<float>((color >> 16) & 0xFFu) * k, static_cast<float>((color >> 8) & 0xFFu) * k,
          static_cast<float>(color & 0xFFu) * k, static_cast<float>((color >> 24) & 0xFFu) * k};
}

// Both sizes must be non-zero, as they are divisors.
std::array<float, 4> ScreenScaleFor(float viewportWidth, float viewportHeight) {
  const float sx = 2.0f / viewportWidth;
  const float sy = 2.0f / viewportHeight;
  return {sx, sy, sx * kPixelShift, sy * kPixelShift};
}

// ClipToGl multiplies the shift by w so that it survives the perspective divide.
const char kGlslConventions[] = R"(
uniform vec4 uScreenScale;  // (2/W, 2/H, 2s/W, 2s/H)
vec4 ClipToGl(vec4 c) {
  return vec4(c.x + c.w * uScreenScale.z, -c.y + c.w * uScreenScale.w, 2.0 * c.z - c.w, c.w);
}
vec4 ScreenToGl(vec4 p, vec2 origin) {
  float w = p.w != 0.0 ? 1.0 / p.w : 1.0;
  vec2 ndc = (p.xy - origin) * uScreenScale.xy + uScreenScale.zw - 1.0;
  return vec4(ndc * w, (2.0 * p.z - 1.0) * w, w);
}
vec4 PixelOffsetToGl(vec2 d, float w) {
  return vec4(d * uScreenScale.xy * w, 0.0, 0.0);
}
)";

CullSetting CullFor(DWORD d3dCull) {
  switch (d3dCull) {
    case D3DCULL_CW: return {true, GL_FRONT};
    case D3DCULL_CCW: return {true, GL_BACK};
    // D3DCULL_NONE and unknown values turn culling off.
    default: return {false, GL_BACK};
  }
}

}  // namespace d3d8
