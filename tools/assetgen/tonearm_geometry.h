// The tonearm's geometry, solved so that the stylus stands on the outer groove at
// track 0's yaw and near the label at track 9's. The arm turns about a vertical
// axis through its bearing; its mesh is modelled at yaw 0.
#pragma once

#include "tools/assetgen/mesh.h"

namespace assetgen {

struct TonearmGeometry {
  Vec3 pivot;         // bearing point, world
  Vec3 stylusAtRest;  // stylus tip at yaw 0, world
  float length = 0;   // pivot to stylus tip, horizontally
};

TonearmGeometry SolveTonearm();

// Where the player's yaw puts a point of the arm modelled at yaw 0: turned about the
// vertical through the pivot, clockwise seen from above for a positive yaw.
Vec3 ApplyArmYaw(const TonearmGeometry& arm, const Vec3& atRest, float yaw);

// The stylus tip's distance from the spindle for a track index 0..9.
float StylusRadiusForTrack(const TonearmGeometry& arm, int track);

}  // namespace assetgen
