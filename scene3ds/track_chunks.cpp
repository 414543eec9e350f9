/*
 * Turns the key lists of keyframer chunks into heap arrays owned by their tracks. The public
 * overloads all lead to ReadKeys, which checks the key count against the bytes present, allocates,
 * and calls the ReadKey overload for the key type until the count is reached or a key is cut off.
 * Each ReadKey takes the timing first and the value after it, as they lie in the file. The track
 * is changed only at the end, so an early return leaves its old keys in place.
 */
#include "scene3ds/track_chunks.h"

#include <cmath>
#include <type_traits>

#include "scene3ds/log_number.h"

namespace {

constexpr size_t kKeyCountOffset = 10;
constexpr size_t kKeyHeaderSize = 6;  // frame and spline flags

// Spline flag bits: tension, continuity, bias are kept; ease to and from are not.
constexpr int kKeptSplineFloats = 3;
constexpr int kSplineFloats = 5;

struct KeyTiming {
  float frame = 0.0f;
  float spline[kKeptSplineFloats] = {};  // tension, continuity, bias
};

bool ReadKeyTiming(ByteReader& reader, KeyTiming& timing) {
  int32_t frame = 0;
  uint16_t flags = 0;
  if (!reader.I32(frame) || !reader.U16(flags)) {
    return false;
  }
  timing.frame = static_cast<float>(frame);
  // The floats follow the flags in bit order, and one whose bit is clear takes no bytes. Flags
  // 0x05 bring tension and bias, so 8 bytes are read and continuity stays 0. Bits above the fifth
  // are ignored.
  for (int bit = 0; bit < kSplineFloats; ++bit) {
    if ((flags & (1u << bit)) == 0) {
      continue;
    }
    // The ease values are not kept, but their 4 bytes must still be passed over, or the key's
    // value would be read from the wrong place.
    const bool read = bit < kKeptSplineFloats ? reader.F32(timing.spline[bit]) : reader.Skip(4);
    if (!read) {
      return false;
    }
  }
  return true;
}

bool ReadKey(LogBatch& log, ByteReader& reader, VectorKey& key) {
  KeyTiming timing;
  if (!ReadKeyTiming(reader, timing) || !ReadFileTriple(reader, key.value)) {
    return false;
  }
  key.frame = timing.frame;
  key.tension = timing.spline[0];
  key.continuity = timing.spline[1];
  key.bias = timing.spline[2];
  // Logged only once the whole key is read, so a key that is cut off leaves no line.
  LogLine(log)
      .Text("Frame:  ")
      .Fixed(key.frame)
      .Text("   X:  ")
      .Fixed(key.value.x)
      .Text("      Y:  ")
      .Fixed(key.value.y)
      .Text("      Z:  ")
      .Fixed(key.value.z)
      .Text("  \n ");
  return true;
}

// Scalar keys write no log line; the unused parameter keeps the signature that ReadKeys calls for
// every key type.
bool ReadKey(LogBatch&, ByteReader& reader, ScalarKey& key) {
  KeyTiming timing;
  if (!ReadKeyTiming(reader, timing) || !reader.F32(key.value)) {
    return false;
  }
  key.frame = timing.frame;
  key.tension = timing.spline[0];
  key.continuity = timing.spline[1];
  key.bias = timing.spline[2];
  return true;
}

void LogRotation(LogBatch& log, float frame, float w, const D3DXVECTOR3& v) {
  LogLine(log)
      .Text(" FRAME: ")
      .Fixed(frame)
      .Text(" , W: ")
      .Fixed(w)
      .Text(" , X: ")
      .Fixed(v.x)
      .Text("  Y: ")
      .Fixed(v.y)
      .Text("  Z: ")
      .Fixed(v.z)
      .Text(" \n");
}

// Angle (radians) and unnormalised axis become a quaternion; a zero axis gives the
// zero quaternion whatever the angle.
bool ReadKey(LogBatch& log, ByteReader& reader, RotationKey& key) {
  KeyTiming timing;
  float angle = 0.0f;
  D3DXVECTOR3 axis{};
  if (!ReadKeyTiming(reader, timing) || !reader.F32(angle) || !ReadFileTriple(reader, axis)) {
    return false;
  }
  key.frame = timing.frame;
  // Each rotation is logged twice: here W is the angle in radians beside the raw axis, and below
  // the same fields show the quaternion.
  LogRotation(log, key.frame, angle, axis);
  // Without this branch a zero axis would give (0, 0, 0, cos(half)), which for angle 0 is the
  // identity and not the zero quaternion.
  if (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f) {
    key.rotation = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 0.0f);
  } else {
    // An angle of pi about (0, 0, 1) gives half = pi/2 and s = 1, so the result is (0, 0, 1, 0).
    // The axis length is not divided out: an axis of length 2 doubles the vector part.
    const float half = angle * 0.5f;
    const float s = std::sin(half);
    key.rotation = D3DXQUATERNION(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
  }
  LogRotation(log, key.frame, key.rotation.w,
              D3DXVECTOR3(key.rotation.x, key.rotation.y, key.rotation.z));
  return true;
}

// The fewest bytes a key can take in the file, with no optional floats: 6 + 12 = 18 for a vector
// key, 6 + 4 = 10 for a scalar key.
template <typename Key>
constexpr size_t kMinimumKeySize = kKeyHeaderSize + sizeof(Key::value);
// The file holds an angle and an axis, 4 + 12 bytes, which is also the size of the quaternion made
// from them, so the minimum is 22.
template <>
constexpr size_t kMinimumKeySize<RotationKey> = kKeyHeaderSize + sizeof(RotationKey::rotation);

template <typename Track>
void ReadKeys(ReaderState& state, const Chunk& chunk, Track& track, bool logCount) {
  using Key = std::remove_pointer_t<decltype(track.keys)>;
  ByteReader reader(chunk);
  uint32_t count = 0;
  if (!reader.Skip(kKeyCountOffset) || !reader.U32(count)) {
    LogShortChunk(state, chunk);
    return;
  }
  if (logCount) {
    std::fprintf(state.log, " num_keys: %d \n", static_cast<int>(count));
  }
  // The product is taken in 64 bits: in 32 bits, 0x80000000 keys of 18 bytes would wrap to 0 and
  // pass. The test also bounds the allocation below by the size of the chunk.
  if (static_cast<uint64_t>(count) * kMinimumKeySize<Key> > reader.remaining()) {
    LogError(state, "Track %x at offset %u: %u keys cannot fit \n", chunk.id,
             static_cast<unsigned>(chunk.begin - state.fileBegin), count);
    return;
  }
  Key* keys = new Key[count]();
  uint32_t read = 0;
  {
    // The inner scope ends the batch before a short chunk is reported to the same log.
    LogBatch log(state.log);
    while (read < count && ReadKey(log, reader, keys[read])) {
      ++read;
    }
  }
  // The size test assumed keys without optional floats, so keys can still run out. Five vector
  // keys in 90 bytes pass it, but with a tension each they take 22 bytes, and only four are read.
  if (read < count) {
    LogShortChunk(state, chunk);
  }
  delete[] track.keys;
  track.keys = keys;
  // Counts the keys read in full, not those announced; the slots behind them stay allocated but
  // are not part of the track.
  track.keyCount = read;
}

}  // namespace

void ReadTrack(ReaderState& state, const Chunk& chunk, VectorTrack& track) { ReadKeys(state, chunk, track, false); }

void ReadTrack(ReaderState& state, const Chunk& chunk, ScalarTrack& track) { ReadKeys(state, chunk, track, false); }

void ReadTrack(ReaderState& state, const Chunk& chunk, RotationTrack& track) {
  ReadKeys(state, chunk, track, false);
}

void ReadCountedTrack(ReaderState& state, const Chunk& chunk, VectorTrack& track) {
  ReadKeys(state, chunk, track, true);
}
