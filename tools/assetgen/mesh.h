// Triangle meshes built from code: positions in scene-file axes (z up, millimetres),
// texture coordinates and counter-clockwise faces (seen from outside, as 3D Studio
// writes them). Texture coordinates are stored as the program uses them: u from the
// picture's left edge, v from the picture's top edge.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec3 a);
Vec3 Normalized(Vec3 a);

struct Uv {
  float u = 0, v = 0;
};

// A part of a texture picture, as fractions (v from the top).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Texture coordinates of a vertex from its position and outward normal.
using UvMap = std::function<Uv(const Vec3& position, const Vec3& normal)>;

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Uv> uvs;
  std::vector<std::array<uint16_t, 3>> faces;

  uint16_t AddVertex(const Vec3& p, const Uv& uv);  // throws past 65535 vertices
  void AddTriangle(uint16_t a, uint16_t b, uint16_t c) { faces.push_back({a, b, c}); }
  void Append(const Mesh& other);
  Vec3 BoundsMin() const;
  Vec3 BoundsMax() const;
};

// Right-handed axes at an origin; z is the axis of lathes and tubes.
struct Frame {
  Vec3 origin;
  Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  Vec3 At(float a, float b, float c) const { return origin + x * a + y * b + z * c; }
};
Frame FrameAlong(Vec3 origin, Vec3 axis);  // z along axis, x and y any perpendicular pair

// Planar grid of nu x nv quads from `origin` spanning `u` and `v`; faces toward u x v.
void AddGrid(Mesh& mesh, Vec3 origin, Vec3 u, Vec3 v, int nu, int nv, const UvMap& uvMap);
// Box of the given half sizes about the frame's origin; each face a grid of cells
// of about `cell` millimetres.
void AddBox(Mesh& mesh, const Frame& frame, Vec3 half, float cell, const UvMap& uvMap);

// A profile point of a lathe: radius from the axis and height along it.
struct ProfilePoint {
  float r = 0, h = 0;
};
// Surface of revolution about the frame's z axis. The profile runs counter-clockwise
// in the (r, h) plane (outward normal on its right): bottom centre, out, up, in.
// With `smooth`, consecutive profile segments share vertices (soft shading).
void AddLathe(Mesh& mesh, const Frame& frame, const std::vector<ProfilePoint>& profile, int segments, bool smooth,
              const UvMap& uvMap);
// Capped cylinder from a to b.
void AddTube(Mesh& mesh, Vec3 a, Vec3 b, float radius, int segments, const UvMap& uvMap);

// Common texture mappings.
UvMap TiledProjection(float millimetresPerTile);  // picks the plane facing the normal
UvMap NormalSpot(UvRect rect);                     // a baked reflection: uv from the normal
UvMap TopDownPlanar(float cx, float cy, float size, UvRect rect = {});  // square of `size` mm

}  // namespace assetgen
