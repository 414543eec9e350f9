// Track preparation and sampling. Vector and scalar tracks share one implementation:
// the formulas act on each component alike.
#include "scene3ds/key_track.h"

namespace {

// Tangents measured per segment (the halving and doubling of the usual
// Kochanek-Bartels form cancel out), which is what HermiteValue expects.
template <typename Key>
void PrepareTangents(Key* keys, uint32_t count) {
  // Both end formulas reach two keys inward, so three keys are the least they can use. The
  // samplers read no tangents from shorter tracks.
  if (keys == nullptr || count < 3) {
    return;
  }
  {
    const Key& k0 = keys[0];
    const Key& k1 = keys[1];
    const Key& k2 = keys[2];
    // Weighs the overall slope by the first segment's share of the two-segment span. Evenly spaced
    // frames 0, 10, 20 give 0.25 - 0.25 + 0.5 = 0.5; frames 0, 10, 40 give 0.625.
    const float o = 0.25f - (k1.frame - k0.frame) / ((k2.frame - k0.frame) * 2.0f) + 0.5f;
    keys[0].outTangent = ((k1.value - k0.value - (k2.value - k0.value) * 0.5f) * 1.5f +
                          (k2.value - k0.value) * o) * (1.0f - k0.tension);
  }
  for (uint32_t i = 1; i + 1 < count; ++i) {
    const Key& prev = keys[i - 1];
    const Key& next = keys[i + 1];
    Key& key = keys[i];
    const float span = next.frame - prev.frame;
    // The two shares add up to 1 and scale each tangent to the length of its own segment. With
    // tension, continuity and bias at 0, frames 0, 10, 40 and value steps of 2 and 6 give an
    // inTangent of 8 * 0.25 = 2 and an outTangent of 8 * 0.75 = 6.
    const float sIn = (key.frame - prev.frame) / span;
    const float sOut = (next.frame - key.frame) / span;
    const auto dp = key.value - prev.value;
    const auto dn = next.value - key.value;
    const float t = 1.0f - key.tension;
    const float c = key.continuity;
    const float b = key.bias;
    key.inTangent = (dp * (t * (1.0f - c) * (1.0f + b)) + dn * (t * (1.0f + c) * (1.0f - b))) * sIn;
    key.outTangent = (dp * (t * (1.0f + c) * (1.0f + b)) + dn * (t * (1.0f - c) * (1.0f - b))) * sOut;
  }
  {
    // Mirrors the first key, using the last segment's share. The first key's inTangent and the
    // last key's outTangent stay unset, since no segment reads them.
    const uint32_t last = count - 1;
    const Key& k0 = keys[last - 2];
    const Key& k1 = keys[last - 1];
    const Key& k2 = keys[last];
    const float o = 0.25f - (k2.frame - k1.frame) / ((k2.frame - k0.frame) * 2.0f) + 0.5f;
    keys[last].inTangent = ((k2.value - k1.value - (k2.value - k0.value) * 0.5f) * 1.5f +
                            (k2.value - k0.value) * o) * (1.0f - k2.tension);
  }
}

// Index of the first key whose frame lies after frame; count when there is none.
template <typename Key>
uint32_t FirstKeyAfter(const Key* keys, uint32_t count, float frame) {
  uint32_t i = 0;
  // A key exactly at frame is passed over, so keys at 0, 10, 20 sampled at 10 give index 2 and the
  // segment starts at the key itself. The negated test also runs a NaN frame to count.
  while (i < count && !(keys[i].frame > frame)) {
    ++i;
  }
  return i;
}

// Cubic Hermite value of a track of three or more keys.
template <typename Key>
auto HermiteValue(const Key* keys, uint32_t count, float frame) {
  const uint32_t i = FirstKeyAfter(keys, count, frame);
  // Past the last key the track holds its last value; there is no segment to interpolate.
  if (i == count) {
    return keys[count - 1].value;
  }
  if (i == 0) {
    return keys[0].value;
  }
  // keys[i - 1].frame <= frame < keys[i].frame, so the segment has a length.
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  const float u = (frame - a.frame) / (b.frame - a.frame);
  const float u2 = u * u;
  const float u3 = u2 * u;
  // The weights for the two end values and the two tangents. At u = 0 only h1 is nonzero, so the
  // curve passes through the key; at u = 0.5 they are 0.5, 0.5, 0.125 and -0.125.
  const float h1 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  const float h2 = 3.0f * u2 - 2.0f * u3;
  const float h3 = u3 - 2.0f * u2 + u;
  const float h4 = u3 - u2;
  return a.value * h1 + a.outTangent * h3 + b.value * h2 + b.inTangent * h4;
}

// Both tests are needed: an empty track has a keyCount of 1 with null keys.
template <typename Track>
bool HasKeys(const Track& track) {
  return track.keys != nullptr && track.keyCount > 0;
}

template <typename Track>
void ReleaseKeys(Track& track) {
  delete[] track.keys;
  track.keys = nullptr;
  // Matches the default state of a track, so destroying it a second time only deletes null.
  track.keyCount = 1;
}

}  // namespace

void PrepareTrack(VectorTrack& track) { PrepareTangents(track.keys, track.keyCount); }

void PrepareTrack(ScalarTrack& track) { PrepareTangents(track.keys, track.keyCount); }

void PrepareTrack(RotationTrack& track) {
  if (!HasKeys(track)) {
    return;
  }
  // Runs upwards because each step needs the previous key already made absolute: rotations r0, r1,
  // r2 become r0, then r0 followed by r1, then that followed by r2.
  for (uint32_t j = 1; j < track.keyCount; ++j) {
    D3DXQuaternionMultiply(&track.keys[j].rotation, &track.keys[j - 1].rotation, &track.keys[j].rotation);
  }
}

void SampleTrack(const VectorTrack& track, float frame, D3DXVECTOR3* out) {
  if (!HasKeys(track)) {
    return;
  }
  const VectorKey* keys = track.keys;
  if (track.keyCount == 1) {
    *out = keys[0].value;
  } else if (track.keyCount == 2) {
    // Keeps the division below from having a zero divisor.
    if (keys[1].frame == keys[0].frame) {
      *out = keys[1].value;
      return;
    }
    // Not clamped: keys at frames 0 and 10 sampled at 15 give u = 1.5, that is 1.5 times the
    // second value minus half the first.
    const float u = (frame - keys[0].frame) / (keys[1].frame - keys[0].frame);
    *out = keys[1].value * u + keys[0].value * (1.0f - u);
  } else {
    *out = HermiteValue(keys, track.keyCount, frame);
  }
}

void SampleTrack(const ScalarTrack& track, float frame, float* out) {
  if (!HasKeys(track)) {
    return;
  }
  *out = track.keyCount < 3 ? track.keys[0].value : HermiteValue(track.keys, track.keyCount, frame);
}

void SampleTrack(const RotationTrack& track, float frame, D3DXQUATERNION* out) {
  if (!HasKeys(track)) {
    return;
  }
  const RotationKey* keys = track.keys;
  const uint32_t count = track.keyCount;
  if (count == 1) {
    *out = keys[0].rotation;
    return;
  }
  // A two-key track has just the segment ending at key 1; longer tracks search for theirs.
  uint32_t i = 1;
  if (count == 2) {
    if (keys[1].frame < frame || keys[1].frame == keys[0].frame) {
      *out = keys[1].rotation;
      return;
    }
  } else {
    i = FirstKeyAfter(keys, count, frame);
    if (i == count) {
      *out = keys[count - 1].rotation;
      return;
    }
    if (i == 0) {
      *out = keys[0].rotation;
      return;
    }
  }
  const RotationKey& a = keys[i - 1];
  const RotationKey& b = keys[i];
  // The returns above leave i at 1 or more and the two frames different, so the weight has a
  // nonzero divisor.
  D3DXQuaternionSlerp(out, &a.rotation, &b.rotation, (frame - a.frame) / (b.frame - a.frame));
}

void DestroyTrack(VectorTrack& track) { ReleaseKeys(track); }

void DestroyTrack(ScalarTrack& track) { ReleaseKeys(track); }

void DestroyTrack(RotationTrack& track) { ReleaseKeys(track); }
