/*
 * Builds indexed triangle meshes for grids, boxes, lathes and tubes, and supplies the functions
 * that give their vertices texture coordinates. Each shape builder appends to the mesh it is
 * given: it notes the current vertex count, adds its own vertices through AddVertex, then adds
 * faces whose indices start at that count. Boxes are made of grids and tubes are lathes, so
 * winding is decided in AddGrid and AddLathe. Normals are not stored; they are worked out only to
 * be passed to the UvMap.
 */
#include "tools/assetgen/mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

// A zero vector comes back unchanged instead of being divided by its zero length.
Vec3 Normalized(Vec3 a) {
  const float len = Length(a);
  return len > 0 ? a * (1.0f / len) : a;
}

uint16_t Mesh::AddVertex(const Vec3& p, const Uv& uv) {
  // Checked before the push, so the highest index handed out is 65534.
  if (positions.size() >= 65535) throw std::runtime_error("mesh exceeds 65535 vertices");
  positions.push_back(p);
  uvs.push_back(uv);
  return static_cast<uint16_t>(positions.size() - 1);
}

void Mesh::Append(const Mesh& other) {
  const auto base = static_cast<uint16_t>(positions.size());
  // Checked before anything is inserted, so a mesh that would grow too large throws and keeps its
  // old contents.
  if (positions.size() + other.positions.size() > 65535) throw std::runtime_error("mesh exceeds 65535 vertices");
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  // Indices in the other mesh count from its own first vertex: with 100 vertices already here,
  // face 0, 1, 2 becomes 100, 101, 102.
  for (const auto& f : other.faces)
    faces.push_back({static_cast<uint16_t>(f[0] + base), static_cast<uint16_t>(f[1] + base),
                     static_cast<uint16_t>(f[2] + base)});
}

Vec3 Mesh::BoundsMin() const {
  // With no vertices these start values are returned as they are, leaving the minimum above the
  // maximum.
  Vec3 m{1e30f, 1e30f, 1e30f};
  for (const Vec3& p : positions) m = {std::min(m.x, p.x), std::min(m.y, p.y), std::min(m.z, p.z)};
  return m;
}

Vec3 Mesh::BoundsMax() const {
  Vec3 m{-1e30f, -1e30f, -1e30f};
  for (const Vec3& p : positions) m = {std::max(m.x, p.x), std::max(m.y, p.y), std::max(m.z, p.z)};
  return m;
}

Frame FrameAlong(Vec3 origin, Vec3 axis) {
  Frame f;
  f.origin = origin;
  f.z = Normalized(axis);
  // The helper must not run nearly parallel to z, or the cross product would shrink towards zero.
  // For axis (0, 0, 5) the x axis is taken as helper, giving x = (0, -1, 0) and y = (1, 0, 0).
  const Vec3 helper = std::fabs(f.z.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  f.x = Normalized(Cross(helper, f.z));
  f.y = Cross(f.z, f.x);
  return f;
}

// Both nu and nv must be at least 1, as they are divisors. Vertices are not shared with earlier
// grids, so adjoining faces can have different texture coordinates along a common edge.
void AddGrid(Mesh& mesh, Vec3 origin, Vec3 u, Vec3 v, int nu, int nv, const UvMap& uvMap) {
  const Vec3 normal = Normalized(Cross(u, v));
  const auto first = static_cast<uint16_t>(mesh.positions.size());
  for (int j = 0; j <= nv; ++j) {
    for (int i = 0; i <= nu; ++i) {
      const Vec3 p = origin + u * (static_cast<float>(i) / static_cast<float>(nu)) +
                     v * (static_cast<float>(j) / static_cast<float>(nv));
      mesh.AddVertex(p, uvMap(p, normal));
    }
  }
  const int row = nu + 1;
  for (int j = 0; j < nv; ++j) {
    for (int i = 0; i < nu; ++i) {
      // Corners run a, b, c, d around the quad, counter-clockwise seen from the side u x v points
      // to. With nu = 2 a row holds 3 vertices, so the first quad is 0, 1, 4, 3.
      const auto a = static_cast<uint16_t>(first + j * row + i);
      const auto b = static_cast<uint16_t>(a + 1);
      const auto c = static_cast<uint16_t>(a + row + 1);
      const auto d = static_cast<uint16_t>(a + row);
      mesh.AddTriangle(a, b, c);
      mesh.AddTriangle(a, c, d);
    }
  }
}

void AddBox(Mesh& mesh, const Frame& f, Vec3 half, float cell, const UvMap& uvMap) {
  // Rounds up and gives at least one cell: a 25 mm edge with 10 mm cells gets 3.
  const auto cells = [cell](float length) { return std::max(1, static_cast<int>(std::ceil(length / cell))); };
  const Vec3 ex = f.x * (2 * half.x), ey = f.y * (2 * half.y), ez = f.z * (2 * half.z);
  const Vec3 c000 = f.At(-half.x, -half.y, -half.z);
  const Vec3 c111 = f.At(half.x, half.y, half.z);
  const int nx = cells(2 * half.x), ny = cells(2 * half.y), nz = cells(2 * half.z);
  // The order of the two spans sets the side a face is seen from: ey x ex points down, while ex x
  // ey on the next line points up. Swapping a pair, or negating one span alone, turns that face
  // inside out.
  AddGrid(mesh, c000, ey, ex, ny, nx, uvMap);                        // bottom (-z)
  AddGrid(mesh, c111 - ey - ex, ex, ey, nx, ny, uvMap);              // top (+z)
  AddGrid(mesh, c000, ex, ez, nx, nz, uvMap);                        // front (-y)
  AddGrid(mesh, c111 - ez, ex * -1.0f, ez, nx, nz, uvMap);           // back (+y)
  AddGrid(mesh, c000 + ey, ey * -1.0f, ez, ny, nz, uvMap);           // left (-x)
  AddGrid(mesh, c000 + ex, ey, ez, ny, nz, uvMap);                   // right (+x)
}

void AddLathe(Mesh& mesh, const Frame& f, const std::vector<ProfilePoint>& profile, int segments, bool smooth,
              const UvMap& uvMap) {
  const auto radial = [&](int j) {
    const float a = 6.2831853f * static_cast<float>(j) / static_cast<float>(segments);
    return f.x * std::cos(a) + f.y * std::sin(a);
  };
  // The profile direction (dr, dh) turned a quarter to its right: a rising wall points outward
  // along the radius, and a bottom running outward points down.
  const auto segmentNormal = [&](size_t i, int j) {
    const float dr = profile[i + 1].r - profile[i].r, dh = profile[i + 1].h - profile[i].h;
    return Normalized(radial(j) * dh + f.z * (-dr));
  };
  // One ring of vertices at profile point `point`, shaded like the given segments.
  const auto addRing = [&](size_t point, size_t segA, size_t segB) {
    const auto first = static_cast<uint16_t>(mesh.positions.size());
    for (int j = 0; j < segments; ++j) {
      const Vec3 n = Normalized(segmentNormal(segA, j) + segmentNormal(segB, j));
      const Vec3 p = f.origin + radial(j) * profile[point].r + f.z * profile[point].h;
      mesh.AddVertex(p, uvMap(p, n));
    }
    return first;
  };
  // At a radius of exactly 0 the whole ring lies on one point, so one triangle of each quad would
  // have no area and is left out. The modulo joins the last vertex back to the first.
  const auto connect = [&](uint16_t a, uint16_t b, size_t segment) {
    const bool aPoint = profile[segment].r == 0.0f, bPoint = profile[segment + 1].r == 0.0f;
    for (int j = 0; j < segments; ++j) {
      const int k = (j + 1) % segments;
      const auto a0 = static_cast<uint16_t>(a + j), a1 = static_cast<uint16_t>(a + k);
      const auto b0 = static_cast<uint16_t>(b + j), b1 = static_cast<uint16_t>(b + k);
      if (!aPoint) mesh.AddTriangle(a0, a1, b1);
      if (!bPoint) mesh.AddTriangle(a0, b1, b0);
    }
  };
  // A smooth profile needs at least two points, because the end rings refer to segment last - 1.
  const size_t last = profile.size() - 1;
  if (smooth) {
    std::vector<uint16_t> rings;
    // Inner rings average the normals of the segments on both sides; the two end rings have one
    // neighbour and use it twice.
    for (size_t i = 0; i <= last; ++i) rings.push_back(addRing(i, i == 0 ? 0 : i - 1, i == last ? last - 1 : i));
    for (size_t i = 0; i < last; ++i) connect(rings[i], rings[i + 1], i);
  } else {
    // Each segment gets two rings of its own, which keeps the edges hard. The two addRing calls
    // may run in either order, since each returns the start of the ring it added.
    for (size_t i = 0; i < last; ++i) connect(addRing(i, i, i), addRing(i + 1, i, i), i);
  }
}

void AddTube(Mesh& mesh, Vec3 a, Vec3 b, float radius, int segments, const UvMap& uvMap) {
  const float length = Length(b - a);
  // Flat shading keeps the caps distinct from the wall. With 12 segments this makes 6 rings, 72
  // vertices and 48 triangles.
  AddLathe(mesh, FrameAlong(a, b - a), {{0, 0}, {radius, 0}, {radius, length}, {0, length}}, segments, false, uvMap);
}

UvMap TiledProjection(float millimetresPerTile) {
  return [millimetresPerTile](const Vec3& p, const Vec3& n) {
    const float k = 1.0f / millimetresPerTile;
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Ties go to z first, then y. At 50 mm per tile, the upward-facing point x = 100, y = 25 gets
    // u = 2, v = -0.5, so the texture has to repeat.
    if (az >= ax && az >= ay) return Uv{p.x * k, -p.y * k};
    if (ay >= ax) return Uv{p.x * k, -p.z * k};
    return Uv{p.y * k, -p.z * k};
  };
}

UvMap NormalSpot(UvRect rect) {
  return [rect](const Vec3&, const Vec3& n) {
    // The factor 0.45 keeps unit normals inside the rectangle: s stays within 0.05 to 0.95, and a
    // normal straight up gives s = 0.5, t = 0.14.
    const float s = 0.5f + 0.45f * n.x;
    const float t = 0.5f - 0.45f * (n.z * 0.8f + n.y * 0.2f);
    return Uv{rect.u0 + (rect.u1 - rect.u0) * s, rect.v0 + (rect.v1 - rect.v0) * t};
  };
}

UvMap TopDownPlanar(float cx, float cy, float size, UvRect rect) {
  return [=](const Vec3& p, const Vec3&) {
    // Nothing is clamped, so points outside the square land outside the rectangle. With size 100
    // about the origin, x = 50, y = 50 gives s = 1, t = 0, the top right corner.
    const float s = (p.x - cx) / size + 0.5f;
    const float t = 0.5f - (p.y - cy) / size;
    return Uv{rect.u0 + (rect.u1 - rect.u0) * s, rect.v0 + (rect.v1 - rect.v0) * t};
  };
}

}  // namespace assetgen
