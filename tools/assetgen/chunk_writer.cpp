/*
 * Appends values to one byte buffer while a stack keeps the start offset of each open chunk, so
 * nested chunks close innermost first. The bytes can be fetched only once the stack is empty.
 */
#include "tools/assetgen/chunk_writer.h"

#include <cstring>
#include <stdexcept>

namespace assetgen {

void ChunkWriter::Begin(uint16_t id) {
  open_.push_back(bytes_.size());
  U16(id);
  U32(0);
}

void ChunkWriter::End() {
  if (open_.empty()) throw std::logic_error("chunk End without Begin");
  const size_t start = open_.back();
  open_.pop_back();
  const auto length = static_cast<uint32_t>(bytes_.size() - start);
  // The length includes the six header bytes and goes in after the two of the id: a chunk from
  // ChunkU16 stores 8.
  for (int i = 0; i < 4; ++i) bytes_[start + 2 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
}

// Bits above the low 16 are dropped without an error.
void ChunkWriter::U16(uint32_t v) {
  bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
  bytes_.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void ChunkWriter::U32(uint32_t v) {
  U16(v & 0xFFFF);
  U16(v >> 16);
}

void ChunkWriter::F32(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  U32(bits);
}

void ChunkWriter::Vec(const Vec3& v) {
  F32(v.x);
  F32(v.y);
  F32(v.z);
}

void ChunkWriter::Str(const std::string& s) {
  bytes_.insert(bytes_.end(), s.begin(), s.end());
  bytes_.push_back(0);
}

void ChunkWriter::ChunkU16(uint16_t id, uint32_t v) {
  Begin(id);
  U16(v);
  End();
}

void ChunkWriter::ChunkF32(uint16_t id, float v) {
  Begin(id);
  F32(v);
  End();
}

const Bytes& ChunkWriter::bytes() const {
  if (!open_.empty()) throw std::logic_error("unfinished chunk");
  return bytes_;
}

}  // namespace assetgen
