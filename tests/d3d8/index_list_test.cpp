// The index lists of the GL ES draw path: a draw's primitives as a list with the
// flat-shading vertex last, and wireframe edges with the cull mode applied. Pure
// functions, so the desktop build holds them too.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/d3d8/primitive_indices.h"
#include "platform/d3d8/wireframe_lines.h"

namespace d3d8_test {
namespace {

using d3d8::ClipPoint;
using d3d8::DrawVertices;

struct ListCase {
  const char* name;
  D3DPRIMITIVETYPE type;
  UINT primitives;
  DrawVertices vertices;
  std::vector<uint32_t> expected;
};

const uint16_t kIndices[6] = {7, 3, 5, 9, 8, 6};

TEST(D3d8IndexList, EachPrimitiveKeepsItsWindingWithItsFlatVertexLast) {
  const ListCase cases[] = {
      {"points as they are", D3DPT_POINTLIST, 3, {nullptr, 4}, {4, 5, 6}},
      {"lines reversed", D3DPT_LINELIST, 2, {nullptr, 0}, {1, 0, 3, 2}},
      {"a line strip's lines, each reversed", D3DPT_LINESTRIP, 2, {nullptr, 0}, {1, 0, 2, 1}},
      {"list triangles turned, from the draw's first vertex", D3DPT_TRIANGLELIST, 2, {nullptr, 10},
       {11, 12, 10, 14, 15, 13}},
      {"strip: even (i, i+1, i+2) and odd (i+1, i, i+2), vertex i last", D3DPT_TRIANGLESTRIP, 3, {nullptr, 0},
       {1, 2, 0, 3, 2, 1, 3, 4, 2}},
      {"fan: (0, i+1, i+2), vertex i+1 last", D3DPT_TRIANGLEFAN, 2, {nullptr, 0}, {2, 0, 1, 3, 0, 2}},
      {"indexed, the base vertex added", D3DPT_TRIANGLELIST, 2, {kIndices, 100}, {103, 105, 107, 108, 106, 109}},
      {"indexed strip", D3DPT_TRIANGLESTRIP, 2, {kIndices, 0}, {3, 5, 7, 9, 5, 3}},
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(d3d8::FlatLastIndices(c.type, c.primitives, c.vertices), c.expected) << c.name;
  }
  EXPECT_TRUE(d3d8::FlatLastIndices(static_cast<D3DPRIMITIVETYPE>(9), 2, {}).empty()) << "no such type";
}

// Clip positions (y up, w 1) of a triangle that runs clockwise on the screen, and of
// its mirror image.
const ClipPoint kClockwise[3] = {{0, 0, 1}, {1, 0, 1}, {0, -1, 1}};
const ClipPoint kCounterClockwise[3] = {{0, 0, 1}, {0, -1, 1}, {1, 0, 1}};

TEST(D3d8IndexList, CullKeepsTheTrianglesDirect3DDraws) {
  struct Case {
    const char* name;
    DWORD cull;
    const ClipPoint* triangle;
    bool kept;
  };
  const ClipPoint flat[3] = {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}};
  // The clockwise triangle with its points in front of the eye at other depths: the
  // same points on the screen.
  const ClipPoint deeper[3] = {{0, 0, 2}, {3, 0, 3}, {0, -0.5f, 0.5f}};
  const Case cases[] = {
      {"no culling keeps clockwise", D3DCULL_NONE, kClockwise, true},
      {"no culling keeps counter-clockwise", D3DCULL_NONE, kCounterClockwise, true},
      {"CW removes clockwise", D3DCULL_CW, kClockwise, false},
      {"CW keeps counter-clockwise", D3DCULL_CW, kCounterClockwise, true},
      {"CCW keeps clockwise", D3DCULL_CCW, kClockwise, true},
      {"CCW removes counter-clockwise", D3DCULL_CCW, kCounterClockwise, false},
      {"perspective keeps the screen's winding", D3DCULL_CCW, deeper, true},
      {"perspective keeps the screen's winding, other cull", D3DCULL_CW, deeper, false},
      {"no area, culled either way (CW)", D3DCULL_CW, flat, false},
      {"no area, culled either way (CCW)", D3DCULL_CCW, flat, false},
      {"no area, not culled", D3DCULL_NONE, flat, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d3d8::TriangleSurvivesCull(c.cull, c.triangle[0], c.triangle[1], c.triangle[2]), c.kept) << c.name;
  }
}

TEST(D3d8IndexList, WireframeDrawsTheEdgesOfTheKeptTrianglesInWindingOrder) {
  // Vertices 0..2 run clockwise on the screen, 3..5 counter-clockwise.
  const std::vector<ClipPoint> positions{kClockwise[0],        kClockwise[1],        kClockwise[2],
                                         kCounterClockwise[0], kCounterClockwise[1], kCounterClockwise[2]};
  const auto at = [&](uint32_t v) { return positions.at(v); };
  const std::vector<uint32_t> triangles{0, 1, 2, 3, 4, 5};
  EXPECT_EQ(d3d8::WireframeLines(triangles, D3DCULL_CCW, at), (std::vector<uint32_t>{0, 1, 1, 2, 2, 0}));
  EXPECT_EQ(d3d8::WireframeLines(triangles, D3DCULL_CW, at), (std::vector<uint32_t>{3, 4, 4, 5, 5, 3}));
  EXPECT_EQ(d3d8::WireframeLines(triangles, D3DCULL_NONE, at).size(), 12u);
}

}  // namespace
}  // namespace d3d8_test
