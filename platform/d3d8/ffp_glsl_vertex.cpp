// The vertex half: transform (with one-weight blending), per-vertex lighting in
// camera space as Direct3D 8 defines it, texture coordinate routing, point sprites
// expanded to quads (one instance per point, gl_VertexID picks the corner).
#include <string>

#include "platform/d3d8/conventions.h"
#include "platform/d3d8/ffp_glsl.h"
#include "platform/d3d8/gl_api.h"

namespace d3d8 {
namespace {

// After the version header: the inputs, the colours' between 2 and 5 (gl_api.h).
const char kVertexInputs[] = R"(layout(location = 0) in vec4 aPosition;
layout(location = 1) in float aBlendWeight;
layout(location = 2) in vec3 aNormal;
)";

// Every generated shader carries these declarations, whichever of them its main() uses. A uniform
// the finished program doesn't use gets location -1 and its upload is skipped. The light arrays
// have eight elements, so key.lightCount must stay within that. The names must match the strings
// in LookUpUniforms.
const char kVertexHeader[] = R"(layout(location = 5) in vec2 aTex0;
layout(location = 6) in vec2 aTex1;
layout(location = 7) in vec2 aTex2;
layout(location = 8) in vec2 aTex3;
layout(location = 9) in vec2 aTex4;
layout(location = 10) in vec2 aTex5;
layout(location = 11) in vec2 aTex6;
layout(location = 12) in vec2 aTex7;
uniform mat4 uWorldView0;
uniform mat4 uWorldView1;
uniform mat4 uProjection;
uniform mat3 uNormal0;
uniform mat3 uNormal1;
uniform vec2 uViewportOrigin;
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightAmbient[8];
uniform vec3 uLightPosition[8];   // camera space
uniform vec3 uLightDirection[8];  // camera space, normalised
uniform vec4 uLightAttenuation[8];  // a0, a1, a2, range
uniform vec3 uLightSpot[8];       // cos(theta / 2), cos(phi / 2), falloff
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialSpecular;
uniform vec4 uMaterialEmissive;
uniform float uMaterialPower;
uniform vec4 uGlobalAmbient;
uniform vec4 uPointSize;   // size, minimum, maximum, viewport height
uniform vec3 uPointScale;  // A, B, C
)";

// Any value other than the two vertex colours falls back to the material uniform's name.
const char* SourceExpression(uint8_t source, const char* material) {
  if (source == kSourceDiffuse) return "aDiffuse";
  if (source == kSourceSpecular) return "aSpecular";
  return material;
}

std::string Num(int i) { return std::to_string(i); }

// Adds light i's terms to ambientSum, diffuseSum and specularSum.
std::string LightTerm(const FfpKey& key, int i) {
  std::string n = "[";  // appended: GCC 12's -Wrestrict misfires on "[" + temporary at -O3
  n += Num(i);
  n += ']';
  std::string s = "  {\n    float att = 1.0;\n    vec3 L;\n";
  // Each light's code sits in its own braces, so att, L and the other locals can be declared again
  // for the next light. A type that is neither directional nor spot is treated as a point light.
  if (key.lightTypes[i] == D3DLIGHT_DIRECTIONAL) {
    s += "    L = -uLightDirection" + n + ";\n";
  } else {
    // A vertex exactly at the light has no direction to it, so L takes a fixed unit vector instead
    // of dividing by zero. Beyond the range in a.w the light adds nothing. With a0 = 1, a1 = 0, a2
    // = 0.01 and d = 10, att is 1 / (1 + 0 + 1) = 0.5.
    s += "    vec3 toLight = uLightPosition" + n + " - P;\n"
         "    float d = length(toLight);\n"
         "    L = d > 0.0 ? toLight / d : vec3(0.0, 0.0, 1.0);\n"
         "    vec4 a = uLightAttenuation" + n + ";\n"
         "    att = d > a.w ? 0.0 : 1.0 / (a.x + a.y * d + a.z * d * d);\n";
    if (key.lightTypes[i] == D3DLIGHT_SPOT) {
      // rho is the cosine of the angle between the spot's axis and the ray to the vertex, so a
      // larger value is nearer the axis. The division is reached only when spot.y < rho <= spot.x,
      // so equal cone angles can't divide by zero. With cosines 0.9 and 0.7, falloff 1 and rho
      // 0.8, cone is 0.5.
      s += "    vec3 spot = uLightSpot" + n + ";\n"
           "    float rho = dot(uLightDirection" + n + ", -L);\n"
           "    float cone = rho > spot.x ? 1.0 : (rho <= spot.y ? 0.0 :\n"
           "        pow((rho - spot.y) / (spot.x - spot.y), spot.z));\n"
           "    att *= cone;\n";
    }
  }
  // Ambient is added before the facing test, so it also reaches surfaces turned away from the
  // light. Diffuse and specular need nDotL above zero.
  s += "    ambientSum += att * uLightAmbient" + n + ".rgb;\n"
       "    float nDotL = dot(N, L);\n"
       "    if (nDotL > 0.0) {\n"
       "      diffuseSum += att * uLightDiffuse" + n + ".rgb * nDotL;\n";
  if (key.specularEnable) {
    s += "      float nDotH = dot(N, normalize(L + V));\n"
         "      if (nDotH > 0.0) specularSum += att * uLightSpecular" + n +
         ".rgb * pow(nDotH, uMaterialPower);\n";
  }
  s += "    }\n  }\n";
  return s;
}

std::string Lighting(const FfpKey& key) {
  const char* cd = SourceExpression(key.diffuseSource, "uMaterialDiffuse");
  const char* ca = SourceExpression(key.ambientSource, "uMaterialAmbient");
  const char* cs = SourceExpression(key.specularSource, "uMaterialSpecular");
  const char* ce = SourceExpression(key.emissiveSource, "uMaterialEmissive");
  std::string s = "  vec3 ambientSum = vec3(0.0);\n  vec3 diffuseSum = vec3(0.0);\n"
                  "  vec3 specularSum = vec3(0.0);\n";
  // V points from the vertex to the viewer. Without a local viewer it is one constant direction,
  // which saves a normalisation per vertex.
  s += key.localViewer ? "  vec3 V = normalize(-P);\n" : "  vec3 V = vec3(0.0, 0.0, -1.0);\n";
  for (int i = 0; i < key.lightCount; ++i) s += LightTerm(key, i);
  // The std::string at the front makes each + a concatenation, since two char pointers can't be
  // added. Alpha comes from the diffuse source alone and takes no part in the lighting sums. With
  // no lights, emissive plus ambient times the global ambient remains.
  s += std::string("  vDiffuse = vec4(clamp(") + ce + ".rgb + " + ca +
       ".rgb * (uGlobalAmbient.rgb + ambientSum) + " + cd + ".rgb * diffuseSum, 0.0, 1.0), " + cd +
       ".a);\n";
  s += std::string("  vSpecular = vec4(clamp(") + cs + ".rgb * specularSum, 0.0, 1.0), 0.0);\n";
  return s;
}

// Camera-space position P, normal N and clip position `clip` of the vertex.
std::string Transform(const FfpKey& key) {
  // The incoming w is dropped, because an untransformed position is a point with w = 1.
  std::string s = "  vec4 position = vec4(aPosition.xyz, 1.0);\n";
  if (key.blendWeight) {
    // The single weight belongs to the first matrix and the second gets the rest: w = 0.25 takes a
    // quarter of uWorldView0's result and three quarters of uWorldView1's.
    s += "  float w = aBlendWeight;\n"
         "  vec4 camera = w * (uWorldView0 * position) + (1.0 - w) * (uWorldView1 * position);\n";
  } else {
    s += "  vec4 camera = uWorldView0 * position;\n";
  }
  s += "  vec3 P = camera.xyz;\n  vec4 clip = uProjection * camera;\n";
  // N is declared only here. LightTerm reads it, which holds together because BuildLighting sets
  // lightCount to 0 when the vertex has no normal.
  if (key.lighting && key.hasNormal) {
    s += key.blendWeight ? "  vec3 N = w * (uNormal0 * aNormal) + (1.0 - w) * (uNormal1 * aNormal);\n"
                         : "  vec3 N = uNormal0 * aNormal;\n";
    // The length test keeps a zero normal at zero, as a singular matrix produces in NormalMatrix,
    // where normalize would be undefined.
    if (key.normalizeNormals) s += "  N = length(N) > 0.0 ? normalize(N) : N;\n";
  }
  return s;
}

std::string PointSize(const FfpKey& key) {
  std::string s = "  float size = uPointSize.x;\n";
  // This reads P, which Transform declares, so pointScale must be off for pretransformed vertices;
  // BuildFfpKey sees to that. With height 480, size 1, A = B = 0, C = 1 and a distance of 10, the
  // size is 480 * sqrt(1 / 100) = 48 pixels.
  if (key.pointScale) {
    s += "  float de = length(P);\n"
         "  size = uPointSize.w * size * sqrt(1.0 / (uPointScale.x + uPointScale.y * de + "
         "uPointScale.z * de * de));\n";
  }
  // GLSL's clamp is undefined when the minimum exceeds the maximum, hence the inner max. Vertex
  // IDs 0 to 3 give corners (0,0), (1,0), (0,1) and (1,1); at size 8 the offsets are -4 or +4
  // pixels.
  s += "  size = clamp(size, uPointSize.y, max(uPointSize.y, uPointSize.z));\n"
       "  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));\n"
       "  vec2 offset = (corner - 0.5) * size;\n";
  return s;
}

std::string TexCoords(const FfpKey& key) {
  std::string s;
  for (int stage = 0; stage < kStageCount; ++stage) {
    const StageKey& st = key.stages[stage];
    // A zero colorOp marks a stage that BuildStages did not reach.
    if (st.colorOp == 0 || !st.hasTexture) continue;
    std::string value;
    if (key.spriteCoords) {
      // The variable corner exists only in PointSize's text, so spriteCoords must imply points.
      value = "corner";
    } else if (st.texCoordSet == 0xFF) {
      value = "vec2(0.0)";
    } else {
      value = "aTex" + Num(st.texCoordSet);
    }
    s += "  vTex" + Num(stage) + " = " + value + ";\n";
  }
  return s;
}

}  // namespace

std::string FfpVertexShaderSource(const FfpKey& key) {
  const std::string qualifier = key.flat ? "flat out" : "out";
  std::string s = kGlslVersionHeader;
  s += kVertexInputs;
  s += kGlslColourInputs;
  s += kVertexHeader;
  s += kGlslConventions;
  s += qualifier + " vec4 vDiffuse;\n" + qualifier + " vec4 vSpecular;\n";
  for (int stage = 0; stage < kStageCount; ++stage) s += "out vec2 vTex" + Num(stage) + ";\n";
  s += "void main() {\n";
  if (key.pretransformed) {
    s += "  vec4 clip = ScreenToGl(aPosition, uViewportOrigin);\n";
  } else {
    s += Transform(key);
  }
  if (key.points) s += PointSize(key);
  if (key.lighting) {
    s += Lighting(key);
  } else {
    s += key.hasDiffuse ? "  vDiffuse = aDiffuse;\n" : "  vDiffuse = vec4(1.0);\n";
    s += key.hasSpecular ? "  vSpecular = aSpecular;\n" : "  vSpecular = vec4(0.0);\n";
  }
  // Each output gets a value first, so the stages TexCoords skips are not left undefined.
  for (int stage = 0; stage < kStageCount; ++stage) s += "  vTex" + Num(stage) + " = vec2(0.0);\n";
  s += TexCoords(key);
  std::string position = key.pretransformed ? "clip" : "ClipToGl(clip)";
  // The offset is in pixels but is added before the division by w, so clip.w goes along with it.
  if (key.points) position += " + PixelOffsetToGl(offset, clip.w)";
  s += "  gl_Position = " + position + ";\n}\n";
  return s;
}

}  // namespace d3d8
