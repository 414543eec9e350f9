#include "tools/assetgen/show_animation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/assetgen/camera_view.h"
#include "tools/assetgen/tonearm_geometry.h"
#include "tools/assetgen/turntable_layout.h"
#include "tools/assetgen/turntable_parts.h"

namespace assetgen {

namespace {

using namespace layout;

constexpr float kTau = 6.2831853f;

// A slow oscillation: sin of 2π·seconds/period, with a phase in radians.
float Wave(float seconds, float period, float phase = 0) { return std::sin(kTau * seconds / period + phase); }

// The track menu covers the top left of the screen (to about 40 % of its width and
// half its height) and is added onto the scene, so the shots keep what they look at
// to the right of and below it, with the table's dark top behind the menu.
enum class Framing {
  kDetail,        // the target moved off centre, below
  kWholePlayer,   // the plinth fitted to the box below, centred in it
  kArmBackClear,  // the same, set against the box's bottom right corner and kept small
                  // enough for the arm's pillar and counterweight to clear the menu's rows
};

struct Shot {
  std::function<Vec3(float)> position, target;
  std::function<float(float)> fov, roll;
  Framing framing = Framing::kDetail;
  // Detail shots: the target's move towards the right and the bottom edge, in
  // half-widths and half-heights.
  float right = 0.3f;
  float down = 0.2f;
  // Seconds the shot's own clock runs ahead of the show's: where a periodic path
  // stands at its last key, which the camera holds once the show runs past it.
  float lead = 0.0f;
};

// Where a whole-player shot puts the plinth, in fractions of the frame from its top
// left: right of the menu's rows where it reaches the menu's height, clear of the
// frame's edges, and large enough to leave little of the table around it.
constexpr float kFitLeft = 0.2f, kFitRight = 0.99f, kFitTop = 0.27f, kFitBottom = 0.975f;
// Right of or below this, a point is clear of the menu's rows (with a small margin).
constexpr float kMenuClearX = 0.39f, kMenuClearY = 0.51f;

struct Aim {
  Vec3 eye, target;
};

Aim AimOffCentre(Vec3 eye, Vec3 subject, float fovDegrees, const Shot& shot) {
  const Vec3 forward = Normalized(subject - eye);
  const Vec3 right = Normalized(Cross(forward, Vec3{0, 0, 1}));
  const Vec3 up = Cross(right, forward);
  const float halfHeight = Length(subject - eye) * std::tan(fovDegrees * 0.5f * 0.017453292f);
  return {eye, subject - right * (shot.right * kViewAspect * halfHeight) + up * (shot.down * halfHeight)};
}

// The arm's pillar and counterweight, bright metal at the plinth's back: the bearing
// from the deck up, and the drum's far end (its top and bottom) at the yaws of the
// first and the last track.
std::vector<Vec3> ArmBack() {
  const TonearmGeometry arm = SolveTonearm();
  const Vec3 p = arm.pivot;
  const Vec3 toTip = Normalized(Vec3{arm.stylusAtRest.x - p.x, arm.stylusAtRest.y - p.y, 0});
  std::vector<Vec3> points{{p.x, p.y, kDeckTop}, p};
  for (float yaw : {kYawTrack0, kYawTrack0 + 9 * kYawStep})
    for (float lift : {-20.0f, 20.0f}) points.push_back(ApplyArmYaw(arm, p - toTip * 80.0f + Vec3{0, 0, lift}, yaw));
  return points;
}

// At every key the eye moves along its line to the target and the aim turns (damped
// steps) until the plinth's corners fill the fit box: centred in it, or set against
// its bottom right corner and kept small enough for the arm's back to clear the menu.
Aim FitPlayer(Vec3 eye, Vec3 subject, float fovDegrees, float rollDegrees, bool armBackClear) {
  static const std::vector<Vec3> armBack = ArmBack();
  const Vec3 away = Normalized(eye - subject);
  float distance = Length(eye - subject);
  Vec3 target = subject;
  for (int step = 0; step < 40; ++step) {
    const CameraView view(subject + away * distance, target, fovDegrees, rollDegrees);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (float x : {kPlinthLeft, kPlinthRight})
      for (float y : {kPlinthFront, kPlinthBack})
        for (float z : {0.0f, kDeckTop}) {
          const Vec3 corner{x, y, z};
          left = std::min(left, view.X(corner));
          right = std::max(right, view.X(corner));
          top = std::min(top, view.Y(corner));
          bottom = std::max(bottom, view.Y(corner));
        }
    // Each point is clear once right of or below the menu; shrinking about the box's
    // bottom right corner moves it there.
    float armScale = 0;
    if (armBackClear) {
      for (const Vec3& point : armBack) {
        const float byX = (right - view.X(point)) / (right - kMenuClearX);
        const float byY = (bottom - view.Y(point)) / (bottom - kMenuClearY);
        armScale = std::max(armScale, std::min(byX, byY));
      }
    }
    const float scale =
        std::max({(right - left) / (kFitRight - kFitLeft), (bottom - top) / (kFitBottom - kFitTop), armScale});
    distance *= 1.0f + 0.6f * (scale - 1.0f);
    const float halfHeight = Length(target - view.eye) * view.tanHalf;
    const float dx = armBackClear ? right - kFitRight : (left + right - kFitLeft - kFitRight) * 0.5f;
    const float dy = armBackClear ? bottom - kFitBottom : (top + bottom - kFitTop - kFitBottom) * 0.5f;
    target = target + view.right * (0.6f * dx * 2.0f * kViewAspect * halfHeight) - view.up * (0.6f * dy * 2.0f * halfHeight);
  }
  return {subject + away * distance, target};
}

CameraDef Sample(const char* name, const Shot& shot) {
  CameraDef camera;
  camera.name = name;
  for (int frame = 0; frame <= kShowEndFrame; frame += kKeySpacing) {
    const float s = static_cast<float>(frame) / 60.0f + shot.lead;
    const float fov = shot.fov(s);
    const float roll = shot.roll(s);
    const bool armBackClear = shot.framing == Framing::kArmBackClear;
    const Aim aim = shot.framing != Framing::kDetail
                        ? FitPlayer(shot.position(s), shot.target(s), fov, roll, armBackClear)
                        : AimOffCentre(shot.position(s), shot.target(s), fov, shot);
    camera.positions.push_back({frame, aim.eye});
    camera.targets.push_back({frame, aim.target});
    camera.fovs.push_back({frame, fov});
    camera.rolls.push_back({frame, roll});
  }
  return camera;
}

const Vec3 kDeckCentre{40, 10, kRecordTop};
const Vec3 kRecordCentre{kSpindleX, kSpindleY, kRecordTop};

Vec3 Around(Vec3 centre, float degrees, float radius, float height) {
  const float a = degrees * 0.017453292f;
  return centre + Vec3{radius * std::cos(a), radius * std::sin(a), height};
}

}  // namespace

std::vector<CameraDef> ShowCameras() {
  std::vector<CameraDef> cameras;
  // 1: the showcase, swinging around the front at a comfortable distance.
  cameras.push_back(Sample("Showcase", {
      [](float s) { return Around(kDeckCentre, -90 + 50 * Wave(s, 95), 880 + 100 * Wave(s, 61), 440 + 100 * Wave(s, 47, 1)); },
      [](float s) { return kDeckCentre + Vec3{40 * Wave(s, 71), 30 * Wave(s, 53), -20}; },
      [](float s) { return 40 + 4 * Wave(s, 83); },
      [](float s) { return 2 * Wave(s, 67); },
      Framing::kArmBackClear}));
  // 2: close on the stylus and the grooves it plays.
  const float phi = kStylusLineAngleDeg * 0.017453292f;
  const Vec3 grooves = kRecordCentre + Vec3{105 * std::cos(phi), 105 * std::sin(phi), 4};
  cameras.push_back(Sample("Stylus", {
      [grooves](float s) { return Around(grooves, -20 + 25 * Wave(s, 70), 270 + 40 * Wave(s, 37), 70 + 35 * Wave(s, 41)); },
      [grooves](float s) { return grooves + Vec3{15 * Wave(s, 29), 15 * Wave(s, 31, 2), 0}; },
      [](float s) { return 30 + 3 * Wave(s, 43); },
      [](float s) { return 4 * Wave(s, 59); },
      Framing::kDetail, 0.25f, 0.0f}));  // low over the record: the dark room above is already behind the menu
  // 3: from above, looking down on the spinning label, slowly banking. The eye keeps
  // to the right and banks mostly clockwise, so the arm's pillar and counterweight at
  // the plinth's back left stay right of and below the menu's rows.
  cameras.push_back(Sample("Overhead", {
      [](float s) { return kRecordCentre + Vec3{30 + 110 * Wave(s, 90), -260 + 80 * Wave(s, 90, 1.57f), 820 + 120 * Wave(s, 77)}; },
      [](float s) { return kRecordCentre + Vec3{30 * Wave(s, 55), 25 * Wave(s, 65), 0}; },
      [](float s) { return 46 + 6 * Wave(s, 101); },
      [](float s) { return -6 + 12 * Wave(s, 120); },
      Framing::kWholePlayer}));
  // 4: low along the front, the light grazing the record.
  cameras.push_back(Sample("Low sweep", {
      [](float s) { return Vec3{400 * Wave(s, 80), -980 + 60 * Wave(s, 33), 330 + 45 * Wave(s, 53)}; },
      [](float s) { return Vec3{0.3f * 430 * Wave(s, 80), 10, kPlinthTop}; },
      [](float s) { return 34 + 3 * Wave(s, 47); },
      [](float s) { return -3 * Wave(s, 80); },
      Framing::kArmBackClear}));
  // 5: a crane, from wide shots all around the player to close ones, zooming.
  cameras.push_back(Sample("Crane", {
      [](float s) { return Around(kDeckCentre, -40 + 360 * s / 240, 980 + 260 * Wave(s, 120), 560 + 240 * Wave(s, 85)); },
      [](float s) { return kDeckCentre + Vec3{0, 0, -10 + 20 * Wave(s, 60)}; },
      [](float s) { return 38 + 12 * Wave(s, 120, 3.14f); },
      [](float) { return 0.0f; },
      Framing::kArmBackClear}));
  // 6: a banking fly-by in figure eights over the platter and the arm, never lower than
  // 320 above the record: closer, the label and the arm tube fill the menu's corner.
  cameras.push_back(Sample("Flyby", {
      [](float s) { return kRecordCentre + Vec3{520 * Wave(s, 60), -120 + 300 * Wave(s, 30), 400 + 80 * Wave(s, 60, 1.57f)}; },
      [](float s) { return kRecordCentre + Vec3{90 * Wave(s, 60, 1), 60 * Wave(s, 60, 2.5f), 0}; },
      [](float s) { return 44 + 4 * Wave(s, 37); },
      [](float s) { return 14 * Wave(s, 60); },
      // High, the record further right and lower: the label and the arm pass behind the
      // menu's rows only for moments, and the last key is clear of them.
      Framing::kDetail, 0.6f, 0.45f, 20.0f}));
  return cameras;
}

std::vector<OmniDef> ShowOmniLights() {
  // Colours drift slowly through a few related tints, one key every few seconds.
  const auto drifting = [](float period, std::vector<Vec3> tints) {
    std::vector<Key<Vec3>> keys;
    const int spacing = static_cast<int>(period * 60.0f);
    for (int frame = 0, i = 0; frame <= kShowEndFrame; frame += spacing, ++i) {
      keys.push_back({frame, tints[static_cast<size_t>(i) % tints.size()]});
    }
    return keys;
  };
  std::vector<OmniDef> lights;
  lights.push_back({"Key light", {-500, -600, 750}, {1.0f, 0.92f, 0.8f},
                    drifting(14, {{1.0f, 0.92f, 0.8f}, {1.0f, 0.84f, 0.68f}, {0.92f, 0.92f, 1.0f}, {1.0f, 0.9f, 0.85f}})});
  lights.push_back({"Fill light", {650, 420, 520}, {0.3f, 0.42f, 0.9f},
                    drifting(11, {{0.3f, 0.42f, 0.9f}, {0.55f, 0.28f, 0.85f}, {0.2f, 0.62f, 0.75f}})});
  lights.push_back({"Rim light", {-150, 900, 380}, {0.85f, 0.35f, 0.55f},
                    drifting(17, {{0.85f, 0.35f, 0.55f}, {0.95f, 0.55f, 0.25f}, {0.7f, 0.3f, 0.85f}})});
  lights.push_back({"flrPower", PowerLampPoint() + Vec3{0, 0, 4}, {1.0f, 0.5f, 0.2f}, {}});
  lights.push_back({"flrLamp", StylusLampPoint(), {1.0f, 0.9f, 0.7f}, {}});
  return lights;
}

std::vector<SpotDef> ShowSpotLights() {
  SpotDef spot;
  spot.name = "Top spot";
  spot.position = {60, -160, 900};
  spot.target = kRecordCentre;
  spot.colour = {1.0f, 0.95f, 0.86f};
  // A wide falloff around a small hotspot: the pool of light on the record and the
  // table fades out instead of ending in a hard edge.
  spot.hotspot = 12;
  spot.falloff = 46;
  for (int frame = 0; frame <= kShowEndFrame; frame += 720) {
    const float s = static_cast<float>(frame) / 60.0f;
    spot.positions.push_back({frame, Vec3{60 + 90 * Wave(s, 96), -160 + 70 * Wave(s, 96, 1.57f), 900}});
    spot.targets.push_back({frame, kRecordCentre + Vec3{25 * Wave(s, 72), 25 * Wave(s, 84), 0}});
    spot.hotspots.push_back({frame, 12 + 3 * Wave(s, 48)});
    spot.falloffs.push_back({frame, 46 + 6 * Wave(s, 48)});
  }
  return {spot};
}

}  // namespace assetgen
