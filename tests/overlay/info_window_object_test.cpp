// The blended copy of the info window's object: positions enlarged 35 times, the
// blend weight that puts world matrix 0's vertices on a sphere of radius 70, and the
// copy read from the object's own vertex buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "overlay/info_window_object.h"
#include "scene3ds/scene.h"
#include "tests/d3d8/device_fixture.h"

namespace {

struct WeightCase {
  MeshVertex vertex;
  float x, y, z;
  float weight;
};

const WeightCase kWeightCases[] = {
    {{2, 0, 0, 1, 0, 0, 0.25f, 0.75f}, 70, 0, 0, 1.0f},            // on the sphere already
    {{0, 0, 4, 0, 0, 1, 1, 0}, 0, 0, 140, 0.5f},                     // twice as far out
    {{0, -1, 0, 0, -1, 0, 0, 1}, 0, -35, 0, 2.0f},                   // half as far: pushed out
    {{1, 1, 1, 0.57735f, 0.57735f, 0.57735f, 0.5f, 0.5f}, 35, 35, 35, 70.0f / std::sqrt(3.0f * 35.0f * 35.0f)},
    {{0, 0, 0, 0, 1, 0, 0.5f, 0.5f}, 0, 0, 0, 1.0f},                 // the centre stays the centre
};

class OverlayInfoWindowObject : public ::testing::TestWithParam<WeightCase> {};

TEST_P(OverlayInfoWindowObject, PositionTimes35AndWeight70OverItsLength) {
  const WeightCase& c = GetParam();
  const BlendedVertex b = BlendVertex(c.vertex);
  EXPECT_EQ(b.x, c.x);
  EXPECT_EQ(b.y, c.y);
  EXPECT_EQ(b.z, c.z);
  EXPECT_FLOAT_EQ(b.weight, c.weight);
  EXPECT_TRUE(std::isfinite(b.weight));
  EXPECT_EQ(b.nx, c.vertex.nx);
  EXPECT_EQ(b.ny, c.vertex.ny);
  EXPECT_EQ(b.nz, c.vertex.nz);
  EXPECT_EQ(b.u, c.vertex.u);
  EXPECT_EQ(b.v, c.vertex.v);
  // With both matrices the identity scaled by s for world 1, the vertex ends at
  // 70 + s · (|q| − 70) from the centre.
  const float length = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
  for (float s : {0.0f, 1.0f, 2.0f}) {
    const float blended = b.weight * length + (1.0f - b.weight) * s * length;
    EXPECT_NEAR(blended, length == 0.0f ? 0.0f : 70.0f + s * (length - 70.0f), 1e-3) << "s " << s;
  }
}

INSTANTIATE_TEST_SUITE_P(Vertices, OverlayInfoWindowObject, ::testing::ValuesIn(kWeightCases),
                         d3d8_test::RowName<WeightCase>);

class OverlayInfoWindowObjectBuffer : public d3d8_test::DeviceTest {
 protected:
  IDirect3DVertexBuffer8* MeshBuffer(const std::vector<MeshVertex>& vertices) {
    return MakeVertexBuffer(vertices.data(), static_cast<UINT>(vertices.size() * sizeof(MeshVertex)), 0x112);
  }
};

TEST_F(OverlayInfoWindowObjectBuffer, CopiesEveryVertexOfTheObjectsBuffer) {
  const std::vector<MeshVertex> vertices = {{2, 0, 0, 1, 0, 0, 0, 0}, {0, 4, 0, 0, 1, 0, 1, 1}};
  MeshObject object;
  object.vertexCount = 2;
  object.vertexBuffer = MeshBuffer(vertices);
  IDirect3DVertexBuffer8* blended = BuildBlendedObject(*device_, object);
  ASSERT_NE(blended, nullptr);
  BYTE* bytes = nullptr;
  ASSERT_EQ(blended->Lock(0, 0, &bytes, 0), D3D_OK);
  BlendedVertex copy[2];
  std::memcpy(copy, bytes, sizeof copy);
  blended->Unlock();
  EXPECT_EQ(copy[0].x, 70.0f);
  EXPECT_EQ(copy[0].weight, 1.0f);
  EXPECT_EQ(copy[1].y, 140.0f);
  EXPECT_EQ(copy[1].weight, 0.5f);
  EXPECT_EQ(copy[1].u, 1.0f);
}

TEST_F(OverlayInfoWindowObjectBuffer, NoCopyOfAnObjectWithoutVerticesOrWithAShortBuffer) {
  MeshObject none;
  EXPECT_EQ(BuildBlendedObject(*device_, none), nullptr);
  MeshObject shortBuffer;
  shortBuffer.vertexCount = 3;  // the buffer holds two
  shortBuffer.vertexBuffer = MeshBuffer({{1, 0, 0, 1, 0, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 0}});
  EXPECT_EQ(BuildBlendedObject(*device_, shortBuffer), nullptr);
}

}  // namespace
