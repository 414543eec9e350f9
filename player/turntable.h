// The record's spin and the tonearm's swing, written over the world matrices that
// the scene animation gave the two meshes (after AnimateScene, before RenderScene).
#pragma once

struct FrameClock;
struct MeshObject;

struct Turntable {
  MeshObject* record = nullptr;   // the last mesh whose name begins with "pl"
  MeshObject* tonearm = nullptr;  // the last mesh whose name begins with "ig"
  const FrameClock* clock = nullptr;  // the show's clock: the tonearm's scale is taken at its ticks
};

// Finds both meshes in the scene's list: the last name beginning with "pl" is the
// record, the last beginning with "ig" the tonearm (case-sensitive; what follows
// the two characters does not matter). A mesh not found stays null.
void FindTurntableMeshes(Turntable& turntable, MeshObject* meshes);

// The record turned by −angle about the vertical axis (angle in radians, ticks ×
// 0.015), scaled by its scale track at frame `angle` and placed at its frame-0
// position. Nothing without a record mesh.
void UpdateRecordTransform(Turntable& turntable, float angle);

// The tonearm turned by −(position − 1900) × 0.0001 radians (position: track index
// × 250, interpolated during a sweep), scaled by its scale track at the clock's
// ticks (0 without a clock) and placed at its frame-0 position. Nothing without a
// tonearm mesh.
void UpdateTonearmTransform(Turntable& turntable, float position);
