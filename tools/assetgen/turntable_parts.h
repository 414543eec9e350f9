// The meshes of the record player, each modelled in place (world coordinates,
// millimetres, z up) with its texture coordinates. See turntable_layout.h.
#pragma once

#include "tools/assetgen/mesh.h"
#include "tools/assetgen/tonearm_geometry.h"

namespace assetgen {

Mesh TableTopMesh();
Mesh PlinthMesh();
Mesh DeckMesh();
Mesh PlatterMesh();  // platter and spindle
Mesh RecordMesh();   // one disc, planar mapped onto "vinyl.jpg"
Mesh ArmBaseMesh(const TonearmGeometry& arm);  // bearing pillar and arm rest
Mesh TonearmMesh(const TonearmGeometry& arm);  // at yaw 0
Mesh ControlsMesh();   // buttons, the power lamp, the stylus lamp
Mesh FittingsMesh();   // feet and lid hinges
Mesh DustCoverMesh();  // open lid, both sides of every face
Mesh BadgeMesh();      // name plate on the plinth's front
Mesh EmitterMesh();    // a flat square above the record

// Lid hinge line and opening, shared with the hinge fittings.
inline constexpr float kHingeY = 273, kHingeZ = 84, kLidOpenDegrees = 100;
// Where the two flare lamps glow.
Vec3 PowerLampPoint();
Vec3 StylusLampPoint();

}  // namespace assetgen
