// Tangents and samples of vector, scalar and rotation tracks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene3ds/key_track.h"

namespace {

// Checks key tracks by hand-computed numbers: PrepareTrack turns keys into tangents or accumulated
// rotations, and SampleTrack then evaluates the track at a frame. One table of three-key splines
// drives both the vector and the scalar tests, so the two kinds must agree there; tracks of one
// and two keys, empty tracks and tracks that are destroyed have tests of their own. The fixtures
// lend the track an array held in a std::vector, which lets a test read the prepared keys back
// directly. Rotation samples are taken without preparing, on keys that already hold absolute
// rotations.
constexpr float kTolerance = 1e-4f;

// Input for one key of either fixture. The spline parameters default to zero, so a table row may
// give just frame and value.
struct SplineKey {
  float frame;
  float value;
  float tension = 0.0f;
  float continuity = 0.0f;
  float bias = 0.0f;
};

// A vector track whose components are (v, 2v, -v), so that every component is checked.
struct VectorTrackFixture {
  std::vector<VectorKey> keys;
  VectorTrack track;

  explicit VectorTrackFixture(const std::vector<SplineKey>& spline) {
    for (const SplineKey& k : spline) {
      VectorKey key{};
      key.frame = k.frame;
      key.value = D3DXVECTOR3(k.value, 2.0f * k.value, -k.value);
      key.tension = k.tension;
      key.continuity = k.continuity;
      key.bias = k.bias;
      keys.push_back(key);
    }
    // The pointer is taken only after the last push_back, because growth would move the array.
    track.keyCount = static_cast<uint32_t>(keys.size());
    track.keys = keys.data();
  }
  // The vector owns the keys. Clearing the pointer here, before the members are destroyed, keeps
  // the track's own destruction away from that storage.
  ~VectorTrackFixture() { track.keys = nullptr; }
  // A copied track would still point into the other fixture's vector.
  VectorTrackFixture(const VectorTrackFixture&) = delete;
  VectorTrackFixture& operator=(const VectorTrackFixture&) = delete;
};

// Same scheme as VectorTrackFixture: the vector owns the keys and the track borrows them until the
// destructor clears the pointer.
struct ScalarTrackFixture {
  std::vector<ScalarKey> keys;
  ScalarTrack track;

  explicit ScalarTrackFixture(const std::vector<SplineKey>& spline) {
    for (const SplineKey& k : spline) {
      // Fields are listed in declaration order, so the two zeros must stay between value and
      // tension.
      keys.push_back(ScalarKey{k.frame, k.value, 0.0f, 0.0f, k.tension, k.continuity, k.bias});
    }
    track.keyCount = static_cast<uint32_t>(keys.size());
    track.keys = keys.data();
  }
  ~ScalarTrackFixture() { track.keys = nullptr; }
  ScalarTrackFixture(const ScalarTrackFixture&) = delete;
  ScalarTrackFixture& operator=(const ScalarTrackFixture&) = delete;
};

void ExpectVector(const D3DXVECTOR3& v, float expected, const std::string& where) {
  EXPECT_NEAR(v.x, expected, kTolerance) << where;
  EXPECT_NEAR(v.y, 2.0f * expected, 2.0f * kTolerance) << where;
  EXPECT_NEAR(v.z, -expected, kTolerance) << where;
}

// Tangents are changes of value over a whole segment, not per frame: the straight line rises 10 in
// 10 frames and has tangent 10, not 1.
struct SplineCase {
  const char* name;
  std::vector<SplineKey> keys;
  // OUT0, IN1, OUT1, IN2 of a three-key track.
  float tangents[4];
  // The value between keys is a cubic Hermite blend. For the peak at frame 5, halfway: 0.5 * 0 +
  // 0.5 * 10 + 0.125 * 15 - 0.125 * 0 = 6.875. An empty list checks the tangents alone.
  std::vector<std::pair<float, float>> samples;  // frame, value
};

// In the continuity case IN1 is 0.5 * 0.5 * 10 + 0.5 * 1.5 * (-10) = -5, and OUT1 swaps the
// weights to give 5. OUT0 and IN2 remain 15 and -15 as in the plain peak, so the end tangents do
// not take up the middle key's continuity or bias. With three keys, frames outside the track hold
// the nearest end value: 25 gives 20 in the straight line.
const std::vector<SplineCase>& SplineCases() {
  static const std::vector<SplineCase> cases = {
      {"straight line", {{0, 0}, {10, 10}, {20, 20}}, {10, 10, 10, 10},
       {{0, 0}, {5, 5}, {10, 10}, {15, 15}, {20, 20}, {25, 20}}},
      {"peak", {{0, 0}, {10, 10}, {20, 0}}, {15, 0, 0, -15}, {{5, 6.875f}, {15, 6.875f}}},
      {"peak with tension 1", {{0, 0, 1}, {10, 10, 1}, {20, 0, 1}}, {0, 0, 0, 0},
       {{2.5f, 1.5625f}, {5, 5}, {7.5f, 8.4375f}}},
      {"uneven spacing", {{0, 0}, {10, 10}, {30, 30}}, {10, 10, 20, 20}, {{20, 20}, {5, 5}}},
      // (1 - T)(1 ∓ C)(1 ± B) weights of the middle key, by hand: sIn = sOut = 0.5.
      {"continuity 0.5", {{0, 0}, {10, 10, 0, 0.5f}, {20, 0}}, {15, -5, 5, -15}, {}},
      {"bias 0.5", {{0, 0}, {10, 10, 0, 0, 0.5f}, {20, 0}}, {15, 5, 5, -15}, {}},
      {"before the first key holds it", {{10, 3}, {20, 5}, {30, 9}}, {1.5f, 3, 3, 4.5f}, {{0, 3}, {-100, 3}}},
  };
  return cases;
}

TEST(Scene3dsVectorTrack, ThreeKeyTangentsAndSamples) {
  for (const SplineCase& c : SplineCases()) {
    VectorTrackFixture f(c.keys);
    PrepareTrack(f.track);
    ExpectVector(f.keys[0].outTangent, c.tangents[0], std::string(c.name) + " OUT0");
    ExpectVector(f.keys[1].inTangent, c.tangents[1], std::string(c.name) + " IN1");
    ExpectVector(f.keys[1].outTangent, c.tangents[2], std::string(c.name) + " OUT1");
    ExpectVector(f.keys[2].inTangent, c.tangents[3], std::string(c.name) + " IN2");
    for (const auto& [frame, value] : c.samples) {
      // The starting value matches no expected sample, so a call that writes nothing fails.
      D3DXVECTOR3 out(99.0f, 99.0f, 99.0f);
      SampleTrack(f.track, frame, &out);
      ExpectVector(out, value, std::string(c.name) + " at " + std::to_string(frame));
    }
  }
}

// Runs the same table as the vector test; a new row must hold for both kinds of track.
TEST(Scene3dsScalarTrack, ThreeKeyTangentsAndSamples) {
  for (const SplineCase& c : SplineCases()) {
    ScalarTrackFixture f(c.keys);
    PrepareTrack(f.track);
    EXPECT_NEAR(f.keys[0].outTangent, c.tangents[0], kTolerance) << c.name;
    EXPECT_NEAR(f.keys[1].inTangent, c.tangents[1], kTolerance) << c.name;
    EXPECT_NEAR(f.keys[1].outTangent, c.tangents[2], kTolerance) << c.name;
    EXPECT_NEAR(f.keys[2].inTangent, c.tangents[3], kTolerance) << c.name;
    for (const auto& [frame, value] : c.samples) {
      float out = 99.0f;
      SampleTrack(f.track, frame, &out);
      EXPECT_NEAR(out, value, kTolerance) << c.name << " at " << frame;
    }
  }
}

TEST(Scene3dsVectorTrack, MiddleKeysOfLongerTrackUseTheirNeighbours) {
  // Four keys on a line of slope 1 with uneven spacing: each middle tangent is the
  // segment's own length, so sampling stays on the line.
  VectorTrackFixture f({{0, 0}, {10, 10}, {30, 30}, {35, 35}});
  PrepareTrack(f.track);
  ExpectVector(f.keys[2].inTangent, 20.0f, "IN2");
  ExpectVector(f.keys[2].outTangent, 5.0f, "OUT2");
  // The frames fall in the first, the middle and, twice, the last segment, so each uneven spacing
  // is sampled.
  for (float frame : {3.0f, 17.0f, 31.0f, 34.0f}) {
    D3DXVECTOR3 out{};
    SampleTrack(f.track, frame, &out);
    ExpectVector(out, frame, "on the line");
  }
}

// Tangents are derived from frames, values and spline parameters, which preparing leaves alone, so
// a second pass gives exactly equal results. Rotation tracks differ: there a second pass changes
// the keys.
TEST(Scene3dsVectorTrack, PreparingTwiceGivesTheSameTangents) {
  VectorTrackFixture f({{0, 0}, {10, 10}, {20, 0}, {40, 5}});
  PrepareTrack(f.track);
  // A copy of the vector, not a reference, since the second call writes into f.keys.
  const std::vector<VectorKey> once = f.keys;
  PrepareTrack(f.track);
  for (size_t i = 0; i < once.size(); ++i) {
    EXPECT_EQ(f.keys[i].inTangent, once[i].inTangent) << i;
    EXPECT_EQ(f.keys[i].outTangent, once[i].outTangent) << i;
  }
}

TEST(Scene3dsVectorTrack, OneAndTwoKeys) {
  // With fewer than three keys the spline is not used. Two keys give a straight line that is not
  // clamped: from (0, 0) and (10, 10), frame 15 gives 15, where a three-key track would hold its
  // last value.
  struct Case {
    std::vector<SplineKey> keys;
    float frame;
    float expected;
  };
  const Case cases[] = {
      {{{5, 7}}, 100, 7},                  // one key: its value at every frame
      {{{0, 0}, {10, 10}}, 15, 15},        // two keys: the line goes on after the last
      {{{0, 0}, {10, 10}}, -5, -5},        // and before the first
      {{{0, 0}, {10, 10}}, 2.5f, 2.5f},
      {{{4, 1}, {4, 3}}, 4, 3},            // one frame for both: the later key's value
      {{{4, 1}, {4, 3}}, 9, 3},
  };
  for (const Case& c : cases) {
    VectorTrackFixture f(c.keys);
    PrepareTrack(f.track);
    D3DXVECTOR3 out(99.0f, 99.0f, 99.0f);
    SampleTrack(f.track, c.frame, &out);
    ExpectVector(out, c.expected, "keys " + std::to_string(c.keys.size()) + " at " + std::to_string(c.frame));
  }
}

// A two-key scalar track does not interpolate: it gives the first value, 2, even at frame 50. This
// differs from the vector track, so the two must not be merged without care.
TEST(Scene3dsScalarTrack, TwoKeysHoldTheFirstValue) {
  ScalarTrackFixture f({{0, 2}, {10, 8}});
  PrepareTrack(f.track);
  for (float frame : {-5.0f, 0.0f, 5.0f, 10.0f, 50.0f}) {
    float out = 0.0f;
    SampleTrack(f.track, frame, &out);
    EXPECT_EQ(out, 2.0f) << frame;
  }
}

// A track is empty when it has no key array or when its count is 0. In both cases the output must
// keep what the caller put there, so each starts with distinct numbers that would reveal a partial
// write.
TEST(Scene3dsTracks, EmptyTracksLeaveTheOutputUnchanged) {
  VectorTrack emptyVector;  // key count 1, no key array
  ScalarTrack emptyScalar;
  RotationTrack emptyRotation;
  VectorKey vectorKey{};
  VectorTrack noKeys{0, &vectorKey};
  D3DXVECTOR3 v(1.0f, 2.0f, 3.0f);
  float s = 4.0f;
  D3DXQUATERNION q(1.0f, 2.0f, 3.0f, 4.0f);
  PrepareTrack(emptyVector);
  PrepareTrack(emptyScalar);
  PrepareTrack(emptyRotation);
  SampleTrack(emptyVector, 3.0f, &v);
  SampleTrack(noKeys, 3.0f, &v);
  SampleTrack(emptyScalar, 3.0f, &s);
  SampleTrack(emptyRotation, 3.0f, &q);
  EXPECT_EQ(v, D3DXVECTOR3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(s, 4.0f);
  EXPECT_EQ(q, D3DXQUATERNION(1.0f, 2.0f, 3.0f, 4.0f));
}

// The keys come from new[] because DestroyTrack releases them. Afterwards the track is back in its
// default state, whose count is 1 with a null array, so code must test the pointer and not just
// the count.
TEST(Scene3dsTracks, DestroyReleasesTheKeysAndLeavesTheTrackEmpty) {
  VectorTrack track{3, new VectorKey[3]()};
  DestroyTrack(track);
  EXPECT_EQ(track.keys, nullptr);
  EXPECT_EQ(track.keyCount, 1u);
}

// ---- Rotations ----

D3DXQUATERNION AboutY(float degrees) {
  // A quaternion holds the half angle, and the last factor converts degrees to radians. For 90 the
  // result is about (0, 0.7071, 0, 0.7071); for 360 it is (0, 0, 0, -1), not the identity's +1.
  const float half = degrees * 0.5f * 0.017453292f;
  return {0.0f, std::sin(half), 0.0f, std::cos(half)};
}

// Compares component by component, so q and -q count as different although they describe the same
// rotation. The sign cases below depend on this.
void ExpectQuaternion(const D3DXQUATERNION& q, const D3DXQUATERNION& expected, const std::string& where) {
  EXPECT_NEAR(q.x, expected.x, kTolerance) << where;
  EXPECT_NEAR(q.y, expected.y, kTolerance) << where;
  EXPECT_NEAR(q.z, expected.z, kTolerance) << where;
  EXPECT_NEAR(q.w, expected.w, kTolerance) << where;
}

struct RotationTrackFixture {
  std::vector<RotationKey> keys;
  RotationTrack track;

  explicit RotationTrackFixture(std::vector<RotationKey> k) : keys(std::move(k)) {
    track.keyCount = static_cast<uint32_t>(keys.size());
    // Taken from the member, since the parameter has been moved from.
    track.keys = keys.data();
  }
  ~RotationTrackFixture() { track.keys = nullptr; }
  RotationTrackFixture(const RotationTrackFixture&) = delete;
  RotationTrackFixture& operator=(const RotationTrackFixture&) = delete;
};

// Keys store turns relative to the key before, and preparing replaces them with running totals:
// 90, 180, 270, 360.
TEST(Scene3dsRotationTrack, PreparedQuarterTurnsAddUp) {
  RotationTrackFixture f({{0, AboutY(90)}, {10, AboutY(90)}, {20, AboutY(90)}, {30, AboutY(90)}});
  PrepareTrack(f.track);
  ExpectQuaternion(f.keys[0].rotation, AboutY(90), "key 0");
  ExpectQuaternion(f.keys[1].rotation, AboutY(180), "key 1");
  ExpectQuaternion(f.keys[2].rotation, AboutY(270), "key 2");
  ExpectQuaternion(f.keys[3].rotation, AboutY(360), "key 3");
  // Preparing again compounds the rotations.
  PrepareTrack(f.track);
  // The first key stays at 90 and the second already holds 180, so the second pass makes it 270. A
  // rotation track must therefore be prepared once only.
  ExpectQuaternion(f.keys[1].rotation, AboutY(270), "key 1 prepared twice");
}

TEST(Scene3dsRotationTrack, EachKeyFollowsThePreviousOne) {
  // 90° about X, then 90° about Y: the rotation X followed by Y, the Hamilton product
  // qY·qX = (0.5, 0.5, -0.5, 0.5).
  const float s = std::sqrt(0.5f);
  // The opposite multiplication order would give +0.5 for z, so that one sign tells the two orders
  // apart.
  RotationTrackFixture f({{0, {s, 0, 0, s}}, {10, {0, s, 0, s}}});
  PrepareTrack(f.track);
  ExpectQuaternion(f.keys[1].rotation, {0.5f, 0.5f, -0.5f, 0.5f}, "key 1");
}

// The tracks are sampled unprepared, so their keys are read as absolute rotations. Unlike a
// two-key vector track, a two-key rotation track stops at its last key: frame 50 still gives 90
// degrees.
TEST(Scene3dsRotationTrack, Samples) {
  RotationTrackFixture two({{0, AboutY(0)}, {10, AboutY(90)}});
  RotationTrackFixture three({{0, AboutY(0)}, {10, AboutY(90)}, {20, AboutY(180)}});
  RotationTrackFixture sameFrame({{5, AboutY(0)}, {5, AboutY(90)}});
  RotationTrackFixture opposite({{0, {0, 0, 0, 1}}, {10, {0, 0, 0, -1}}});
  struct Case {
    const char* name;
    // Only a reference, so the fixtures must be declared before the table and outlive it.
    const RotationTrack& track;
    float frame;
    D3DXQUATERNION expected;
  };
  const Case cases[] = {
      {"two keys, halfway", two.track, 5, AboutY(45)},
      {"two keys, after the last", two.track, 50, AboutY(90)},
      {"two keys, on the last", two.track, 10, AboutY(90)},
      {"three keys, second segment", three.track, 15, AboutY(135)},
      {"three keys, on a key", three.track, 10, AboutY(90)},
      {"three keys, after the last", three.track, 25, AboutY(180)},
      {"three keys, before the first", three.track, -5, AboutY(0)},
      {"one frame for both keys", sameFrame.track, 5, AboutY(90)},
      // The same rotation written with the opposite sign: slerp ends on the negated key.
      {"opposite sign, on the last", opposite.track, 10, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    D3DXQUATERNION out(9, 9, 9, 9);
    SampleTrack(c.track, c.frame, &out);
    ExpectQuaternion(out, c.expected, c.name);
  }
}

}  // namespace
