// The demo cameras as a viewer sees them at 1024 × 768: the player in frame over
// each camera's whole path, and the tonearm clear of the track menu in the top left
// corner. Every key of a path is looked at (one every ten seconds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/camera_view.h"
#include "tools/assetgen/show_animation.h"
#include "tools/assetgen/tonearm_geometry.h"
#include "tools/assetgen/turntable_layout.h"

namespace {

using namespace assetgen;

constexpr float kWidth = 1024, kHeight = 768;
// The menu's rows, where its titles and lengths stand, in screen pixels.
constexpr float kMenuRight = 392, kMenuBottom = 385;

struct ScreenPoint {
  float x, y;
  bool inFront;
};

// Where the engine's view of a camera key shows a point, in screen pixels.
ScreenPoint Project(const CameraView& view, Vec3 p) {
  return {view.X(p) * kWidth, view.Y(p) * kHeight, view.Depth(p) > 0.0f};
}

// On screen behind the menu's rows, which start at (40, 32).
bool BehindTheRows(const ScreenPoint& p) { return p.inFront && p.x >= 40 && p.y >= 32 && p.x < kMenuRight && p.y < kMenuBottom; }

std::vector<CameraView> PathOf(const CameraDef& camera) {
  std::vector<CameraView> views;
  for (size_t k = 0; k < camera.positions.size(); ++k) {
    views.emplace_back(camera.positions[k].value, camera.targets[k].value, camera.fovs[k].value, camera.rolls[k].value);
  }
  return views;
}

// The plinth's eight corners, from the table up to the deck.
std::vector<Vec3> PlinthCorners() {
  std::vector<Vec3> corners;
  for (float x : {layout::kPlinthLeft, layout::kPlinthRight})
    for (float y : {layout::kPlinthFront, layout::kPlinthBack})
      for (float z : {0.0f, layout::kDeckTop}) corners.push_back({x, y, z});
  return corners;
}

// Cameras by number, 1..6; 2 and 6 are details, which may leave the plinth's corners out.
class AssetgenWholePlayerCamera : public ::testing::TestWithParam<int> {};
class AssetgenCamera : public ::testing::TestWithParam<int> {};

CameraDef CameraNumber(int number) { return ShowCameras()[static_cast<size_t>(number - 1)]; }

// A whole-player shot has the plinth in frame at every key, filling at least two
// thirds of the frame's width or height so that the table around it stays small.
TEST_P(AssetgenWholePlayerCamera, KeepsThePlinthInFrameAndLarge) {
  const CameraDef camera = CameraNumber(GetParam());
  const std::vector<CameraView> path = PathOf(camera);
  for (size_t k = 0; k < path.size(); ++k) {
    float left = kWidth, right = 0, top = kHeight, bottom = 0;
    for (const Vec3& corner : PlinthCorners()) {
      const ScreenPoint p = Project(path[k], corner);
      ASSERT_TRUE(p.inFront) << "key " << k;
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    ASSERT_GE(left, 0.0f) << "clipped at the left, key " << k;
    ASSERT_LE(right, kWidth) << "clipped at the right, key " << k;
    ASSERT_GE(top, 0.0f) << "clipped at the top, key " << k;
    ASSERT_LE(bottom, kHeight) << "clipped at the bottom, key " << k;
    EXPECT_TRUE(right - left > kWidth * 2 / 3 || bottom - top > kHeight * 2 / 3)
        << "player small (" << right - left << " x " << bottom - top << "), key " << k;
  }
}

// The stylus and the middle of the arm tube, where the arm sweeps on a click, stand
// outside the menu's rows at nine keys in ten, whatever track is playing.
TEST_P(AssetgenCamera, KeepsTheTonearmClearOfTheMenu) {
  const CameraDef camera = CameraNumber(GetParam());
  const std::vector<CameraView> path = PathOf(camera);
  const TonearmGeometry arm = SolveTonearm();
  int clear = 0, all = 0;
  for (const CameraView& view : path) {
    for (int track = 0; track < 10; ++track) {
      const float yaw = layout::kYawTrack0 + layout::kYawStep * static_cast<float>(track);
      const Vec3 tip = ApplyArmYaw(arm, arm.stylusAtRest, yaw);
      const Vec3 middle = (tip + arm.pivot) * 0.5f;
      bool hidden = false;
      for (const Vec3& part : {tip, middle}) {
        const ScreenPoint p = Project(view, part);
        hidden = hidden || (p.inFront && p.x < kMenuRight && p.y < kMenuBottom);
      }
      clear += hidden ? 0 : 1;
      ++all;
    }
  }
  EXPECT_GE(clear * 10, all * 9) << clear << " of " << all << " arm positions clear of the menu";
}

// The arm's back, where it stands on the plinth's rear: the pillar from the deck up
// to the bearing, and the counterweight's drum (top and bottom of its front and back
// ends), at the yaw of a track. The arm's mesh is modelled at yaw 0.
std::vector<Vec3> ArmBackAtTrack(const TonearmGeometry& arm, int track) {
  const float yaw = layout::kYawTrack0 + layout::kYawStep * static_cast<float>(track);
  const Vec3 p = arm.pivot;
  const Vec3 toTip = Normalized(Vec3{arm.stylusAtRest.x - p.x, arm.stylusAtRest.y - p.y, 0});
  std::vector<Vec3> points{{p.x, p.y, layout::kDeckTop}, p};
  for (float along : {42.0f, 78.0f})
    for (float lift : {-18.5f, 18.5f}) points.push_back(ApplyArmYaw(arm, p - toTip * along + Vec3{0, 0, lift}, yaw));
  return points;
}

// In a whole-player shot the arm's pillar and counterweight, bright metal at the
// plinth's back, never stand behind the menu's rows, at any key or track: the menu
// is added onto the scene, so its white text cannot be read over them.
TEST_P(AssetgenWholePlayerCamera, KeepsTheArmsPillarAndCounterweightOutOfTheMenu) {
  const CameraDef camera = CameraNumber(GetParam());
  const std::vector<CameraView> path = PathOf(camera);
  const TonearmGeometry arm = SolveTonearm();
  for (size_t k = 0; k < path.size(); ++k) {
    for (int track = 0; track < 10; ++track) {
      for (const Vec3& part : ArmBackAtTrack(arm, track)) {
        const ScreenPoint p = Project(path[k], part);
        ASSERT_FALSE(p.inFront && p.x < kMenuRight && p.y < kMenuBottom)
            << "key " << k << " (tick " << camera.positions[k].frame << "), track " << track + 1 << ": at " << p.x
            << ", " << p.y;
      }
    }
  }
}

// The record's label, the whole arm tube (from the bearing to the stylus) and the
// arm's back, at every track: the bright parts a shot passing close over the player
// brings near the menu stand clear of the menu's rows at 19 keys in 20, and at the
// last key.
TEST_P(AssetgenCamera, KeepsTheLabelAndTheWholeArmClearOfTheMenu) {
  const CameraDef camera = CameraNumber(GetParam());
  const std::vector<CameraView> path = PathOf(camera);
  const TonearmGeometry arm = SolveTonearm();
  std::vector<Vec3> label;
  for (int i = 0; i < 12; ++i) {
    const float a = 0.5235988f * static_cast<float>(i);
    label.push_back({layout::kSpindleX + layout::kLabelRadius * std::cos(a),
                     layout::kSpindleY + layout::kLabelRadius * std::sin(a), layout::kRecordTop});
  }
  std::vector<Vec3> tube, back;
  for (int track = 0; track < 10; ++track) {
    const float yaw = layout::kYawTrack0 + layout::kYawStep * static_cast<float>(track);
    const Vec3 tip = ApplyArmYaw(arm, arm.stylusAtRest, yaw);
    for (int i = 0; i <= 16; ++i) tube.push_back(arm.pivot + (tip - arm.pivot) * (static_cast<float>(i) / 16.0f));
    for (const Vec3& point : ArmBackAtTrack(arm, track)) back.push_back(point);
  }
  const auto clearOf = [](const CameraView& view, const std::vector<Vec3>& part) {
    return std::none_of(part.begin(), part.end(), [&](Vec3 p) { return BehindTheRows(Project(view, p)); });
  };
  const auto clearKeys = [&](const std::vector<Vec3>& part) {
    int clear = 0;
    for (const CameraView& view : path) {
      clear += clearOf(view, part) ? 1 : 0;
    }
    return clear;
  };
  const int keys = static_cast<int>(path.size());
  const int labelClear = clearKeys(label), tubeClear = clearKeys(tube), backClear = clearKeys(back);
  EXPECT_GE(labelClear * 20, keys * 19) << labelClear << " of " << keys << " keys with the label clear of the menu";
  EXPECT_GE(tubeClear * 20, keys * 19) << tubeClear << " of " << keys << " keys with the arm tube clear of the menu";
  EXPECT_GE(backClear * 20, keys * 19) << backClear << " of " << keys << " keys with the arm's back clear of the menu";
  // The camera holds its last key once the show runs past the path's end.
  for (const std::vector<Vec3>* part : {&label, &tube, &back}) EXPECT_TRUE(clearOf(path.back(), *part)) << "at the last key";
}

INSTANTIATE_TEST_SUITE_P(Cameras, AssetgenWholePlayerCamera, ::testing::Values(1, 3, 4, 5));
INSTANTIATE_TEST_SUITE_P(Cameras, AssetgenCamera, ::testing::Range(1, 7));

}  // namespace
