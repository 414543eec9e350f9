// The tonearm's geometry: the stylus on the outer groove at track 0's yaw and near
// the label at track 9's, measured on the arm mesh itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/tonearm_geometry.h"
#include "tools/assetgen/turntable_layout.h"
#include "tools/assetgen/turntable_parts.h"

namespace {

using namespace assetgen;

float RadiusFromSpindle(Vec3 p) { return std::hypot(p.x - layout::kSpindleX, p.y - layout::kSpindleY); }

// The stylus tip is the arm mesh's lowest point.
Vec3 StylusTip(const Mesh& arm) {
  return *std::min_element(arm.positions.begin(), arm.positions.end(),
                           [](const Vec3& a, const Vec3& b) { return a.z < b.z; });
}

TEST(AssetgenTonearm, StylusPlaysFromTheOuterGrooveToNearTheLabel) {
  const TonearmGeometry arm = SolveTonearm();
  const Vec3 tip = StylusTip(TonearmMesh(arm));
  EXPECT_NEAR(tip.z, layout::kStylusTipHeight, 0.01f);
  const float outer = RadiusFromSpindle(ApplyArmYaw(arm, tip, 0.19f));
  const float inner = RadiusFromSpindle(ApplyArmYaw(arm, tip, -0.035f));
  EXPECT_NEAR(outer, layout::kOuterGrooveRadius, 0.2f);
  EXPECT_NEAR(inner, layout::kInnerGrooveRadius, 0.2f);
  EXPECT_GT(inner, layout::kLabelRadius + 5.0f);
  EXPECT_LT(outer, layout::kRecordRadius);
  float previous = outer + 1.0f;
  for (int track = 0; track < 10; ++track) {
    const float r = StylusRadiusForTrack(arm, track);
    EXPECT_LT(r, previous) << "track " << track;
    previous = r;
  }
}

TEST(AssetgenTonearm, ArmStaysAboveTheRecordAndClearOfTheSpindleAtEveryTrack) {
  const TonearmGeometry arm = SolveTonearm();
  const Mesh mesh = TonearmMesh(arm);
  for (int track = 0; track < 10; ++track) {
    const float yaw = layout::kYawTrack0 + layout::kYawStep * static_cast<float>(track);
    for (const Vec3& rest : mesh.positions) {
      const Vec3 p = ApplyArmYaw(arm, rest, yaw);
      if (RadiusFromSpindle(p) < layout::kRecordRadius) {
        ASSERT_GE(p.z, layout::kRecordTop) << "track " << track;
      }
      ASSERT_GT(RadiusFromSpindle(p), layout::kSpindleRadius + 20.0f);
    }
  }
}

// The cartridge, the body under the headshell that holds the stylus, stands over
// the record at every track, the first one included: none of it hangs past the
// record's edge.
TEST(AssetgenTonearm, CartridgeStaysOverTheRecordAtEveryTrack) {
  constexpr float kCartridgeTop = 12.5f;   // above the stylus tip, below the headshell plate
  constexpr float kCartridgeReach = 30.0f;  // around the tip, short of the bearing
  const TonearmGeometry arm = SolveTonearm();
  const Mesh mesh = TonearmMesh(arm);
  const Vec3 tip = StylusTip(mesh);
  for (int track = 0; track < 10; ++track) {
    const float yaw = layout::kYawTrack0 + layout::kYawStep * static_cast<float>(track);
    float outermost = 0.0f;
    for (const Vec3& rest : mesh.positions) {
      if (rest.z > tip.z + kCartridgeTop || std::hypot(rest.x - tip.x, rest.y - tip.y) > kCartridgeReach) continue;
      outermost = std::max(outermost, RadiusFromSpindle(ApplyArmYaw(arm, rest, yaw)));
    }
    EXPECT_LT(outermost, layout::kRecordRadius - 2.0f) << "track " << track;
  }
}

}  // namespace
