// The pixel half: the texture stage cascade, specular add, alpha test.
#include <string>

#include "platform/d3d8/ffp_glsl.h"
#include "platform/d3d8/gl_api.h"

namespace d3d8 {
namespace {

std::string Num(int i) { return std::to_string(i); }

// A stage argument as a vec4 expression. A TEXTURE argument on a stage with no
// texture reads white (1, 1, 1, 1), as the argument's documentation gives it.
std::string Argument(uint8_t arg, int stage, bool hasTexture) {
  std::string value;
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE: value = "vDiffuse"; break;
    case D3DTA_CURRENT: value = "current"; break;
    case D3DTA_TEXTURE: value = hasTexture ? "texel" + Num(stage) : "vec4(1.0)"; break;
    case D3DTA_TFACTOR: value = "uTextureFactor"; break;
    default: value = "vSpecular"; break;
  }
  if ((arg & D3DTA_ALPHAREPLICATE) != 0) value = "vec4((" + value + ").a)";
  if ((arg & D3DTA_COMPLEMENT) != 0) value = "(vec4(1.0) - " + value + ")";
  return value;
}

// op(a1, a2) on the given component swizzle.
std::string Operation(uint8_t op, const std::string& a1, const std::string& a2, const char* part) {
  const std::string x = "(" + a1 + ")" + part;
  const std::string y = "(" + a2 + ")" + part;
  switch (op) {
    case D3DTOP_SELECTARG1: return x;
    case D3DTOP_SELECTARG2: return y;
    case D3DTOP_MODULATE: return x + " * " + y;
    case D3DTOP_MODULATE2X: return "2.0 * " + x + " * " + y;
    case D3DTOP_MODULATE4X: return "4.0 * " + x + " * " + y;
    case D3DTOP_ADD: return x + " + " + y;
    default: return std::string("current") + part;  // DISABLE as alpha op: alpha passes through
  }
}

std::string Stage(const StageKey& st, int stage) {
  const bool tex = st.hasTexture != 0;
  std::string s = "  {\n";
  if (tex) s += "    vec4 texel" + Num(stage) + " = texture(uTexture" + Num(stage) + ", vTex" + Num(stage) + ");\n";
  if (st.hasTexture == kOpaqueTexture) s += "    texel" + Num(stage) + ".a = 1.0;\n";
  const std::string colour = Operation(st.colorOp, Argument(st.colorArg1, stage, tex),
                                       Argument(st.colorArg2, stage, tex), ".rgb");
  const std::string alpha = Operation(st.alphaOp, Argument(st.alphaArg1, stage, tex),
                                      Argument(st.alphaArg2, stage, tex), ".a");
  s += "    vec3 c = " + colour + ";\n    float a = " + alpha + ";\n";
  // The clamp matters for sums and scaled products. It also keeps every program off
  // llvmpipe's linear fast path, which Mesa 22 takes for a texel combined with
  // constants when no depth buffer is bound, and which then swaps red and blue of a
  // constant colour (the stage table's SELECTARG2 of TFACTOR row shows it).
  s += "    current = clamp(vec4(c, a), 0.0, 1.0);\n  }\n";
  return s;
}

const char* AlphaComparison(uint8_t func) {
  switch (func) {
    case D3DCMP_NEVER: return "false";
    case D3DCMP_LESS: return "alpha < uAlphaReference";
    case D3DCMP_EQUAL: return "alpha == uAlphaReference";
    case D3DCMP_LESSEQUAL: return "alpha <= uAlphaReference";
    case D3DCMP_GREATER: return "alpha > uAlphaReference";
    case D3DCMP_NOTEQUAL: return "alpha != uAlphaReference";
    case D3DCMP_GREATEREQUAL: return "alpha >= uAlphaReference";
    default: return "true";
  }
}

// Whether the specular colour can be other than black: it is lit specular (from at
// least one light) or the vertex's own. Adding black changes nothing, and leaving it
// out spares every pixel the interpolation of vSpecular.
bool SpecularCanShow(const FfpKey& key) {
  if (!key.specularEnable) return false;
  return key.lighting ? key.lightCount > 0 : key.hasSpecular != 0;
}

}  // namespace

std::string FfpFragmentShaderSource(const FfpKey& key) {
  const std::string qualifier = key.flat ? "flat in" : "in";
  std::string s = kGlslVersionHeader;
  if (key.sharedDiffuse == kDiffuseInterpolated) s += qualifier + " vec4 vDiffuse;\n";
  if (key.sharedDiffuse == kDiffuseUniform) s += "uniform vec4 uSharedDiffuse;\n";
  s += qualifier + " vec4 vSpecular;\n";
  for (int stage = 0; stage < kStageCount; ++stage) {
    s += "in vec2 vTex" + Num(stage) + ";\nuniform sampler2D uTexture" + Num(stage) + ";\n";
  }
  s += "uniform vec4 uTextureFactor;\nuniform float uAlphaReference;  // 0..255\n"
       "out vec4 fragColor;\nvoid main() {\n";
  // Opaque white is a constant, so modulating by it compiles away.
  if (key.sharedDiffuse == kDiffuseUniform) s += "  vec4 vDiffuse = uSharedDiffuse;\n";
  if (key.sharedDiffuse == kDiffuseWhite) s += "  const vec4 vDiffuse = vec4(1.0);\n";
  s += "  vec4 current = vDiffuse;\n";
  for (int stage = 0; stage < kStageCount && key.stages[stage].colorOp != 0; ++stage) {
    s += Stage(key.stages[stage], stage);
  }
  if (SpecularCanShow(key)) s += "  current.rgb = min(current.rgb + vSpecular.rgb, vec3(1.0));\n";
  if (key.alphaTest) {
    // Direct3D compares the 8-bit alpha with the reference.
    s += "  float alpha = floor(current.a * 255.0 + 0.5);\n";
    s += std::string("  if (!(") + AlphaComparison(key.alphaFunc) + ")) discard;\n";
  }
  s += "  fragColor = current;\n}\n";
  return s;
}

}  // namespace d3d8
