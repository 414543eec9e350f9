// Bounded access to the chunk tree of a 3D Studio file held in memory.
//
// A chunk is a 6-byte little-endian header (u16 id, u32 length including the header)
// followed by its data: fixed fields, then sub-chunks. Nothing here reads outside the
// byte range it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/crt/bit_cast.h"

constexpr uint32_t kChunkHeaderSize = 6;

struct Chunk {
  uint16_t id = 0;
  const uint8_t* begin = nullptr;  // first header byte
  uint32_t length = 0;             // header included; at least kChunkHeaderSize

  const uint8_t* data() const { return begin + kChunkHeaderSize; }
  const uint8_t* end() const { return begin + length; }
};

inline uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t LoadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Counts, while it lives, the floats that the reading thread's ByteReaders repaired.
// One per read of a file; nested counts each see only their own stretch.
class FloatRepairs {
 public:
  FloatRepairs();
  ~FloatRepairs();
  FloatRepairs(const FloatRepairs&) = delete;
  FloatRepairs& operator=(const FloatRepairs&) = delete;
  int count() const { return count_; }

 private:
  friend class ByteReader;
  int count_ = 0;
  FloatRepairs* outer_;
};

// Reads little-endian fields from [begin, end). A read that does not fit leaves its
// target unchanged, returns false and marks the reader as short. A float that is not
// finite (NaN, an infinity) is read as 0 and counted by the thread's FloatRepairs.
class ByteReader {
 public:
  ByteReader(const uint8_t* begin, const uint8_t* end) : pos_(begin), end_(end) {}
  explicit ByteReader(const Chunk& chunk) : ByteReader(chunk.data(), chunk.end()) {}

  // Inline: a scene's keys and vertices read millions of these.
  bool U16(uint16_t& value) {
    uint8_t bytes[2];
    if (!Take(bytes, sizeof bytes)) return false;
    value = LoadU16(bytes);
    return true;
  }
  bool U32(uint32_t& value) {
    uint8_t bytes[4];
    if (!Take(bytes, sizeof bytes)) return false;
    value = LoadU32(bytes);
    return true;
  }
  bool I32(int32_t& value) {
    uint32_t bits = 0;
    if (!U32(bits)) return false;
    value = static_cast<int32_t>(bits);
    return true;
  }
  bool F32(float& value) {
    uint32_t bits = 0;
    if (!U32(bits)) return false;
    // All ones in the exponent: an infinity or NaN.
    value = (bits & kExponentBits) == kExponentBits ? RepairedFloat() : crt::BitCast<float>(bits);
    return true;
  }
  bool U8(uint8_t& value) { return Take(&value, 1); }
  bool Skip(size_t count) {
    if (remaining() < count) {
      short_ = true;
      return false;
    }
    pos_ += count;
    return true;
  }
  // The text up to its NUL, or up to the end of the range when there is none; moves
  // past the NUL (or to the end).
  std::string_view String();

  const uint8_t* position() const { return pos_; }
  size_t remaining() const { return static_cast<size_t>(end_ - pos_); }
  bool isShort() const { return short_; }

 private:
  static constexpr uint32_t kExponentBits = 0x7F800000u;

  bool Take(void* out, size_t count) {
    if (remaining() < count) {
      short_ = true;
      return false;
    }
    std::memcpy(out, pos_, count);
    pos_ += count;
    return true;
  }
  // 0, counted by the thread's FloatRepairs.
  [[gnu::noinline]] static float RepairedFloat();

  const uint8_t* pos_;
  const uint8_t* end_;
  bool short_ = false;
};

enum class ChunkFault {
  none,
  headerCut,     // fewer than six bytes left before the end of the range
  lengthTooSmall,  // length field below the header size
  pastEnd,       // the chunk runs past its parent or the file
};

// Steps over sibling chunks in [begin, end) by their lengths. Next stops at the end
// of the range or at the first chunk that does not fit; fault() then says why.
class ChunkWalk {
 public:
  ChunkWalk(const uint8_t* begin, const uint8_t* end) : pos_(begin), end_(end) {}

  bool Next(Chunk& chunk);

  ChunkFault fault() const { return fault_; }
  // The faulty chunk's position, id (0 when the header is cut) and length field.
  const uint8_t* faultPosition() const { return pos_; }
  uint16_t faultId() const { return faultId_; }
  uint32_t faultLength() const { return faultLength_; }

 private:
  const uint8_t* pos_;
  const uint8_t* end_;
  ChunkFault fault_ = ChunkFault::none;
  uint16_t faultId_ = 0;
  uint32_t faultLength_ = 0;
};

// The chunk at begin when it fits in [begin, end), with the fault otherwise.
ChunkFault ChunkAt(const uint8_t* begin, const uint8_t* end, Chunk& chunk);
