// The record's spin and the tonearm's swing over the animated matrices, and how the
// two meshes are found by name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/clock.h"
#include "player/turntable.h"
#include "scene3ds/scene3ds.h"
#include "tests/engine/scene_fixture.h"

namespace enginetest {
namespace {

// A turn about the vertical axis as D3DX makes it: x' = x cos + z sin, so yaw is
// atan2(−_13, _11).
float YawOf(const D3DXMATRIX& m) { return std::atan2(-m._13, m._11); }

// Needs no device: the transforms work on mesh records alone, so the fixture holds just a scene
// and frees its records after each test.
class EngineTurntable : public ::testing::Test {
 protected:
  void TearDown() override { FreeScene3ds(&scene_); }

  MeshObject& Mesh(const char* name) {
    MeshObject& mesh = AddMesh(scene_, name, {}, {});
    // AddMesh does not set the world matrix, so it is given a known start here. The mesh has no
    // vertices, as these tests read only names, tracks and matrices.
    D3DXMatrixIdentity(&mesh.worldMatrix);
    return mesh;
  }

  Scene scene_;
};

struct ArmRow {
  float position;
  float yaw;
};

class EngineTonearmYaw : public EngineTurntable, public ::testing::WithParamInterface<ArmRow> {};

TEST_P(EngineTonearmYaw, PositionGivesYaw) {
  MeshObject& arm = Mesh("igArm");
  // The members are the record, the tonearm and the clock, in that order. The clock may be null
  // here, where the arm has no scale keys, and the _22 check expects a scale of 1.
  Turntable turntable{nullptr, &arm, nullptr};
  UpdateTonearmTransform(turntable, GetParam().position);
  EXPECT_NEAR(YawOf(arm.worldMatrix), GetParam().yaw, 1e-6f) << "position " << GetParam().position;
  EXPECT_NEAR(arm.worldMatrix._22, 1.0f, 1e-6f);
}

// The yaws lie on one line, 0.19 − 0.0001 × position: 500 gives 0.19 − 0.05 = 0.14. It crosses
// zero at 1900 and goes negative beyond, as 2250 gives −0.035. The last row works out to position
// 250 and so must agree with the second.
INSTANTIATE_TEST_SUITE_P(
    Tracks, EngineTonearmYaw,
    ::testing::Values(ArmRow{0, 0.19f}, ArmRow{250, 0.165f}, ArmRow{500, 0.14f}, ArmRow{750, 0.115f},
                      ArmRow{1000, 0.09f}, ArmRow{1250, 0.065f}, ArmRow{1500, 0.04f}, ArmRow{1750, 0.015f},
                      ArmRow{2000, -0.01f}, ArmRow{2250, -0.035f},
                      ArmRow{1900, 0.0f},                    // the arm origin
                      ArmRow{0.0f + (500.0f - 0.0f) * 0.5f, 0.165f}),  // halfway from track 0 to track 2
    d3d8_test::RowName<ArmRow>);

TEST_F(EngineTurntable, RecordAtTick400TurnsBackSixRadiansAndScalesFromFrameSix) {
  MeshObject& record = Mesh("plRecord");
  // The second key would show a wrong frame at once: sampling at frame 6 would pull the position
  // towards the origin, while frame 0 gives exactly (100, 110, −25).
  SetKeys(record.positionTrack, {{0.0f, {100, 110, -25}}, {10.0f, {0, 0, 0}}});  // frame 0 only
  // Frame 6 is halfway between the keys at 0 and 12, hence a scale of 2. It equals the angle
  // passed in, 400 × 0.015 = 6.
  SetKeys(record.scaleTrack, {{0.0f, {1, 1, 1}}, {12.0f, {3, 3, 3}}});            // frame 6: 2
  // A quarter turn about y, large enough to break the matrix comparison if it were mixed into the
  // spin.
  SetKeys(record.rotationTrack, {{0.0f, {0, 0.7071068f, 0, 0.7071068f}}});       // not used
  Turntable turntable{&record, nullptr, nullptr};
  const float angle = 400.0f * 0.015f;
  UpdateRecordTransform(turntable, angle);

  D3DXMATRIX expected;
  // The expected turn is the negative of the angle passed in.
  D3DXMatrixRotationY(&expected, -6.0f);
  const D3DXMATRIX& m = record.worldMatrix;
  for (int r = 0; r < 3; ++r) {
    // Only the upper 3 by 3 part carries the scale. The translation below is expected unscaled,
    // 100 and not 200.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m[r][c], 2.0f * expected.m[r][c], 1e-5f) << r << c;
  }
  EXPECT_EQ(m._41, 100.0f);
  EXPECT_EQ(m._42, 110.0f);
  EXPECT_EQ(m._43, -25.0f);
  EXPECT_EQ(m._44, 1.0f);
}

TEST_F(EngineTurntable, TonearmScaleIsTakenAtTheClocksTicks) {
  MeshObject& arm = Mesh("igArm");
  SetKeys(arm.scaleTrack, {{0.0f, {1, 1, 1}}, {1000.0f, {3, 3, 3}}});
  FrameClock clock;
  // Tick 500 lies midway between the scale keys at 0 and 1000, so the scale is 2.
  clock.ticks = 500.0f;
  Turntable turntable{nullptr, &arm, &clock};
  // Position 1900 gives a yaw of zero, whose cosine is 1, so _11 shows the scale alone.
  UpdateTonearmTransform(turntable, 1900.0f);
  EXPECT_NEAR(arm.worldMatrix._11, 2.0f, 1e-6f);
  EXPECT_NEAR(arm.worldMatrix._22, 2.0f, 1e-6f);
}

TEST_F(EngineTurntable, WithoutMeshesNothingChanges) {
  MeshObject& other = Mesh("Deck");
  // A marker value in a mesh that matches neither name; it must survive both updates, which are
  // called with a null record and tonearm.
  other.worldMatrix._41 = 7.0f;
  Turntable turntable;
  FindTurntableMeshes(turntable, scene_.meshes);
  UpdateRecordTransform(turntable, 6.0f);
  UpdateTonearmTransform(turntable, 500.0f);
  EXPECT_EQ(turntable.record, nullptr);
  EXPECT_EQ(turntable.tonearm, nullptr);
  EXPECT_EQ(other.worldMatrix._41, 7.0f);
}

struct NameRow {
  std::vector<const char*> names;
  int record;   // index, −1 for none
  int tonearm;
};

class EngineTurntableNames : public EngineTurntable, public ::testing::WithParamInterface<NameRow> {};

TEST_P(EngineTurntableNames, FirstTwoCharactersCaseSensitiveLastMatchWins) {
  std::vector<MeshObject*> meshes;
  // The pointers stay valid as the list grows, because each mesh is its own heap record and
  // appending only changes links.
  for (const char* name : GetParam().names) meshes.push_back(&Mesh(name));
  Turntable turntable;
  FindTurntableMeshes(turntable, scene_.meshes);
  // Turns a row's index into the mesh made from that name, or null for −1.
  const auto at = [&](int i) { return i < 0 ? nullptr : meshes[static_cast<size_t>(i)]; };
  EXPECT_EQ(turntable.record, at(GetParam().record));
  EXPECT_EQ(turntable.tonearm, at(GetParam().tonearm));
}

// "Platter" and "IGarm" fail on case, "p" and "i" on length, whereas "plattern" passes on its
// first two letters. In the last row igB at index 2 replaces igA at 0.
INSTANTIATE_TEST_SUITE_P(Rows, EngineTurntableNames,
                         ::testing::Values(NameRow{{"plRecord", "igTonearm"}, 0, 1},
                                           NameRow{{"plA", "Deck", "plB"}, 2, -1},   // the later one spins
                                           NameRow{{"pl", "ig"}, 0, 1},              // nothing need follow
                                           NameRow{{"Platter", "IGarm", "p", "i"}, -1, -1},
                                           NameRow{{"igA", "plattern", "igB"}, 1, 2}),
                         d3d8_test::RowName<NameRow>);

}  // namespace
}  // namespace enginetest
