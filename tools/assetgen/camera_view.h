// A camera key's view as the engine sets it up: looking from the eye at the target,
// up tilted by the roll, a vertical field of view of fov + 1 degrees, aspect 4:3.
// The demo's shots are planned with it and its tests project their keys with it.
#pragma once

#include "tools/assetgen/mesh.h"

namespace assetgen {

inline constexpr float kViewAspect = 4.0f / 3.0f;

struct CameraView {
  CameraView(Vec3 from, Vec3 to, float fovDegrees, float rollDegrees);

  // Frame fractions: 0 at the left and top edges, 1 at the right and bottom.
  float X(Vec3 p) const;
  float Y(Vec3 p) const;
  // Distance in front of the eye along the line of sight; not above 0 behind it.
  float Depth(Vec3 p) const { return Dot(p - eye, forward); }

  Vec3 eye, forward, right, up;
  float tanHalf;  // tangent of half the vertical field of view
};

}  // namespace assetgen
