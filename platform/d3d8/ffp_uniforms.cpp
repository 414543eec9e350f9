/*
 * Turns Direct3D state into the uniform values of the fixed-function shaders and uploads them.
 * FfpUniformData keeps the derived matrices and camera-space lights and recomputes them when the
 * version number of their group changes. LookUpUniforms and UsedUniformGroups record what a linked
 * program reads, and UploadUniformGroup then sends one group at a time. The uploads go to
 * whichever program is current, so the caller must make the right one current first. A location of
 * -1 means the program doesn't use that uniform, and its upload is skipped.
 */
#include "platform/d3d8/ffp_uniforms.h"

#include <cmath>

#include "platform/d3d8/conventions.h"
#include "platform/d3d8/ffp_key.h"

namespace d3d8 {
namespace {

std::array<float, 4> Rgba(const D3DCOLORVALUE& c) { return {c.r, c.g, c.b, c.a}; }

// Direct3D multiplies a row vector by the matrix, so the translation sits in the fourth row and is
// added here as if w were 1.
std::array<float, 3> TransformPoint(const D3DVECTOR& v, const D3DMATRIX& m) {
  return {v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42,
          v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43};
}

// Translation is left out because a direction has no position. The result is normalised, since the
// view matrix may scale and the shader expects unit length; a zero vector stays zero.
std::array<float, 3> TransformDirection(const D3DVECTOR& v, const D3DMATRIX& m) {
  std::array<float, 3> d{v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                         v.x * m._13 + v.y * m._23 + v.z * m._33};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (length > 0.0f) {
    for (float& c : d) c /= length;
  }
  return d;
}

void FillLight(DerivedLights& out, int i, const D3DLIGHT8& light, const D3DMATRIX& view) {
  out.diffuse[i] = Rgba(light.Diffuse);
  out.specular[i] = Rgba(light.Specular);
  out.ambient[i] = Rgba(light.Ambient);
  out.attenuation[i] = {light.Attenuation0, light.Attenuation1, light.Attenuation2, light.Range};
  // Lights are moved into camera space here, once per change, because the shader does its lighting
  // there for each vertex.
  out.position[i] = TransformPoint(light.Position, view);
  out.direction[i] = TransformDirection(light.Direction, view);
  // The shader compares cosines, so the full cone angles are halved and converted here. A Theta of
  // 60 degrees becomes cos(30) = 0.866.
  out.spot[i] = {std::cos(light.Theta * 0.5f), std::cos(light.Phi * 0.5f), light.Falloff};
}

void Upload4(GLint location, const std::array<float, 4>& v) {
  if (location >= 0) glUniform4fv(location, 1, v.data());
}

void UploadColor(GLint location, const D3DCOLORVALUE& c) { Upload4(location, Rgba(c)); }

void UploadMatrix(GLint location, const D3DMATRIX& m) {
  // The rows are sent untransposed and GL reads them as columns. That transposes the matrix, so
  // the shader's M * v gives the same result as Direct3D's v * M.
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]);  // conventions.h, 1
}

void UploadMatrix3(GLint location, const std::array<float, 9>& m) {
  if (location >= 0) glUniformMatrix3fv(location, 1, GL_FALSE, m.data());
}

void UploadTransforms(const FfpUniformLocations& u, const StateTable& state, FfpUniformData& data) {
  const DerivedTransforms& t = data.Transforms(state);
  UploadMatrix(u.worldView0, t.worldView0);
  UploadMatrix(u.worldView1, t.worldView1);
  UploadMatrix(u.projection, state.projection);
  UploadMatrix3(u.normal0, t.normal0);
  UploadMatrix3(u.normal1, t.normal1);
}

void UploadLights(const FfpUniformLocations& u, const StateTable& state, FfpUniformData& data) {
  const DerivedLights& l = data.Lights(state);
  // With no active lights the generated shader has no light code, so old values left in the arrays
  // are not read.
  if (l.count == 0) return;
  auto upload4 = [&](GLint location, const auto& values) {
    // One call sends the first l.count elements, which relies on the per-light arrays lying back
    // to back in memory.
    if (location >= 0) glUniform4fv(location, l.count, values[0].data());
  };
  auto upload3 = [&](GLint location, const auto& values) {
    if (location >= 0) glUniform3fv(location, l.count, values[0].data());
  };
  upload4(u.lightDiffuse, l.diffuse);
  upload4(u.lightSpecular, l.specular);
  upload4(u.lightAmbient, l.ambient);
  upload4(u.lightAttenuation, l.attenuation);
  upload3(u.lightPosition, l.position);
  upload3(u.lightDirection, l.direction);
  upload3(u.lightSpot, l.spot);
}

void UploadMaterial(const FfpUniformLocations& u, const StateTable& state) {
  const D3DMATERIAL8& m = state.material;
  UploadColor(u.materialDiffuse, m.Diffuse);
  UploadColor(u.materialAmbient, m.Ambient);
  UploadColor(u.materialSpecular, m.Specular);
  UploadColor(u.materialEmissive, m.Emissive);
  if (u.materialPower >= 0) glUniform1f(u.materialPower, m.Power);
  // The global ambient is a render state but travels with the material, so changing D3DRS_AMBIENT
  // has to count as a change of kUniformMaterial.
  Upload4(u.globalAmbient, ColorToRgba(state.render[D3DRS_AMBIENT]));
}

void UploadViewport(const FfpUniformLocations& u, const StateTable& state) {
  const D3DVIEWPORT8& vp = state.viewport;
  Upload4(u.screenScale, ScreenScaleFor(static_cast<float>(vp.Width), static_cast<float>(vp.Height)));
  if (u.viewportOrigin >= 0) glUniform2f(u.viewportOrigin, static_cast<float>(vp.X), static_cast<float>(vp.Y));
}

void UploadPoint(const FfpUniformLocations& u, const StateTable& state, float maxPointSize) {
  const auto& rs = state.render;
  // Float render states are stored as DWORD bit patterns, hence FloatFromBits. The upper limit is
  // the smaller of the state's maximum and maxPointSize: 64 against 32 gives 32. If that falls
  // below the minimum, the shader's inner max lets the minimum win.
  const float upper = std::fmin(FloatFromBits(rs[D3DRS_POINTSIZE_MAX]), maxPointSize);
  // The viewport height is part of this group, so a new viewport must refresh the point uniforms
  // too.
  Upload4(u.pointSize, {FloatFromBits(rs[D3DRS_POINTSIZE]), FloatFromBits(rs[D3DRS_POINTSIZE_MIN]), upper,
                        static_cast<float>(state.viewport.Height)});
  if (u.pointScale >= 0) {
    glUniform3f(u.pointScale, FloatFromBits(rs[D3DRS_POINTSCALE_A]), FloatFromBits(rs[D3DRS_POINTSCALE_B]),
                FloatFromBits(rs[D3DRS_POINTSCALE_C]));
  }
}

}  // namespace

// With row vectors the product applies a first and then b, so Multiply(world, view) takes a vertex
// from model space to camera space.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX out{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
    }
  }
  return out;
}

std::array<float, 9> NormalMatrix(const D3DMATRIX& m) {
  // Inverse transpose of the upper 3 × 3: the cofactor matrix divided by the
  // determinant. A singular matrix gives zero normals.
  const float a = m._11, b = m._12, c = m._13, d = m._21, e = m._22, f = m._23, g = m._31, h = m._32, i = m._33;
  // For a matrix that scales x by 2, the cofactors on the diagonal are 1, 2, 2 and the determinant
  // is 2, which gives 0.5, 1, 1. Normals shrink along the stretched axis and so stay perpendicular
  // to the surface.
  const std::array<float, 9> cofactor{e * i - f * h, f * g - d * i, d * h - e * g,
                                      c * h - b * i, a * i - c * g, b * g - a * h,
                                      b * f - c * e, c * d - a * f, a * e - b * d};
  const float det = a * cofactor[0] + b * cofactor[1] + c * cofactor[2];
  std::array<float, 9> out{};
  // Returning zeros avoids a division by zero; the shader's normalisation leaves such a normal at
  // zero.
  if (det == 0.0f) return out;
  for (int k = 0; k < 9; ++k) out[k] = cofactor[k] / det;
  return out;
}

const DerivedTransforms& FfpUniformData::Transforms(const StateTable& state) {
  // Matrices are recomputed only when the version differs, so any change to world, world1 or view
  // must alter versions[kUniformTransforms]. The returned reference is to a member that the next
  // refresh overwrites.
  if (transformsVersion_ != state.versions[kUniformTransforms]) {
    transformsVersion_ = state.versions[kUniformTransforms];
    transforms_.worldView0 = Multiply(state.world, state.view);
    transforms_.worldView1 = Multiply(state.world1, state.view);
    transforms_.normal0 = NormalMatrix(transforms_.worldView0);
    transforms_.normal1 = NormalMatrix(transforms_.worldView1);
  }
  return transforms_;
}

const DerivedLights& FfpUniformData::Lights(const StateTable& state) {
  // Positions and directions depend on the view matrix, so a camera change must alter this version
  // as well as a change to a light. Otherwise the lights would stay in the old camera space.
  if (lightsVersion_ != state.versions[kUniformLights]) {
    lightsVersion_ = state.versions[kUniformLights];
    const LightSlot* active[kMaxActiveLights];
    // The same selection fills the key's lightTypes, so element i here matches the code generated
    // for light i.
    lights_.count = CollectActiveLights(state, active);
    for (int i = 0; i < lights_.count; ++i) FillLight(lights_, i, active[i]->light, state.view);
  }
  return lights_;
}

FfpUniformLocations LookUpUniforms(GLuint program) {
  FfpUniformLocations u;
  // GL returns -1 for a name the linked program doesn't use, even if the source declares it.
  auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
  u.worldView0 = at("uWorldView0");
  u.worldView1 = at("uWorldView1");
  u.projection = at("uProjection");
  u.normal0 = at("uNormal0");
  u.normal1 = at("uNormal1");
  u.lightDiffuse = at("uLightDiffuse");
  u.lightSpecular = at("uLightSpecular");
  u.lightAmbient = at("uLightAmbient");
  u.lightPosition = at("uLightPosition");
  u.lightDirection = at("uLightDirection");
  u.lightAttenuation = at("uLightAttenuation");
  u.lightSpot = at("uLightSpot");
  u.materialDiffuse = at("uMaterialDiffuse");
  u.materialAmbient = at("uMaterialAmbient");
  u.materialSpecular = at("uMaterialSpecular");
  u.materialEmissive = at("uMaterialEmissive");
  u.materialPower = at("uMaterialPower");
  u.globalAmbient = at("uGlobalAmbient");
  u.textureFactor = at("uTextureFactor");
  u.alphaReference = at("uAlphaReference");
  u.sharedDiffuse = at("uSharedDiffuse");
  u.screenScale = at("uScreenScale");
  u.viewportOrigin = at("uViewportOrigin");
  u.pointSize = at("uPointSize");
  u.pointScale = at("uPointScale");
  return u;
}

// Builds a mask with bit 1u << group set for each group the program reads, so the others need no
// upload. Locations missing from the tests, such as normal1 and lightSpot, appear in the vertex
// source only beside a tested one: uNormal1 with uWorldView1, uLightSpot with uLightPosition.
uint32_t UsedUniformGroups(const FfpUniformLocations& u) {
  uint32_t used = 0;
  auto use = [&used](bool any, UniformGroup group) {
    if (any) used |= 1u << group;
  };
  use(u.worldView0 >= 0 || u.worldView1 >= 0 || u.projection >= 0 || u.normal0 >= 0, kUniformTransforms);
  use(u.lightDiffuse >= 0 || u.lightAmbient >= 0 || u.lightPosition >= 0 || u.lightDirection >= 0,
      kUniformLights);
  use(u.materialDiffuse >= 0 || u.materialAmbient >= 0 || u.materialSpecular >= 0 ||
          u.materialEmissive >= 0 || u.globalAmbient >= 0,
      kUniformMaterial);
  use(u.textureFactor >= 0 || u.alphaReference >= 0, kUniformPixel);
  use(u.screenScale >= 0 || u.viewportOrigin >= 0, kUniformViewport);
  use(u.pointSize >= 0 || u.pointScale >= 0, kUniformPoint);
  return used;
}

// This colour comes as an argument instead of from the state table, so it lies outside the
// versioned groups.
void UploadSharedDiffuse(const FfpUniformLocations& u, D3DCOLOR colour) {
  Upload4(u.sharedDiffuse, ColorToRgba(colour));
}

void UploadUniformGroup(UniformGroup group, const FfpUniformLocations& u, const StateTable& state,
                        FfpUniformData& data, float maxPointSize) {
  switch (group) {
    case kUniformTransforms: UploadTransforms(u, state, data); break;
    case kUniformLights: UploadLights(u, state, data); break;
    case kUniformMaterial: UploadMaterial(u, state); break;
    case kUniformPixel:
      Upload4(u.textureFactor, ColorToRgba(state.render[D3DRS_TEXTUREFACTOR]));
      if (u.alphaReference >= 0) {
        // Only the low eight bits count, and the value is sent on a scale of 0 to 255, not 0 to 1:
        // 128 is uploaded as 128.0.
        glUniform1f(u.alphaReference, static_cast<float>(state.render[D3DRS_ALPHAREF] & 0xFFu));
      }
      break;
    case kUniformViewport: UploadViewport(u, state); break;
    case kUniformPoint: UploadPoint(u, state, maxPointSize); break;
    default: break;
  }
}

}  // namespace d3d8
