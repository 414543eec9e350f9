#include "scene3ds/chunk.h"

#include <cmath>
#include <cstring>

namespace {

uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t LoadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

thread_local FloatRepairs* currentRepairs = nullptr;

}  // namespace

FloatRepairs::FloatRepairs() : outer_(currentRepairs) { currentRepairs = this; }

FloatRepairs::~FloatRepairs() { currentRepairs = outer_; }

bool ByteReader::Take(void* out, size_t count) {
  if (remaining() < count) {
    short_ = true;
    return false;
  }
  std::memcpy(out, pos_, count);
  pos_ += count;
  return true;
}

bool ByteReader::U16(uint16_t& value) {
  uint8_t bytes[2];
  if (!Take(bytes, sizeof bytes)) {
    return false;
  }
  value = LoadU16(bytes);
  return true;
}

bool ByteReader::U32(uint32_t& value) {
  uint8_t bytes[4];
  if (!Take(bytes, sizeof bytes)) {
    return false;
  }
  value = LoadU32(bytes);
  return true;
}

bool ByteReader::I32(int32_t& value) {
  uint32_t bits = 0;
  if (!U32(bits)) {
    return false;
  }
  value = static_cast<int32_t>(bits);
  return true;
}

bool ByteReader::F32(float& value) {
  uint32_t bits = 0;
  if (!U32(bits)) {
    return false;
  }
  std::memcpy(&value, &bits, sizeof value);
  if (!std::isfinite(value)) {
    value = 0.0f;
    if (currentRepairs != nullptr) ++currentRepairs->count_;
  }
  return true;
}

bool ByteReader::U8(uint8_t& value) { return Take(&value, 1); }

bool ByteReader::Skip(size_t count) {
  if (remaining() < count) {
    short_ = true;
    return false;
  }
  pos_ += count;
  return true;
}

std::string_view ByteReader::String() {
  const void* nul = std::memchr(pos_, 0, remaining());
  const uint8_t* textEnd = nul != nullptr ? static_cast<const uint8_t*>(nul) : end_;
  const std::string_view text(reinterpret_cast<const char*>(pos_), static_cast<size_t>(textEnd - pos_));
  pos_ = nul != nullptr ? textEnd + 1 : end_;
  return text;
}

ChunkFault ChunkAt(const uint8_t* begin, const uint8_t* end, Chunk& chunk) {
  const size_t available = static_cast<size_t>(end - begin);
  if (available < kChunkHeaderSize) {
    return ChunkFault::headerCut;
  }
  chunk.begin = begin;
  chunk.id = LoadU16(begin);
  chunk.length = LoadU32(begin + 2);
  if (chunk.length < kChunkHeaderSize) {
    return ChunkFault::lengthTooSmall;
  }
  if (chunk.length > available) {
    return ChunkFault::pastEnd;
  }
  return ChunkFault::none;
}

bool ChunkWalk::Next(Chunk& chunk) {
  if (fault_ != ChunkFault::none || pos_ >= end_) {
    return false;
  }
  Chunk found;
  fault_ = ChunkAt(pos_, end_, found);
  if (fault_ != ChunkFault::none) {
    faultId_ = found.id;
    faultLength_ = found.length;
    return false;
  }
  chunk = found;
  pos_ += found.length;
  return true;
}
