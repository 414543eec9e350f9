// BuildScene: materials and their maps, vertex normals and buffers, device
// materials, static meshes, hierarchy depths, lights at frame 0 and flares.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <random>

#include "core/vertex_formats.h"
#include "engine/mesh_geometry.h"
#include "engine/scene_engine.h"
#include "platform/d3d8/call_trace.h"
#include "tests/engine/scene_fixture.h"

namespace enginetest {
namespace {

// Each test puts materials, meshes, lights or cameras into a fresh scene_, runs BuildScene and
// inspects what it left behind. Results are read from the scene objects, from locked vertex, index
// and texture memory, from the device calls caught by TraceOf, or from the error texts in
// Messages(). The parameterised tests state one rule each as a table of small scenes. One normals
// test calls ComputeVertexNormals directly and checks it against a slower search written here.
constexpr const char* kFolder = "!models\\";

// The vertices are copied while the buffer is locked, so the result stays valid after Unlock. The
// mesh must have a vertex buffer, and vertexCount must match its size.
std::vector<MeshVertex> VertexBufferOf(MeshObject& mesh) {
  BYTE* data = nullptr;
  // Offset 0 with size 0 locks the whole buffer.
  EXPECT_EQ(mesh.vertexBuffer->Lock(0, 0, &data, 0), D3D_OK);
  const auto* first = reinterpret_cast<const MeshVertex*>(data);
  std::vector<MeshVertex> vertices(first, first + mesh.vertexCount);
  mesh.vertexBuffer->Unlock();
  return vertices;
}

// --- material lookup -----------------------------------------------------------

struct MaterialRow {
  std::vector<const char*> materials;
  // nullptr leaves the mesh's material name unset, which is a different case from a name that
  // matches nothing.
  const char* meshMaterial;
  int expected;  // index in the list, −1 for none
};

class EngineBuildMaterial : public EngineTest, public ::testing::WithParamInterface<MaterialRow> {};

TEST_P(EngineBuildMaterial, MeshFindsItsMaterial) {
  const MaterialRow& row = GetParam();
  std::vector<Material*> materials;
  // Addresses are kept in list order, because two materials may share a name and then only the
  // address shows which one was chosen.
  for (const char* name : row.materials) materials.push_back(&AddMaterial(scene_, name));
  MeshObject& mesh = AddQuad(scene_, "Quad", 1.0f, 0.0f);
  if (row.meshMaterial != nullptr) mesh.materialName = NameBuffer(row.meshMaterial);
  BuildScene(*device_, scene_, kFolder);
  EXPECT_EQ(mesh.material, row.expected < 0 ? nullptr : materials[static_cast<size_t>(row.expected)]);
}

// The last match wins, so "Wood" in Wood, Metal, Wood gives index 2. The fallback to index 0 needs
// both a name on the mesh and at least one material; otherwise the pointer stays null.
INSTANTIATE_TEST_SUITE_P(
    Rows, EngineBuildMaterial,
    ::testing::Values(MaterialRow{{"Wood", "Metal", "Wood"}, "Wood", 2},   // the later of two equal names
                      MaterialRow{{"Wood", "Metal"}, "Metal", 1},
                      MaterialRow{{"Wood", "Metal"}, "Glass", 0},          // missing: the first material
                      MaterialRow{{"Wood", "Metal"}, "metal", 0},          // case-sensitive
                      MaterialRow{{"Wood", "Metal"}, "Meta", 0},           // whole names only
                      MaterialRow{{"Wood", "Metal"}, nullptr, -1},         // no material name
                      MaterialRow{{}, "Wood", -1}),                        // no materials at all
    d3d8_test::RowName<MaterialRow>);

TEST_F(EngineTest, MeshWithoutMaterialIsGivenWhiteAtFullOpacity) {
  MeshObject& mesh = AddQuad(scene_, "Quad", 1.0f, 0.0f);
  BuildScene(*device_, scene_, kFolder);
  // The device record is filled in even though the material pointer stays null.
  const D3DMATERIAL8& m = mesh.d3dMaterial;
  EXPECT_EQ(mesh.material, nullptr);
  EXPECT_EQ(m.Diffuse.r, 1.0f);
  EXPECT_EQ(m.Diffuse.g, 1.0f);
  EXPECT_EQ(m.Diffuse.b, 1.0f);
  EXPECT_EQ(m.Diffuse.a, 1.0f);
  EXPECT_EQ(m.Emissive.a, 0.0f);
}

TEST_F(EngineTest, DeviceMaterialScalesAmbientAndSpecular) {
  // The channels get different values, so a swapped or wrongly scaled channel shows up. Diffuse
  // passes through unchanged, ambient comes out at 0.4 of its colour, and specular is scaled by
  // 2.5 times the shininess strength.
  Material& material = AddMaterial(scene_, "Brass");
  material.diffuse[0] = 0.5f;
  material.diffuse[1] = 0.25f;
  material.diffuse[2] = 1.0f;
  material.ambient[0] = 1.0f;
  material.ambient[1] = 0.5f;
  material.ambient[2] = 0.0f;
  material.specular[0] = 1.0f;
  material.specular[1] = 0.8f;
  material.specular[2] = 0.2f;
  material.shininess = 70.0f;
  material.shininessStrength = 0.4f;
  material.opacity = 0.75f;
  MeshObject& mesh = AddQuad(scene_, "Quad", 1.0f, 0.0f);
  mesh.materialName = NameBuffer("Brass");
  BuildScene(*device_, scene_, kFolder);

  const D3DMATERIAL8& m = mesh.d3dMaterial;
  // 2.5 · 0.4 is 1, so specular comes out as (1, 0.8, 0.2). The factor is formed first and then
  // multiplied by the channel, since the checks are exact and a different grouping could round
  // differently.
  const float specular = 2.5f * 0.4f;
  EXPECT_EQ(m.Diffuse.r, 0.5f);
  EXPECT_EQ(m.Diffuse.g, 0.25f);
  EXPECT_EQ(m.Diffuse.b, 1.0f);
  EXPECT_EQ(m.Ambient.r, 0.4f);
  EXPECT_EQ(m.Ambient.g, 0.4f * 0.5f);
  EXPECT_EQ(m.Ambient.b, 0.0f);
  EXPECT_EQ(m.Specular.r, specular);
  EXPECT_EQ(m.Specular.g, specular * 0.8f);
  EXPECT_EQ(m.Specular.b, specular * 0.2f);
  // Opacity goes into the alpha of all three colours; emissive stays 0 throughout.
  for (float alpha : {m.Diffuse.a, m.Ambient.a, m.Specular.a}) EXPECT_EQ(alpha, 0.75f);
  EXPECT_EQ(m.Emissive.r + m.Emissive.g + m.Emissive.b + m.Emissive.a, 0.0f);
  EXPECT_EQ(m.Power, 70.0f);
}

// --- maps ------------------------------------------------------------------------

TEST_F(EngineTest, OpacityMapBlueBecomesAlphaOnEveryLevel) {
  // The file is written without the texture folder, because opacity maps are looked up by their
  // bare name.
  WriteSolidBmp("badgeop.bmp", 8, 4, 0x105AC8);  // red 16, green 90, blue 200
  Material& material = AddMaterial(scene_, "Badge");
  material.opacityFile = NameBuffer("badgeop.bmp");
  // The flag is set along with the file name, just as in the test for missing maps.
  material.hasOpacityMap = 1;
  material.isTransparent = 1;
  BuildScene(*device_, scene_, kFolder);

  ASSERT_NE(material.opacityTexture, nullptr);
  IDirect3DTexture8& texture = *material.opacityTexture;
  ASSERT_EQ(texture.GetLevelCount(), 4u);  // 8 × 4 down to 1 × 1
  // Every level is read back, because a blue-to-alpha copy made on the top level alone would leave
  // the smaller ones with the wrong alpha.
  for (UINT level = 0; level < texture.GetLevelCount(); ++level) {
    D3DSURFACE_DESC desc{};
    texture.GetLevelDesc(level, &desc);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture.LockRect(level, &locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < desc.Height; ++y) {
      // Rows lie Pitch bytes apart, which can be more than Width · 4, so the step is taken in
      // bytes before the cast to pixels.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch);
      for (UINT x = 0; x < desc.Width; ++x) {
        // Blue is 200 = 0xC8 and must reappear as the top byte. Red would have given 0x10 there
        // and green 0x5A, so a copy from the wrong channel is caught.
        EXPECT_EQ(row[x], 0xC8105AC8u) << "level " << level << " (" << x << ", " << y << ")";
      }
    }
    texture.UnlockRect(level);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(EngineTest, MissingMapsShowOneMessageEachAndTheBuildGoesOn) {
  Material& textured = AddMaterial(scene_, "Wood");
  textured.textureFile = NameBuffer("wood.jpg");
  Material& opacity = AddMaterial(scene_, "Badge");
  opacity.opacityFile = NameBuffer("badgeop.bmp");
  opacity.hasOpacityMap = 1;
  MeshObject& mesh = AddQuad(scene_, "Quad", 1.0f, 0.0f);
  mesh.materialName = NameBuffer("Wood");

  // A missing map does not fail the build: the result is still 1, and the mesh gets its vertex
  // buffer.
  EXPECT_EQ(BuildScene(*device_, scene_, kFolder), 1);
  EXPECT_EQ(textured.texture, nullptr);
  EXPECT_EQ(opacity.opacityTexture, nullptr);
  // Messages come in material order. The texture map is named with the folder in front, the
  // opacity map without it.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"!models\\wood.jpg: Error!!!!", "badgeop.bmp: Error!!!!"}));
  EXPECT_NE(mesh.vertexBuffer, nullptr);
}

TEST_F(EngineTest, TextureMapIsReadFromTheTextureFolder) {
  folder_->Write("!models/wood.jpg", "");  // present but not a picture: the same message
  WriteSolidBmp("point.bmp", 4, 4, 0xFFFFFF);
  Material& textured = AddMaterial(scene_, "Wood");
  textured.textureFile = NameBuffer("wood.jpg");
  BuildScene(*device_, scene_, "!models\\");
  EXPECT_EQ(textured.texture, nullptr);
  // ASSERT, because the next line reads the first message.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "!models\\wood.jpg: Error!!!!");
}

// --- normals and buffers -------------------------------------------------------------

struct NormalRow {
  // Vertices and normals run in parallel, one expected normal for each vertex; faces holds three
  // indices per triangle.
  std::vector<D3DXVECTOR3> vertices;
  std::vector<uint16_t> faces;
  std::vector<D3DXVECTOR3> normals;
};

class EngineBuildNormals : public EngineTest, public ::testing::WithParamInterface<NormalRow> {};

// The loop runs over the expected normals, so a row that lists fewer of them than vertices leaves
// the rest unchecked.
TEST_P(EngineBuildNormals, SumOfFaceNormalsNormalised) {
  const NormalRow& row = GetParam();
  MeshObject& mesh = AddMesh(scene_, "Mesh", row.vertices, row.faces);
  BuildScene(*device_, scene_, kFolder);
  for (size_t i = 0; i < row.normals.size(); ++i) {
    EXPECT_NEAR(mesh.normals[i].x, row.normals[i].x, 1e-6f) << "vertex " << i;
    EXPECT_NEAR(mesh.normals[i].y, row.normals[i].y, 1e-6f) << "vertex " << i;
    EXPECT_NEAR(mesh.normals[i].z, row.normals[i].z, 1e-6f) << "vertex " << i;
  }
}

// One over the square root of 2, the length of each component when (−1, 0, −1) is brought to unit
// length.
constexpr float kHalfRoot2 = 0.70710678f;

// In the last row face 0, 2, 1 gives (0, 1, 0) × (1, 0, 0) = (0, 0, −1) and face 0, 1, 3 gives (0,
// 0, 1) × (0, 1, 0) = (−1, 0, 0). Vertices 0 and 1 get the sum, normalised; 2 and 3 belong to one
// face each. In the second row face 0, 4, 5 has two corners at one position, so its cross product
// is zero and vertex 0 keeps (0, 0, −1).
INSTANTIATE_TEST_SUITE_P(
    Rows, EngineBuildNormals,
    ::testing::Values(
        // (c − a) × (b − a): this winding faces −z.
        NormalRow{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
        // A face whose three positions coincide adds nothing; vertex 3 is used by nothing.
        NormalRow{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}},
                  {0, 1, 2, 4, 5, 6, 0, 4, 5},
                  {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        // Two opposite faces over the same vertices cancel to zero.
        NormalRow{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 1}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        // An edge shared by a face towards −z and one towards −x: unit length, not the sum.
        NormalRow{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
                  {0, 2, 1, 0, 1, 3},
                  {{-kHalfRoot2, 0, -kHalfRoot2}, {-kHalfRoot2, 0, -kHalfRoot2}, {0, 0, -1}, {-1, 0, 0}}}),
    d3d8_test::RowName<NormalRow>);

// The sums of a search over every face for every vertex, in face order.
std::vector<D3DXVECTOR3> NormalsBySearch(const MeshObject& mesh) {
  // Reference version for the one-pass routine: for each vertex it walks all faces, which costs
  // vertices times faces but leaves no doubt about which faces count.
  std::vector<D3DXVECTOR3> normals(static_cast<size_t>(mesh.vertexCount));
  for (int32_t i = 0; i < mesh.vertexCount; ++i) {
    // Faces are added in list order because float addition depends on order; another order could
    // change the last bits and break the exact comparison.
    D3DXVECTOR3 sum(0, 0, 0);
    for (int32_t f = 0; f < mesh.faceCount; ++f) {
      const uint16_t* face = mesh.faces + 3 * f;
      // A face counts once for a vertex even if it names that vertex twice. Such a face has two
      // coinciding corners and adds a zero normal anyway.
      if (face[0] != i && face[1] != i && face[2] != i) continue;
      // Third corner first, then second: swapping the two edges would flip every normal.
      const D3DXVECTOR3 e1 = mesh.vertices[face[2]] - mesh.vertices[face[0]];
      const D3DXVECTOR3 e2 = mesh.vertices[face[1]] - mesh.vertices[face[0]];
      D3DXVECTOR3 n;
      D3DXVec3Cross(&n, &e1, &e2);
      // Each face normal is brought to unit length before it is added, so a large triangle weighs
      // no more than a small one.
      D3DXVec3Normalize(&n, &n);
      sum += n;
    }
    // A vertex used by no face has a zero sum, and D3DXVec3Normalize turns that into a zero
    // vector.
    D3DXVec3Normalize(&normals[static_cast<size_t>(i)], &sum);
  }
  return normals;
}

TEST_F(EngineTest, OnePassNormalsEqualTheSearchOverAllFacesBitForBit) {
  // A fixed seed repeats the same mesh from run to run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
  // Both ends are included, so the indices cover exactly the 40 vertices.
  std::uniform_int_distribution<int> index(0, 39);
  std::vector<D3DXVECTOR3> vertices(40);
  for (D3DXVECTOR3& v : vertices) v = D3DXVECTOR3(coordinate(random), coordinate(random), coordinate(random));
  // 300 faces make 900 corners over 40 vertices, about 22 per vertex, which gives rounding
  // differences in the sums plenty of chances to appear. Corners are drawn independently, so a
  // face may name a vertex twice.
  std::vector<uint16_t> faces(3 * 300);
  for (uint16_t& i : faces) i = static_cast<uint16_t>(index(random));
  MeshObject& mesh = AddMesh(scene_, "Random", vertices, faces);
  // Called directly, without BuildScene, since the check needs neither a device nor buffers.
  ComputeVertexNormals(mesh);
  const std::vector<D3DXVECTOR3> expected = NormalsBySearch(mesh);
  for (size_t i = 0; i < vertices.size(); ++i) {
    // Comparing D3DXVECTOR3 with == allows no tolerance, so the routine must do the same
    // operations in the same order as the search.
    EXPECT_EQ(mesh.normals[i], expected[i]) << "vertex " << i;
  }
}

TEST_F(EngineTest, BuffersHoldPivotRelativeVerticesNormalsAndFaces) {
  MeshObject& mesh = AddMesh(scene_, "Mesh", {{1, 2, 3}, {2, 2, 3}, {1, 3, 3}, {9, 9, 9}}, {0, 1, 2, 2, 1, 0});
  // Entry 3 is the first corner of the second face. Left as 2, 1, 0, that face would be the first
  // one reversed and would cancel its normals to zero.
  mesh.faces[3] = 0;  // second face 0, 1, 0: degenerate, changes nothing
  mesh.pivot = D3DXVECTOR3(1.0f, 1.0f, 1.0f);
  BuildScene(*device_, scene_, kFolder);

  const std::vector<MeshVertex> vertices = VertexBufferOf(mesh);
  ASSERT_EQ(vertices.size(), 4u);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const MeshVertex& v = vertices[i];
    // The pivot is subtracted in the buffer while mesh.vertices keeps its original positions:
    // vertex (1, 2, 3) with pivot (1, 1, 1) is stored as (0, 1, 2).
    EXPECT_EQ(D3DXVECTOR3(v.x, v.y, v.z), mesh.vertices[i] - mesh.pivot) << i;
    EXPECT_EQ(D3DXVECTOR3(v.nx, v.ny, v.nz), mesh.normals[i]) << i;
    EXPECT_EQ(v.u, mesh.texCoords[i][0]) << i;
    EXPECT_EQ(v.v, mesh.texCoords[i][1]) << i;
  }
  // The loop above compares the buffer with mesh.normals alone; this line ties the normal to a
  // value known in advance.
  EXPECT_EQ(D3DXVECTOR3(vertices[0].nx, vertices[0].ny, vertices[0].nz), D3DXVECTOR3(0, 0, -1));

  BYTE* data = nullptr;
  ASSERT_EQ(mesh.indexBuffer->Lock(0, 0, &data, 0), D3D_OK);
  const auto* indices = reinterpret_cast<const uint16_t*>(data);
  // The degenerate face stays in the index buffer, so the number of indices is still three times
  // the face count.
  EXPECT_EQ(std::vector<uint16_t>(indices, indices + 6), (std::vector<uint16_t>{0, 1, 2, 0, 1, 0}));
  mesh.indexBuffer->Unlock();
}

// A dummy still counts as a node, as the depth tests below rely on, but both its buffer pointers
// stay null.
TEST_F(EngineTest, DummyGetsNoBuffers) {
  MeshObject& dummy = AddDummy(scene_, "$$$DUMMY");
  BuildScene(*device_, scene_, kFolder);
  EXPECT_EQ(dummy.vertexBuffer, nullptr);
  EXPECT_EQ(dummy.indexBuffer, nullptr);
}

// --- static meshes -----------------------------------------------------------------

struct StaticRow {
  // The test body sets up 0 to 2 position keys, 0, 1 or 3 rotation keys and 0 or 1 scale keys. Any
  // other count would leave the track empty without a warning, so a new row may need a new branch
  // there.
  int positionKeys, rotationKeys, scaleKeys;  // 0: the track stays empty
  int32_t isStatic;
};

class EngineBuildStatic : public EngineTest, public ::testing::WithParamInterface<StaticRow> {};

TEST_P(EngineBuildStatic, OneKeyOnEachTrackMakesAMeshStatic) {
  const StaticRow& row = GetParam();
  MeshObject& mesh = AddQuad(scene_, "Quad", 1.0f, 0.0f);
  // The first position key is the same for one key and for two, so the frame-0 matrix has x = 5 in
  // both cases.
  if (row.positionKeys == 1) SetKeys(mesh.positionTrack, {{0.0f, {5, 6, 7}}});
  if (row.positionKeys == 2) SetKeys(mesh.positionTrack, {{0.0f, {5, 6, 7}}, {10.0f, {15, 6, 7}}});
  if (row.rotationKeys == 1) SetKeys(mesh.rotationTrack, {{0.0f, {0, 0, 0, 1}}});
  if (row.rotationKeys == 3) {
    // Three equal keys never turn the mesh, yet it must not be static: the number of keys decides,
    // not whether the values change.
    SetKeys(mesh.rotationTrack, {{0.0f, {0, 0, 0, 1}}, {10.0f, {0, 0, 0, 1}}, {20.0f, {0, 0, 0, 1}}});
  }
  if (row.scaleKeys == 1) SetKeys(mesh.scaleTrack, {{0.0f, {2, 2, 2}}});
  BuildScene(*device_, scene_, kFolder);

  EXPECT_EQ(mesh.isStatic, row.isStatic);
  // An empty position track leaves the mesh at the origin.
  const float translationX = row.positionKeys > 0 ? 5.0f : 0.0f;
  const float scale = row.scaleKeys == 1 ? 2.0f : 1.0f;
  EXPECT_EQ(mesh.staticWorldMatrix._41, translationX);  // the frame-0 matrix
  // The rotation keys are all the identity, so _11 holds the plain x scale.
  EXPECT_EQ(mesh.staticWorldMatrix._11, scale);
  // Both matrices are the same right after the build, for animated meshes too; the bytes are
  // compared, so no rounding is allowed.
  EXPECT_EQ(std::memcmp(&mesh.staticWorldMatrix, &mesh.worldMatrix, sizeof(D3DXMATRIX)), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, EngineBuildStatic,
                         ::testing::Values(StaticRow{1, 1, 1, 1},
                                           StaticRow{0, 0, 0, 1},  // empty tracks count as one key
                                           StaticRow{2, 1, 1, 0}, StaticRow{1, 3, 1, 0}, StaticRow{0, 1, 1, 1}),
                         d3d8_test::RowName<StaticRow>);

// --- hierarchy depths ------------------------------------------------------------------

struct DepthRow {
  std::vector<std::pair<uint16_t, uint16_t>> nodes;  // (nodeId, parentId) in list order
  // In the same order as nodes, one depth for each.
  std::vector<uint32_t> depths;
  uint32_t maxDepth;
};

class EngineBuildDepth : public EngineTest, public ::testing::WithParamInterface<DepthRow> {};

TEST_P(EngineBuildDepth, OnePassInListOrder) {
  const DepthRow& row = GetParam();
  std::vector<MeshObject*> meshes;
  for (const auto& [node, parent] : row.nodes) {
    // Dummies serve as nodes, so the rows need no geometry.
    MeshObject& mesh = AddDummy(scene_, "Node");
    mesh.nodeId = node;
    mesh.parentId = parent;
    meshes.push_back(&mesh);
  }
  BuildScene(*device_, scene_, kFolder);
  for (size_t i = 0; i < meshes.size(); ++i) EXPECT_EQ(meshes[i]->depth, row.depths[i]) << "mesh " << i;
  EXPECT_EQ(scene_.maxDepth, row.maxDepth);
}

// A node takes its parent's depth as it stands at that moment, plus one. In the first row node 2
// is visited before its parent, node 1, which is still at 0, so both end at 1. With parents listed
// first, as in the second row, the chain counts up 0, 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, EngineBuildDepth,
    ::testing::Values(DepthRow{{{2, 1}, {1, 0}, {0, 0xFFFF}}, {1, 1, 0}, 1},  // grandchild, child, root
                      DepthRow{{{0, 0xFFFF}, {1, 0}, {2, 1}, {3, 2}}, {0, 1, 2, 3}, 3},
                      DepthRow{{{0, 0xFFFF}, {1, 0xFFFF}}, {0, 0}, 0},
                      DepthRow{{}, {}, 0}),
    d3d8_test::RowName<DepthRow>);

// --- lights and flares -------------------------------------------------------------

TEST_F(EngineTest, LightsAreNumberedWithoutTheFlaresAndGivenAtFrameZero) {
  OmniLight& flare = AddOmniLight(scene_, "flrLamp", {1, 2, 3}, {1, 1, 1});
  OmniLight& omni = AddOmniLight(scene_, "Key", {4, 5, 6}, {1, 0.5f, 0.25f});
  SpotLight& spot = AddSpotLight(scene_, "Spot", {0, 10, 0}, {0, 0, 0});
  spot.colour[0] = 1.0f;
  // The first key differs from the position passed to AddSpotLight, so the record shows whether
  // frame 0 was sampled.
  SetKeys(spot.positionTrack, {{0.0f, {0, 20, 0}}, {10.0f, {0, 30, 0}}, {20.0f, {0, 40, 0}}});
  SetKeys(spot.hotspotTrack, {{0.0f, 30.0f}});
  const std::vector<std::string> trace = TraceOf([&] { BuildScene(*device_, scene_, kFolder); });

  // Diffuse is 40 times the colour and specular 3 times, so green 0.5 gives 20 and 1.5. Fields not
  // set here are expected to be 0.
  D3DLIGHT8 point{};
  point.Type = D3DLIGHT_POINT;
  point.Diffuse = {40.0f, 20.0f, 10.0f, 0.0f};
  point.Specular = {3.0f, 1.5f, 0.75f, 0.0f};
  point.Ambient = {1.0f, 1.0f, 1.0f, 0.0f};
  point.Position = {4, 5, 6};
  point.Range = FLT_MAX;
  point.Attenuation0 = 1.0f;  // the attenuation the light was read with
  point.Attenuation1 = 0.1f;
  // Starting from the point record carries over ambient, range and attenuation, which both kinds
  // of light share; the rest is replaced below.
  D3DLIGHT8 spotRecord = point;
  spotRecord.Type = D3DLIGHT_SPOT;
  spotRecord.Diffuse = {40.0f, 0.0f, 0.0f, 0.0f};
  spotRecord.Specular = {3.0f, 0.0f, 0.0f, 0.0f};
  spotRecord.Position = {0, 20, 0};  // sampled at frame 0
  // Target minus position, (0, 0, 0) − (0, 20, 0), left at its full length.
  spotRecord.Direction = {0, -20, 0};
  spotRecord.Falloff = 1.0f;
  spotRecord.Theta = 30.0f * kRadiansPerDegree;
  // Comparing the whole list also shows that no third record was sent for the flare, although it
  // comes first in the scene.
  EXPECT_EQ(LinesStartingWith(trace, "SetLight"),
            (std::vector<std::string>{d3d8::trace::Light(0, point), d3d8::trace::Light(1, spotRecord)}));
  EXPECT_EQ(LinesStartingWith(trace, "LightEnable"),
            (std::vector<std::string>{d3d8::trace::LightEnable(0, TRUE), d3d8::trace::LightEnable(1, TRUE)}));
  // A flare gets its static flag like any other omni light, even though it has no device index.
  EXPECT_EQ(flare.isStatic, 1u);
  EXPECT_EQ(omni.isStatic, 1u);
  EXPECT_EQ(scene_.flareCount, 1);
}

struct OmniStaticRow {
  // The test body handles counts of 0, 2 and 3; any other number would leave the track empty.
  int colourKeys, positionKeys;
  uint32_t isStatic;
};

class EngineBuildOmniStatic : public EngineTest, public ::testing::WithParamInterface<OmniStaticRow> {};

// The limit differs from that of meshes, where a second key already makes the object animated.
TEST_P(EngineBuildOmniStatic, FewerThanThreeKeysOnBothTracks) {
  const OmniStaticRow& row = GetParam();
  OmniLight& light = AddOmniLight(scene_, "Key", {0, 0, 0}, {1, 1, 1});
  // The two keys differ, black against white, and the light still counts as static: only a third
  // key makes the track matter.
  if (row.colourKeys == 2) SetKeys(light.colourTrack, {{0.0f, {1, 1, 1}}, {10.0f, {0, 0, 0}}});
  if (row.colourKeys == 3) SetKeys(light.colourTrack, {{0.0f, {1, 1, 1}}, {10.0f, {0, 0, 0}}, {20.0f, {1, 1, 1}}});
  if (row.positionKeys == 2) SetKeys(light.positionTrack, {{0.0f, {0, 0, 0}}, {10.0f, {1, 0, 0}}});
  if (row.positionKeys == 3) SetKeys(light.positionTrack, {{0.0f, {0, 0, 0}}, {10.0f, {1, 0, 0}}, {20.0f, {2, 0, 0}}});
  BuildScene(*device_, scene_, kFolder);
  EXPECT_EQ(light.isStatic, row.isStatic);
}

// Three keys on either track are enough to make the light animated; the other track may be empty.
INSTANTIATE_TEST_SUITE_P(Rows, EngineBuildOmniStatic,
                         ::testing::Values(OmniStaticRow{0, 0, 1}, OmniStaticRow{2, 2, 1}, OmniStaticRow{3, 0, 0},
                                           OmniStaticRow{0, 3, 0}, OmniStaticRow{3, 3, 0}),
                         d3d8_test::RowName<OmniStaticRow>);

TEST_F(EngineTest, FlareListHoldsEveryFlareLightInOrder) {
  // With this file in place the sprite can load and flareTexture is set; the next test leaves it
  // out.
  WriteSolidBmp("point.bmp", 4, 4, 0xFFFFFF);
  AddOmniLight(scene_, "flrA", {1, 2, 3}, {1, 0, 0});
  // An ordinary light between the two flares, to show that the list closes the gap: flrB is the
  // third light but the second point.
  AddOmniLight(scene_, "Key", {9, 9, 9}, {1, 1, 1});
  AddOmniLight(scene_, "flrB", {4, 5, 6}, {0, 1, 0});
  BuildScene(*device_, scene_, kFolder);

  EXPECT_EQ(scene_.flareCount, 2);
  EXPECT_NE(scene_.flareTexture, nullptr);
  ASSERT_NE(scene_.flareVertexBuffer, nullptr);
  BYTE* data = nullptr;
  ASSERT_EQ(scene_.flareVertexBuffer->Lock(0, 0, &data, 0), D3D_OK);
  const auto* points = reinterpret_cast<const PointVertex*>(data);
  EXPECT_EQ(D3DXVECTOR3(points[0].x, points[0].y, points[0].z), D3DXVECTOR3(1, 2, 3));
  EXPECT_EQ(D3DXVECTOR3(points[1].x, points[1].y, points[1].z), D3DXVECTOR3(4, 5, 6));
  // The points are opaque white although the lights are red and green, so the light's colour does
  // not reach the vertex.
  EXPECT_EQ(points[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(points[1].colour, 0xFFFFFFFFu);
  scene_.flareVertexBuffer->Unlock();
}

TEST_F(EngineTest, NoFlaresGiveNoFlareListAndAMissingSpriteNoMessage) {
  AddOmniLight(scene_, "Key", {9, 9, 9}, {1, 1, 1});
  // The whole prefix "flr" is needed for a light to be a flare.
  AddOmniLight(scene_, "flLamp", {9, 9, 9}, {1, 1, 1});  // "fl" alone is no flare
  BuildScene(*device_, scene_, kFolder);
  EXPECT_EQ(scene_.flareCount, 0);
  // With no flares the buffer pointer stays null, so flareCount has to be looked at before the
  // buffer is used.
  EXPECT_EQ(scene_.flareVertexBuffer, nullptr);
  EXPECT_EQ(scene_.flareTexture, nullptr);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(EngineTest, CamerasAreSampledAtFrameZeroWithoutTouchingTheDevice) {
  Camera& camera = AddCamera(scene_, "Cam", {0, 0, -10}, {0, 0, 0});
  // The first key differs from the position given to AddCamera, so the check below shows that the
  // track was sampled.
  SetKeys(camera.positionTrack, {{0.0f, {1, 2, 3}}, {10.0f, {2, 2, 3}}, {20.0f, {3, 2, 3}}});
  SetKeys(camera.fovTrack, {{0.0f, 44.0f}, {10.0f, 50.0f}, {20.0f, 60.0f}});
  const std::vector<std::string> trace = TraceOf([&] { BuildScene(*device_, scene_, kFolder); });
  EXPECT_EQ(camera.position, D3DXVECTOR3(1, 2, 3));
  // After the build the angle is the raw track value in degrees. The extra degree and the change
  // to radians come with AnimateScene, so the unit of this field depends on which of the two ran
  // last.
  EXPECT_EQ(camera.fov, 44.0f);
  EXPECT_TRUE(LinesStartingWith(trace, "SetTransform").empty());
}

}  // namespace
}  // namespace enginetest
