// Key tracks of a 3D Studio scene and their evaluation: Kochanek-Bartels tangents
// with cubic Hermite sampling for vector and scalar tracks, slerp for rotations.
//
// Frames are key-time frame numbers (f32). A track is "empty" when the file gave
// none for it: keyCount 1 and keys null. Each track owns its key array (new[]);
// DestroyTrack releases it. One thread; nothing here touches a device.
#pragma once

#include <cstdint>

#include "platform/d3dx8/d3dx8_math.h"

struct VectorKey {
  float frame;
  D3DXVECTOR3 value;  // stored as (file x, file z, file y)
  D3DXVECTOR3 inTangent;
  D3DXVECTOR3 outTangent;
  float tension;
  float continuity;
  float bias;
};

struct ScalarKey {
  float frame;
  float value;
  float inTangent;
  float outTangent;
  float tension;
  float continuity;
  float bias;
};

struct RotationKey {
  float frame;
  // Relative to the previous key as read; the absolute orientation once prepared.
  D3DXQUATERNION rotation;
};

struct VectorTrack {
  uint32_t keyCount = 1;
  VectorKey* keys = nullptr;
};

struct ScalarTrack {
  uint32_t keyCount = 1;
  ScalarKey* keys = nullptr;
};

struct RotationTrack {
  uint32_t keyCount = 1;
  RotationKey* keys = nullptr;
};

// Tangents of every key (tracks of three or more keys; shorter ones are left alone).
// Preparing a vector or scalar track twice gives the same tangents.
void PrepareTrack(VectorTrack& track);
void PrepareTrack(ScalarTrack& track);
// Turns the relative rotations into absolute orientations: call exactly once, since a
// second call compounds the rotations again.
void PrepareTrack(RotationTrack& track);

// The track's value at frame; keys must have strictly ascending frames. An empty
// track or one with no keys leaves *out unchanged. Two keys that share a frame give
// the later key's value for that segment; a frame before the first key of a track of
// three or more keys gives the first key's value. Two-key vector tracks extrapolate
// along their line; two-key scalar tracks hold their first value.
void SampleTrack(const VectorTrack& track, float frame, D3DXVECTOR3* out);
void SampleTrack(const ScalarTrack& track, float frame, float* out);
void SampleTrack(const RotationTrack& track, float frame, D3DXQUATERNION* out);

// Releases the key array and leaves the track empty.
void DestroyTrack(VectorTrack& track);
void DestroyTrack(ScalarTrack& track);
void DestroyTrack(RotationTrack& track);
