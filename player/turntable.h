// The record's spin and the tonearm's swing, written over the animated matrices.
#pragma once

struct MeshObject;

struct Turntable {
  MeshObject* record = nullptr;   // the last mesh whose name begins with "pl"
  MeshObject* tonearm = nullptr;  // the last mesh whose name begins with "ig"
};

// angle in radians (ticks × 0.015).
void UpdateRecordTransform(Turntable& turntable, float angle);
// position 0..2250: selected index × 250, interpolated during a sweep.
void UpdateTonearmTransform(Turntable& turntable, float position);
