/*
 * Checks each chunk header against the bytes at hand before its length is used for a step, and
 * charges repaired floats to the thread's innermost counter.
 */
#include "scene3ds/chunk.h"

#include <cstring>

namespace {

thread_local FloatRepairs* currentRepairs = nullptr;

}  // namespace

// The counters form a stack through outer_, so they must end in reverse order, on the thread that
// made them.
FloatRepairs::FloatRepairs() : outer_(currentRepairs) { currentRepairs = this; }

FloatRepairs::~FloatRepairs() { currentRepairs = outer_; }

float ByteReader::RepairedFloat() {
  if (currentRepairs != nullptr) ++currentRepairs->count_;
  return 0.0f;
}

std::string_view ByteReader::String() {
  const void* nul = std::memchr(pos_, 0, remaining());
  const uint8_t* textEnd = nul != nullptr ? static_cast<const uint8_t*>(nul) : end_;
  const std::string_view text(reinterpret_cast<const char*>(pos_), static_cast<size_t>(textEnd - pos_));
  // A missing NUL does not mark the reader as short; the text just ends with the range.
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
  // A length of 0 would otherwise keep ChunkWalk::Next on the same chunk for ever.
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
  // Read into a local so that the caller's chunk stays untouched on a fault. pos_ then stays at
  // the faulty chunk, and later calls return false.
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
