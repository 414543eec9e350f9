/*
 * Builds the parts of the record player and its table as separate meshes from the millimetre
 * constants of the layout. Round parts are profiles of (radius, height) turned about an axis, flat
 * ones are boxes or grids. The arm base and the tonearm must be given the same solved geometry,
 * because the housing of one sits over the column of the other. The tonearm is left at yaw 0,
 * while the lid is already swung open.
 */
#include "tools/assetgen/turntable_parts.h"

#include <cmath>

#include "tools/assetgen/scene_textures.h"
#include "tools/assetgen/turntable_layout.h"

namespace assetgen {

namespace {

using namespace layout;

Frame Upright(float x, float y, float z = 0) {
  Frame f;
  f.origin = {x, y, z};
  return f;
}

// A button, knob or foot: a lathe of stacked rings given as (radius, height) pairs.
void AddKnob(Mesh& mesh, float x, float y, float z, const std::vector<ProfilePoint>& profile, UvRect region) {
  // Profiles run outward along the bottom, up the side and back to the axis at the top, which
  // closes the solid; their heights count from z.
  AddLathe(mesh, Upright(x, y, z), profile, 32, false, NormalSpot(region));
}

}  // namespace

Mesh TableTopMesh() {
  Mesh mesh;
  // Wide enough that no camera sees its edge against the black beyond.
  AddGrid(mesh, {-3000, -2600, 0}, {6000, 0, 0}, {0, 5200, 0}, 60, 52, TiledProjection(700));
  return mesh;
}

Mesh PlinthMesh() {
  Mesh mesh;
  const Frame f = Upright((kPlinthLeft + kPlinthRight) * 0.5f, (kPlinthFront + kPlinthBack) * 0.5f,
                          (kPlinthBottom + kPlinthTop) * 0.5f);
  AddBox(mesh, f, {(kPlinthRight - kPlinthLeft) * 0.5f, (kPlinthBack - kPlinthFront) * 0.5f,
                   (kPlinthTop - kPlinthBottom) * 0.5f},
         50, TiledProjection(320));
  return mesh;
}

Mesh DeckMesh() {
  Mesh mesh;
  const Frame f = Upright((kPlinthLeft + kPlinthRight) * 0.5f, (kPlinthFront + kPlinthBack) * 0.5f,
                          kPlinthTop + kDeckThickness * 0.5f);
  AddBox(mesh, f, {(kPlinthRight - kPlinthLeft) * 0.5f - kDeckInset, (kPlinthBack - kPlinthFront) * 0.5f - kDeckInset,
                   kDeckThickness * 0.5f},
         40, TiledProjection(400));
  return mesh;
}

Mesh PlatterMesh() {
  Mesh mesh;
  const UvMap none = [](const Vec3&, const Vec3&) { return Uv{0.5f, 0.5f}; };  // sphere-mapped at run time
  const float b = kPlatterBottom, t = kPlatterTop, r = kPlatterRadius;
  AddLathe(mesh, Upright(kSpindleX, kSpindleY),
           {{0, b}, {r - 8, b}, {r, b + 3}, {r, t - 3}, {r - 1.5f, t - 0.6f}, {r - 3, t}, {r - 40, t}, {0, t}}, 96, false,
           none);
  // The spindle starts at the platter's top and ends at 127.5, passing through the record, which
  // fills 110 to 112.
  AddLathe(mesh, Upright(kSpindleX, kSpindleY),
           {{0, t}, {kSpindleRadius, t}, {kSpindleRadius, t + 14}, {2.2f, t + 17}, {0, t + 17.5f}}, 24, false, none);
  return mesh;
}

Mesh RecordMesh() {
  Mesh mesh;
  const Frame axis = Upright(kSpindleX, kSpindleY);
  const UvMap planar = TopDownPlanar(kSpindleX, kSpindleY, 2 * kRecordRadius);
  const float top = kRecordTop, bottom = kPlatterTop;
  std::vector<ProfilePoint> outward, inward;
  // Rings every 9 mm: 4.2, 13.2 and on to 148.2, with the edge added at 150. The first is then
  // pulled in to 3.6 to meet the centre hole, without shifting the others.
  for (float r = kSpindleRadius + 0.6f; r < kRecordRadius; r += 9.0f) outward.push_back({r, bottom});
  outward.front().r = kSpindleRadius;
  outward.push_back({kRecordRadius, bottom});
  // The same radii in reverse: the direction of a profile decides which way its surface faces, so
  // the underside runs outward and the playing side inward. Likewise the rim runs up and the hole
  // down.
  for (auto it = outward.rbegin(); it != outward.rend(); ++it) inward.push_back({it->r, top});
  AddLathe(mesh, axis, outward, 128, true, planar);                                              // underside
  AddLathe(mesh, axis, {{kRecordRadius, bottom}, {kRecordRadius, top}}, 128, false, planar);     // rim
  AddLathe(mesh, axis, inward, 128, true, planar);                                               // playing side
  AddLathe(mesh, axis, {{kSpindleRadius, top}, {kSpindleRadius, bottom}}, 24, false, planar);     // centre hole
  return mesh;
}

Mesh ArmBaseMesh(const TonearmGeometry& arm) {
  Mesh mesh;
  const float x = arm.pivot.x, y = arm.pivot.y;
  AddKnob(mesh, x, y, kDeckTop, {{0, 0}, {36, 0}, {36, 7}, {32, 10}, {0, 10}}, kTrimSatin);
  // The column ends 12 mm below the arm's axis, at z = 122; the housing in TonearmMesh begins at
  // 124, so the turning part clears it by 2 mm.
  AddKnob(mesh, x, y, kDeckTop, {{0, 10}, {12, 10}, {12, kArmHeight - kDeckTop - 12}, {0, kArmHeight - kDeckTop - 12}},
          kTrimChrome);
  // The arm rest: a post with a rubber cradle, beside the arm's outermost swing.
  const Vec3 restAtRest = arm.pivot + (arm.stylusAtRest - arm.pivot) * 0.55f;
  // A yaw of 0.36 lies beyond the 0.19 of track 0, on the side away from the record, so the post
  // stays out of the playing swing.
  const Vec3 rest = ApplyArmYaw(arm, restAtRest, 0.36f);
  AddKnob(mesh, rest.x, rest.y, kDeckTop, {{0, 0}, {9, 0}, {9, 3}, {3.5f, 4}, {3.5f, kArmHeight - kDeckTop - 8}, {0, kArmHeight - kDeckTop - 8}},
          kTrimChrome);
  AddBox(mesh, Upright(rest.x, rest.y, kArmHeight - 6), {7, 7, 3}, 20, NormalSpot(kTrimRubber));
  return mesh;
}

Mesh TonearmMesh(const TonearmGeometry& arm) {
  Mesh mesh;
  const Vec3 p = arm.pivot;
  const Vec3 tip = arm.stylusAtRest;
  const Vec3 toTip = Normalized(Vec3{tip.x - p.x, tip.y - p.y, 0});
  // The headshell turns toward the spindle by the usual offset angle.
  const Vec3 toSpindle{kSpindleX - p.x, kSpindleY - p.y, 0};
  // A positive z means the spindle lies counter-clockwise of the arm; the shell turns that way by
  // 0.35 rad, about 20 degrees.
  const float turn = (Cross(toTip, toSpindle).z > 0 ? 1.0f : -1.0f) * 0.35f;
  const Vec3 shellDir = Normalized(toTip * std::cos(turn) + Cross(Vec3{0, 0, 1}, toTip) * std::sin(turn));
  const Vec3 across = Cross(Vec3{0, 0, 1}, shellDir);
  const Vec3 up{0, 0, 1};
  const float shellZ = tip.z + 13.5f;
  // The arm bends here, 38 mm behind the tip: the tube aims at this joint, not at the stylus, and
  // slopes down from 134 to 125.8.
  const Vec3 joint = Vec3{tip.x, tip.y, shellZ} - shellDir * 38.0f;
  // Bearing housing, turning with the arm.
  AddKnob(mesh, p.x, p.y, 0, {{0, p.z - 10}, {14, p.z - 10}, {14, p.z + 9}, {11, p.z + 13}, {0, p.z + 13}}, kTrimChrome);
  // Arm tube down to the headshell collar, and the stub behind the bearing.
  AddLathe(mesh, FrameAlong(p, joint - p), {{0, 0}, {4.5f, 0}, {4.5f, Length(joint - p)}, {0, Length(joint - p)}}, 20,
           false, NormalSpot(kTrimChrome));
  // The stub ends 78 mm behind the pivot, just past the counterweight, which covers 42 to 76.
  const Vec3 back = p - toTip * 78.0f;
  AddTube(mesh, p, back, 4.0f, 16, NormalSpot(kTrimChrome));
  // Counterweight, a rounded drum on the stub.
  AddLathe(mesh, FrameAlong(p - toTip * 42.0f, toTip * -1.0f),
           {{0, 0}, {14, 0}, {17.5f, 2.5f}, {18.5f, 8}, {18.5f, 26}, {17.5f, 31.5f}, {14, 34}, {0, 34}}, 36, true,
           NormalSpot(kTrimSatin));
  // The collar covers the bend: it reaches from 42 to 32 mm behind the tip, and the plate begins
  // at 40.
  AddTube(mesh, joint - shellDir * 4.0f, joint + shellDir * 6.0f, 6.0f, 20, NormalSpot(kTrimSatin));
  // Headshell plate, cartridge, stylus and finger lift.
  Frame shell;
  shell.origin = Vec3{tip.x, tip.y, shellZ} - shellDir * 16.0f;
  shell.x = shellDir;
  shell.y = across;
  shell.z = up;
  AddBox(mesh, shell, {24, 9, 1.6f}, 12, NormalSpot(kTrimSatin));
  Frame cartridge = shell;
  // The body spans 1.5 to 12.1 mm above the tip, so it sinks 0.2 mm into the plate and leaves the
  // stylus point free below.
  cartridge.origin = Vec3{tip.x, tip.y, tip.z + 6.8f} - shellDir * 9.0f;
  AddBox(mesh, cartridge, {9, 7, 5.3f}, 10, NormalSpot(kTrimRubber));
  // Stylus: a cone whose point is the tip, the arm's lowest point.
  const Vec3 cantilever = Vec3{tip.x, tip.y, tip.z + 2.0f} - shellDir * 3.5f;
  AddLathe(mesh, FrameAlong(cantilever, tip - cantilever), {{0, 0}, {0.7f, 0}, {0, Length(tip - cantilever)}}, 8, false,
           NormalSpot(kTrimChrome));
  // The lift starts at the plate's edge, 9 mm from its middle, on the side away from the spindle.
  const Vec3 liftBase = Vec3{tip.x, tip.y, shellZ} - shellDir * 4.0f + across * (turn > 0 ? -9.0f : 9.0f);
  AddTube(mesh, liftBase, liftBase + across * (turn > 0 ? -14.0f : 14.0f) + up * 5.0f, 1.6f, 10, NormalSpot(kTrimChrome));
  return mesh;
}

// ControlsMesh places the lamps by these two points; each lies just under the top of its lens.
Vec3 PowerLampPoint() { return {262, -196, kDeckTop + 6}; }
Vec3 StylusLampPoint() { return {-262, -186, kDeckTop + 58}; }

Mesh ControlsMesh() {
  Mesh mesh;
  const float z = kDeckTop;
  // Start/stop and the two speed buttons along the front edge.
  AddKnob(mesh, -190, -185, z, {{0, 0}, {17, 0}, {17, 3}, {15, 6}, {0, 6}}, kTrimChrome);
  AddKnob(mesh, -140, -188, z, {{0, 0}, {9, 0}, {9, 4}, {8, 5}, {0, 5}}, kTrimSatin);
  AddKnob(mesh, -112, -188, z, {{0, 0}, {9, 0}, {9, 4}, {8, 5}, {0, 5}}, kTrimSatin);
  // Power lamp: a chrome bezel with a glowing lens.
  const Vec3 power = PowerLampPoint();
  AddKnob(mesh, power.x, power.y, z, {{0, 0}, {9, 0}, {9, 2.5f}, {0, 2.5f}}, kTrimChrome);
  AddKnob(mesh, power.x, power.y, z + 2.5f, {{0, 0}, {5.5f, 0}, {5, 2}, {3, 3.2f}, {0, 3.6f}}, kTrimLens);
  // Stylus lamp: a pop-up post whose head lights the record.
  const Vec3 lamp = StylusLampPoint();
  AddKnob(mesh, lamp.x, lamp.y, z, {{0, 0}, {13, 0}, {13, 4}, {5, 5}, {5, lamp.z - z - 9}, {0, lamp.z - z - 9}}, kTrimChrome);
  AddKnob(mesh, lamp.x, lamp.y, lamp.z - 9, {{0, 0}, {8, 0}, {9, 6}, {7.5f, 9}, {0, 9.5f}}, kTrimLens);
  return mesh;
}

Mesh FittingsMesh() {
  Mesh mesh;
  for (const float x : {kPlinthLeft + 45, kPlinthRight - 45}) {
    for (const float y : {kPlinthFront + 45, kPlinthBack - 45}) {
      AddKnob(mesh, x, y, 0, {{0, 0}, {26, 0}, {28, 3}, {28, 9}, {24, kFootHeight}, {0, kFootHeight}}, kTrimRubber);
    }
  }
  for (const float x : {-200.0f, 200.0f}) {
    AddBox(mesh, Upright(x, kHingeY + 6, kHingeZ - 4), {16, 8, 9}, 20, NormalSpot(kTrimChrome));
  }
  return mesh;
}

Mesh DustCoverMesh() {
  // The closed lid: a five-sided shell over the plinth, seen from both sides; it is
  // then swung open about the hinge line at the back.
  const float x0 = kPlinthLeft + 2, x1 = kPlinthRight - 2, y0 = kPlinthFront + 2, y1 = kHingeY;
  const float z0 = kHingeZ, z1 = kHingeZ + 110;
  const UvMap uv = TiledProjection(600);
  Mesh shell;
  const auto panel = [&](Vec3 origin, Vec3 u, Vec3 v) {
    const int nu = static_cast<int>(std::ceil(Length(u) / 80.0f)), nv = static_cast<int>(std::ceil(Length(v) / 80.0f));
    AddGrid(shell, origin, u, v, nu, nv, uv);
    // Starting at the far end and running back covers the same rectangle facing the other way; the
    // calls below order u and v so that the first grid faces outward.
    AddGrid(shell, origin + u, u * -1.0f, v, nu, nv, uv);  // the inside face
  };
  panel({x0, y0, z1}, {x1 - x0, 0, 0}, {0, y1 - y0, 0});  // top
  panel({x0, y0, z0}, {x1 - x0, 0, 0}, {0, 0, z1 - z0});  // front
  panel({x1, y1, z0}, {x0 - x1, 0, 0}, {0, 0, z1 - z0});  // back
  panel({x0, y1, z0}, {0, y0 - y1, 0}, {0, 0, z1 - z0});  // left
  panel({x1, y0, z0}, {0, y1 - y0, 0}, {0, 0, z1 - z0});  // right
  // The lid reaches forward from the hinge (negative y), so a negative angle lifts it: at 90
  // degrees a point 100 mm in front would end 100 mm above the hinge.
  const float a = -kLidOpenDegrees * 0.017453292f;
  for (Vec3& p : shell.positions) {
    const float y = p.y - kHingeY, z = p.z - kHingeZ;
    p.y = kHingeY + y * std::cos(a) - z * std::sin(a);
    p.z = kHingeZ + y * std::sin(a) + z * std::cos(a);
  }
  return shell;
}

Mesh BadgeMesh() {
  Mesh mesh;
  // Held 0.8 mm in front of the plinth, so the two surfaces do not compete at the same depth.
  const float x0 = -90, x1 = 90, z0 = 34, z1 = 64, y = kPlinthFront - 0.8f;
  AddGrid(mesh, {x0, y, z0}, {x1 - x0, 0, 0}, {0, 0, z1 - z0}, 6, 1, [=](const Vec3& p, const Vec3&) {
    // v counts down from the upper edge: 0 at z = 64, 1 at z = 34.
    return Uv{(p.x - x0) / (x1 - x0), (z1 - p.z) / (z1 - z0)};
  });
  return mesh;
}

Mesh EmitterMesh() {
  Mesh mesh;
  const float half = 110;
  // One cell, 220 mm wide, centred on the spindle and 3 mm above the playing side.
  AddGrid(mesh, {kSpindleX - half, kSpindleY - half, kRecordTop + 3}, {2 * half, 0, 0}, {0, 2 * half, 0}, 1, 1,
          TiledProjection(1000));
  return mesh;
}

}  // namespace assetgen
