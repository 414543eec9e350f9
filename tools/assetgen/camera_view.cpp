/*
 * Builds a view basis from a camera key and projects points to frame fractions through it.
 */
#include "tools/assetgen/camera_view.h"

#include <cmath>

namespace assetgen {

CameraView::CameraView(Vec3 from, Vec3 to, float fovDegrees, float rollDegrees) : eye(from) {
  forward = Normalized(to - from);
  // The line of sight must not be parallel to z, or this cross product is zero.
  const Vec3 level = Normalized(Cross(forward, Vec3{0, 0, 1}));
  const Vec3 upright = Cross(level, forward);
  const float roll = rollDegrees * 0.017453292f;
  // At a roll of 90 degrees, right becomes minus upright and up becomes level.
  right = level * std::cos(roll) - upright * std::sin(roll);
  up = upright * std::cos(roll) + level * std::sin(roll);
  tanHalf = std::tan((fovDegrees + 1.0f) * 0.5f * 0.017453292f);
}

float CameraView::X(Vec3 p) const { return 0.5f + 0.5f * Dot(p - eye, right) / (Depth(p) * tanHalf * kViewAspect); }

float CameraView::Y(Vec3 p) const { return 0.5f - 0.5f * Dot(p - eye, up) / (Depth(p) * tanHalf); }

}  // namespace assetgen
