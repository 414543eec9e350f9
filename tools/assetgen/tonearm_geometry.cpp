#include "tools/assetgen/tonearm_geometry.h"

#include <cmath>

#include "tools/assetgen/turntable_layout.h"

namespace assetgen {

namespace {

// Counter-clockwise rotation in the horizontal plane.
Vec3 RotateCcw(Vec3 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

TonearmGeometry SolveTonearm() {
  using namespace layout;
  const float phi = kStylusLineAngleDeg * 0.017453292f;
  const Vec3 inward{std::cos(phi), std::sin(phi), 0};
  const Vec3 spindle{kSpindleX, kSpindleY, kStylusTipHeight};
  const Vec3 outer = spindle + inward * kOuterGrooveRadius;
  const Vec3 inner = spindle + inward * kInnerGrooveRadius;
  // The pivot sees the chord from the outer to the inner groove under the whole
  // swing of the ten tracks, and lies on the side from which falling yaw (turning
  // counter-clockwise) carries the stylus inward.
  const float swing = kYawTrack0 - (kYawTrack0 + 9 * kYawStep);
  const float chord = kOuterGrooveRadius - kInnerGrooveRadius;
  const float distance = chord * 0.5f / std::tan(swing * 0.5f);
  const Vec3 side{std::sin(phi), -std::cos(phi), 0};
  TonearmGeometry arm;
  arm.pivot = (outer + inner) * 0.5f + side * distance;
  arm.pivot.z = kArmHeight;
  const Vec3 toOuter = outer - Vec3{arm.pivot.x, arm.pivot.y, outer.z};
  arm.length = Length(toOuter);
  arm.stylusAtRest = Vec3{arm.pivot.x, arm.pivot.y, outer.z} + RotateCcw(toOuter, kYawTrack0);
  return arm;
}

Vec3 ApplyArmYaw(const TonearmGeometry& arm, const Vec3& atRest, float yaw) {
  const Vec3 offset{atRest.x - arm.pivot.x, atRest.y - arm.pivot.y, 0};
  const Vec3 turned = RotateCcw(offset, -yaw);
  return {arm.pivot.x + turned.x, arm.pivot.y + turned.y, atRest.z};
}

float StylusRadiusForTrack(const TonearmGeometry& arm, int track) {
  const float yaw = layout::kYawTrack0 + layout::kYawStep * static_cast<float>(track);
  const Vec3 tip = ApplyArmYaw(arm, arm.stylusAtRest, yaw);
  return std::hypot(tip.x - layout::kSpindleX, tip.y - layout::kSpindleY);
}

}  // namespace assetgen
