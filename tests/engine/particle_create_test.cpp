// Creating an emitter: the birth rectangle, the buffer and arrays, the texture, and
// counts that give no particles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/crt/crt.h"
#include "tests/engine/particle_fixture.h"
#include "tests/ijl/image_fixture.h"

namespace particle_test {
namespace {

// One mesh and the birth rectangle expected from it. The extents are signed coordinates, not
// widths, so they can be negative.
struct RectangleRow {
  const char* what;
  std::vector<D3DXVECTOR3> vertices;
  float extentX, extentZ, birthHeight;
};

// ParticleDeviceTest is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class EngineParticleCreateRectangle : public ParticleDeviceTest,
                                      public ::testing::WithParamInterface<RectangleRow> {};

TEST_P(EngineParticleCreateRectangle, SpansTheLargestXAndZFromTheFirstVertexHeight) {
  const RectangleRow& row = GetParam();
  EmitterMesh mesh("emitter1", row.vertices);
  ParticleEmitter emitter;
  Settings settings;
  settings.count = 64;
  MakeEmitter(emitter, mesh.mesh(), settings);
  EXPECT_EQ(emitter.extentX, row.extentX) << row.what;
  EXPECT_EQ(emitter.extentZ, row.extentZ) << row.what;
  ASSERT_EQ(emitter.spawnPoints.size(), 64u) << row.what;
  for (const D3DXVECTOR3& p : emitter.spawnPoints) {
    // x = f · extentX with f a multiple of 1/16384 in [−1, 1).
    const float fx = p.x / row.extentX;
    // Dividing by the signed extent recovers the random factor even when the extent is negative:
    // with extent -1000, a point at 1000 gives -1, the lower bound that is included.
    const float fz = p.z / row.extentZ;
    EXPECT_TRUE(fx >= -1.0f && fx < 1.0f && fz >= -1.0f && fz < 1.0f) << row.what << ": " << fx << ", " << fz;
    // Exact equality works because the rows use extents with few significant bits. A factor of at
    // most 15 bits times 3 or -1000 fits a float's 24-bit mantissa, so neither the product nor the
    // division loses anything. An extent such as 0.1 could round and fail here.
    EXPECT_EQ(fx * 16384.0f, std::trunc(fx * 16384.0f)) << row.what;
    EXPECT_EQ(p.y, row.birthHeight) << row.what;
  }
}

// The first row has z values -2, 2 and -3: the largest is 2, although -3 is larger in magnitude.
// In the second, -2000 and -1500 both lie below the starting maximum of -1000, so that value
// stays. In the last, the largest x of -3 and -1 is -1.
INSTANTIATE_TEST_SUITE_P(
    Meshes, EngineParticleCreateRectangle,
    ::testing::Values(
        RectangleRow{"largest x and z", {{-4.0f, 1.5f, -2.0f}, {4.0f, 1.5f, 2.0f}, {1.0f, 1.5f, -3.0f}}, 4.0f, 2.0f,
                     1.5f},
        RectangleRow{"every x below -1000 keeps -1000", {{-2000.0f, 3.0f, 5.0f}, {-1500.0f, 7.0f, 1.0f}}, -1000.0f,
                     5.0f, 3.0f},
        RectangleRow{"height of the first vertex, not the lowest",
                     {{1.0f, 9.0f, 1.0f}, {2.0f, -4.0f, 2.0f}, {3.0f, 20.0f, 3.0f}}, 3.0f, 3.0f, 9.0f},
        RectangleRow{"a mesh all on the negative side", {{-3.0f, 0.0f, -5.0f}, {-1.0f, 0.0f, -2.0f}}, -1.0f, -2.0f,
                     0.0f}),
    d3d8_test::RowName<RectangleRow>);

class EngineParticleCreate : public ParticleDeviceTest {};

TEST_F(EngineParticleCreate, PlacesEveryParticleAtItsBirthPointUnborn) {
  EmitterMesh mesh("emitter1", {{-4.0f, 1.5f, -2.0f}, {4.0f, 1.5f, 2.0f}});
  ParticleEmitter emitter;
  Settings settings;
  settings.count = 5;
  device_->EnableCallTrace(true);
  // The generator's state before creation, so the draws made by MakeEmitter can be counted from
  // it: 5 particles with one draw each for x and z make 10.
  const uint32_t before = crt::RandState();
  MakeEmitter(emitter, mesh.mesh(), settings);
  EXPECT_EQ(DrawsBetween(before, crt::RandState()), 10) << "x and z per particle";
  // The buffer length is 5 particles of 16 bytes each, 80 in all. One lock fills every point, and
  // the list is compared whole, so an extra device call would fail the test too.
  const std::vector<std::string> expected = {
      "CreateVertexBuffer(80, 0x0, 0x42, 1) = vertexbuffer#1",
      "Lock(vertexbuffer#1, 0, 0, 0x2000)",
      "Unlock(vertexbuffer#1)",
  };
  EXPECT_EQ(device_->CallTrace(), expected) << "no texture is made for a missing file";
  EXPECT_EQ(emitter.texture, nullptr);
  ASSERT_EQ(emitter.particleCount, 5);
  const std::vector<PointVertex> points = Points(emitter);
  for (size_t j = 0; j < 5; ++j) {
    EXPECT_EQ(points[j].x, emitter.spawnPoints[j].x);
    EXPECT_EQ(points[j].y, emitter.spawnPoints[j].y);
    EXPECT_EQ(points[j].z, emitter.spawnPoints[j].z);
    EXPECT_EQ(points[j].colour, 0x5FFF0040u);
    // A life of -1 marks a particle that is not yet born; its point already lies at the birth
    // position.
    EXPECT_EQ(emitter.lives[j], -1.0f);
    EXPECT_EQ(emitter.velocities[j], D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  }
}

// Zero and negative counts take the same path: no buffer, no arrays and no random draws. Updating
// and drawing such an emitter must still work, and the update still handles the keys.
TEST_F(EngineParticleCreate, CountsBelowOneGiveNoParticles) {
  for (int count : {0, -3}) {
    EmitterMesh mesh("emitter1", {{1.0f, 1.0f, 1.0f}});
    ParticleEmitter emitter;
    Settings settings;
    settings.count = count;
    device_->EnableCallTrace(true);
    const uint32_t before = crt::RandState();
    MakeEmitter(emitter, mesh.mesh(), settings);
    EXPECT_EQ(emitter.vertexBuffer, nullptr) << count;
    EXPECT_EQ(emitter.particleCount, 0) << count;
    EXPECT_TRUE(emitter.spawnPoints.empty() && emitter.velocities.empty() && emitter.lives.empty()) << count;
    EXPECT_EQ(crt::RandState(), before) << count;
    InputState keys{};
    keys.keys[kSpreadUpKey] = 1;
    UpdateEmitter(emitter, 10.0f, keys);
    EXPECT_FLOAT_EQ(emitter.spread, 0.01f) << "the spread keys still count";
    DrawEmitter(*device_, emitter);
    // The trace has run since before MakeEmitter, so an empty one shows that neither creation nor
    // drawing touched the device.
    EXPECT_TRUE(device_->CallTrace().empty()) << count;
    // Empties the trace so that the next count starts from nothing.
    device_->ClearCallTrace();
  }
}

TEST_F(EngineParticleCreate, TooManyParticlesGiveNoneAndALine) {
  // 300000000 is beyond a buffer's 32-bit length; 100001 is past the most one emitter gets.
  for (int32_t count : {300000000, static_cast<int32_t>(kMaxParticles) + 1}) {
    EmitterMesh mesh("emitter1", {{1.0f, 1.0f, 1.0f}});
    ParticleEmitter emitter;
    Settings settings;
    settings.count = count;
    const uint32_t before = crt::RandState();
    ::testing::internal::CaptureStderr();
    MakeEmitter(emitter, mesh.mesh(), settings);
    // Ends the capture, which gtest requires before the next pass can start another.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(emitter.vertexBuffer, nullptr) << count;
    EXPECT_EQ(emitter.particleCount, 0) << count;
    EXPECT_TRUE(emitter.lives.empty()) << count;
    EXPECT_EQ(crt::RandState(), before) << count;
    // The line must name both the emitter and the refused count, so that the mesh at fault can be
    // found.
    EXPECT_NE(errors.find("emitter1"), std::string::npos) << errors;
    EXPECT_NE(errors.find(std::to_string(count)), std::string::npos) << errors;
  }
  EmitterMesh mesh("emitter1", {{1.0f, 1.0f, 1.0f}});
  ParticleEmitter emitter;
  Settings settings;
  // The limit itself is allowed: exactly kMaxParticles still gives a buffer and the full count.
  settings.count = static_cast<int32_t>(kMaxParticles);
  MakeEmitter(emitter, mesh.mesh(), settings);
  EXPECT_NE(emitter.vertexBuffer, nullptr) << "the most an emitter gets";
  EXPECT_EQ(emitter.particleCount, static_cast<int32_t>(kMaxParticles));
}

// With no vertices the extents keep their starting value of -1000, and the height falls back to 0
// because there is no first vertex to take it from. The particles are still created.
TEST_F(EngineParticleCreate, MeshWithoutVerticesBearsAtHeightZero) {
  EmitterMesh mesh("emitter1", {});
  ParticleEmitter emitter;
  Settings settings;
  settings.count = 3;
  MakeEmitter(emitter, mesh.mesh(), settings);
  EXPECT_EQ(emitter.extentX, -1000.0f);
  EXPECT_EQ(emitter.extentZ, -1000.0f);
  ASSERT_EQ(emitter.spawnPoints.size(), 3u);
  for (const D3DXVECTOR3& p : emitter.spawnPoints) EXPECT_EQ(p.y, 0.0f);
}

TEST_F(EngineParticleCreate, TextureNameOpensLikeEveryDataFile) {
  ijltest::Picture picture{2, 2, {0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030}};
  // The file is written with other letter case and a forward slash than the name set below, so the
  // texture loads only if the lookup bridges both differences.
  dir_.Write("!Textures/P.BMP", ijltest::BmpBytes(picture, {}));
  EmitterMesh mesh("emitter1", {{1.0f, 1.0f, 1.0f}});
  ParticleEmitter emitter;
  Settings settings;
  settings.texture = "!textures\\p.bmp";  // 15 characters, the most a name keeps
  MakeEmitter(emitter, mesh.mesh(), settings);
  ASSERT_NE(emitter.texture, nullptr);
  // The 2 by 2 size matches the picture written above, which ties the texture to that file.
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(emitter.texture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Width, 2u);
  EXPECT_EQ(desc.Height, 2u);
}

}  // namespace
}  // namespace particle_test
