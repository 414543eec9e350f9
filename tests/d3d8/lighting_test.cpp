// Vertex lighting against the fixed-function formula computed here: a triangle in
// camera space facing the eye, drawn through an orthographic projection, probed at
// its centroid, where the colour is the mean of the three lit vertex colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/d3d8/device_fixture.h"

namespace d3d8_test {
namespace {

// Double precision keeps rounding in the reference formula far below one step of an 8-bit colour
// channel.
struct Vec3 {
  double x, y, z;
};
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The vector must not be zero, since there is no check before the division. The vertices sit at z
// = 20 and no row puts a light on one of them, so the inputs here always have a length.
Vec3 Normalised(Vec3 a) {
  const double length = std::sqrt(Dot(a, a));
  return {a.x / length, a.y / length, a.z / length};
}
Vec3 FromD3d(const D3DVECTOR& v) { return {v.x, v.y, v.z}; }

// The zero defaults matter: the test declares its running sum without an initialiser and adds to
// it.
struct Colour3 {
  double r = 0, g = 0, b = 0;
};

// Direct3D 8's lighting of one vertex (camera space = world space here): the
// returned colour is the diffuse result plus, when enabled, the specular result.
Colour3 LitVertex(Vec3 p, Vec3 n, const std::vector<D3DLIGHT8>& lights, const D3DMATERIAL8& m, D3DCOLOR ambient,
                  bool specularEnable) {
  const double ga[3] = {((ambient >> 16) & 0xFF) / 255.0, ((ambient >> 8) & 0xFF) / 255.0, (ambient & 0xFF) / 255.0};
  double amb[3] = {0, 0, 0}, dif[3] = {0, 0, 0}, spe[3] = {0, 0, 0};
  // In camera space the eye is the origin, so the direction to the viewer differs for each vertex.
  // A fixed view direction would move the specular highlight.
  const Vec3 v = Normalised(Vec3{0, 0, 0} - p);  // local viewer
  for (const D3DLIGHT8& l : lights) {
    const Vec3 toLight = FromD3d(l.Position) - p;
    const double d = std::sqrt(Dot(toLight, toLight));
    // This must come before anything is accumulated, so that a light out of range loses its
    // ambient part too. The vertices are over 21 units from the origin, so a light there with
    // range 5 is skipped for all three.
    if (d > l.Range) continue;
    const Vec3 dirL = Normalised(toLight);
    // For the light at (2, 3, 5) and the vertex (0, 8, 20), d * d = 254 and d is about 15.94. The
    // factor is 1 / (0.5 + 0.319 + 0.254), or about 0.93.
    double att = 1.0 / (l.Attenuation0 + l.Attenuation1 * d + l.Attenuation2 * d * d);
    if (l.Type == D3DLIGHT_SPOT) {
      // The cosine of the angle between the spot's axis and the ray from the light to the vertex.
      // The direction is normalised here, so its length has no effect on the expected colour.
      const double rho = Dot(Normalised(FromD3d(l.Direction)), Normalised(p - FromD3d(l.Position)));
      // Theta and Phi are full cone angles, while rho is measured from the axis, hence the halves.
      const double cosTheta = std::cos(l.Theta / 2.0), cosPhi = std::cos(l.Phi / 2.0);
      // With cones of 20 and 80 degrees the cosines are 0.985 and 0.766. The two lower vertices
      // have rho 0.941 and get (0.941 - 0.766) / (0.985 - 0.766), about 0.80; the top one has
      // 0.928 and gets about 0.74.
      att *= rho > cosTheta ? 1.0 : rho <= cosPhi ? 0.0 : std::pow((rho - cosPhi) / (cosTheta - cosPhi), l.Falloff);
    }
    const double la[3] = {l.Ambient.r, l.Ambient.g, l.Ambient.b};
    const double ld[3] = {l.Diffuse.r, l.Diffuse.g, l.Diffuse.b};
    const double ls[3] = {l.Specular.r, l.Specular.g, l.Specular.b};
    const double nDotL = Dot(n, dirL);
    const double nDotH = Dot(n, Normalised(dirL + v));
    for (int c = 0; c < 3; ++c) {
      // A light's ambient part does not depend on the normal, but it does fade with distance and
      // with the spot cone.
      amb[c] += att * la[c];
      // A vertex facing away from the light gets neither diffuse nor specular, even if the half
      // vector would still give a highlight.
      if (nDotL > 0) {
        dif[c] += att * ld[c] * nDotL;
        if (nDotH > 0) spe[c] += att * ls[c] * std::pow(nDotH, m.Power);
      }
    }
  }
  const double ca[3] = {m.Ambient.r, m.Ambient.g, m.Ambient.b};
  const double cd[3] = {m.Diffuse.r, m.Diffuse.g, m.Diffuse.b};
  const double cs[3] = {m.Specular.r, m.Specular.g, m.Specular.b};
  const double ce[3] = {m.Emissive.r, m.Emissive.g, m.Emissive.b};
  double out[3];
  for (int c = 0; c < 3; ++c) {
    // The diffuse sum and the specular term are clamped separately and then once more together, so
    // an overbright diffuse sum is cut to 1 before the highlight is added. For global ambient 0x40
    // alone, red is 0.05 + 0.6 * 64 / 255, about 0.2, which becomes 51.
    const double diffuse = std::clamp(ce[c] + ca[c] * (ga[c] + amb[c]) + cd[c] * dif[c], 0.0, 1.0);
    const double specular = specularEnable ? std::clamp(cs[c] * spe[c], 0.0, 1.0) : 0.0;
    out[c] = std::min(diffuse + specular, 1.0);
  }
  return {out[0], out[1], out[2]};
}

// Fields not set here, such as the cone angles and the direction, stay zero from the value
// initialisation.
D3DLIGHT8 PointLight(Vec3 position, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular, D3DCOLORVALUE ambient,
                     float a0, float a1, float a2, float range) {
  D3DLIGHT8 l{};
  l.Type = D3DLIGHT_POINT;
  l.Position = {static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(position.z)};
  l.Diffuse = diffuse;
  l.Specular = specular;
  l.Ambient = ambient;
  l.Attenuation0 = a0;
  l.Attenuation1 = a1;
  l.Attenuation2 = a2;
  l.Range = range;
  return l;
}

// The light sits at the eye and shines along +z through the triangle's centroid. Its distance
// attenuation is constantly 1, so only the cone changes the result between rows.
D3DLIGHT8 SpotLight(float theta, float phi) {
  D3DLIGHT8 l = PointLight({0, 0, 0}, {0.9f, 0.7f, 0.5f, 0}, {0, 0, 0, 0}, {0.1f, 0.1f, 0.1f, 0}, 1, 0, 0, 1000);
  l.Type = D3DLIGHT_SPOT;
  l.Direction = {0, 0, 2};  // not normalised on purpose
  l.Theta = theta;
  l.Phi = phi;
  l.Falloff = 1.0f;
  return l;
}

constexpr float kDegree = 3.14159265f / 180.0f;

// One row drives both sides: the same lights, ambient and specular flag go to the device and to
// LitVertex.
struct LightingRow {
  const char* name;
  std::vector<D3DLIGHT8> lights;
  D3DCOLOR ambient;
  bool specular;
};

// Diffuse, ambient and emissive differ from channel to channel, so swapped channels or mixed-up
// material terms change the expected colour.
D3DMATERIAL8 TestMaterial() {
  D3DMATERIAL8 m{};
  m.Diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
  m.Ambient = {0.6f, 0.8f, 1.0f, 1.0f};
  m.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
  m.Emissive = {0.05f, 0.0f, 0.1f, 0.0f};
  m.Power = 10.0f;
  return m;
}

// The fixture base already brings a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class D3d8Lighting : public DeviceTest, public ::testing::WithParamInterface<LightingRow> {};

TEST_P(D3d8Lighting, CentroidMatchesTheFormula) {
  const LightingRow& row = GetParam();
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  SetIdentityTransforms();
  // The corners land at (-0.6, -0.4), (0.6, -0.4) and (0, 0.8) with depth 0.2, inside the clip
  // volume. Without a perspective divide the colours interpolate linearly, which makes the
  // centroid their plain mean.
  const D3DMATRIX ortho = ScalingMatrix(0.1f, 0.1f, 0.01f);
  device_->SetTransform(D3DTS_PROJECTION, &ortho);
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device_->SetRenderState(D3DRS_AMBIENT, row.ambient);
  device_->SetRenderState(D3DRS_SPECULARENABLE, row.specular ? TRUE : FALSE);
  const D3DMATERIAL8 material = TestMaterial();
  device_->SetMaterial(&material);
  for (DWORD i = 0; i < row.lights.size(); ++i) {
    device_->SetLight(i, &row.lights[i]);
    device_->LightEnable(i, TRUE);
  }
  // The fields must stay in the order the vertex format lays down, because the device sees only
  // raw bytes, the format code and the stride.
  struct MeshVertex {  // D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1 (0x112)
    float x, y, z, nx, ny, nz, u, v;
  };
  const MeshVertex tri[3] = {{-6, -4, 20, 0, 0, -1, 0, 0}, {6, -4, 20, 0, 0, -1, 0, 0}, {0, 8, 20, 0, 0, -1, 0, 0}};
  DrawVertices(D3DPT_TRIANGLELIST, 1, tri, sizeof tri, 0x112, sizeof(MeshVertex));
  device_->EndScene();
  Colour3 sum;
  for (const MeshVertex& vertex : tri) {
    // The formula runs at the corners and not at the centroid, because the device lights vertices
    // and interpolates the colours. LitVertex does not normalise the normal, so it has to be
    // passed with unit length.
    const Colour3 c = LitVertex({vertex.x, vertex.y, vertex.z}, {0, 0, -1}, row.lights, material, row.ambient,
                                row.specular);
    sum.r += c.r / 3;
    sum.g += c.g / 3;
    sum.b += c.b / 3;
  }
  const Rgb expected{static_cast<int>(std::lround(sum.r * 255)), static_cast<int>(std::lround(sum.g * 255)),
                     static_cast<int>(std::lround(sum.b * 255))};
  // The centroid (0, 0) lands on the centre of pixel (64, 64).
  ExpectPixel(64, 64, expected, 2, row.name);
}

const D3DCOLORVALUE kWarm{0.8f, 0.6f, 0.4f, 0.0f};
const D3DCOLORVALUE kGrey{0.5f, 0.5f, 0.5f, 0.0f};
const D3DCOLORVALUE kDim{0.1f, 0.15f, 0.05f, 0.0f};
const D3DCOLORVALUE kNone{0.0f, 0.0f, 0.0f, 0.0f};

// The vertices lie about 20 and 22 degrees off the spot's axis. Half angles of 30 and 45 degrees
// put them in the hotspot, 10 and 40 between the cones, and 5 and 15 outside.
INSTANTIATE_TEST_SUITE_P(
    Rows, D3d8Lighting,
    ::testing::Values(
        LightingRow{"global ambient and emissive only", {}, 0xFF404040, false},
        LightingRow{"point light: ambient and diffuse", {PointLight({0, 0, 0}, kWarm, kNone, kDim, 1, 0, 0, 1000)},
                    0xFF202020, false},
        LightingRow{"point light: attenuation",
                    {PointLight({2, 3, 5}, kWarm, kNone, kDim, 0.5f, 0.02f, 0.001f, 1000)}, 0xFF202020, false},
        LightingRow{"point light: specular with local viewer",
                    {PointLight({3, 2, 0}, kWarm, kGrey, kDim, 1, 0, 0, 1000)}, 0xFF101010, true},
        LightingRow{"point light out of range adds nothing, not even ambient",
                    {PointLight({0, 0, 0}, kWarm, kGrey, kDim, 1, 0, 0, 5)}, 0xFF202020, true},
        LightingRow{"two point lights",
                    {PointLight({-8, 0, 5}, kWarm, kGrey, kDim, 1, 0.01f, 0, 1000),
                     PointLight({8, 4, 2}, kGrey, kWarm, kDim, 1, 0, 0.0005f, 1000)},
                    0xFF000000, true},
        LightingRow{"spot light: inside the hotspot", {SpotLight(60 * kDegree, 90 * kDegree)}, 0xFF101010, false},
        LightingRow{"spot light: between hotspot and falloff", {SpotLight(20 * kDegree, 80 * kDegree)}, 0xFF101010,
                    false},
        LightingRow{"spot light: outside the falloff", {SpotLight(10 * kDegree, 30 * kDegree)}, 0xFF101010, false}),
    RowName<LightingRow>);

}  // namespace
}  // namespace d3d8_test
