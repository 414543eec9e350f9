/*
 * Builds the bytes of a 3D Studio chunk tree in memory through chained calls. Begin and End
 * bracket a chunk and may nest, with the open chunks kept as a stack of start offsets; the number
 * and text writers append to the same buffer in between. The larger helpers are made of these
 * calls, so a chunk's length follows from what was written into it.
 */
#include "tests/scene3ds/chunk_builder.h"

#include <cstring>

// The length is written as 0 to hold its four bytes until End knows the size.
ChunkBuilder& ChunkBuilder::Begin(uint16_t id) {
  open_.push_back(bytes_.size());
  U16(id);
  return U32(0);
}

// Closes the innermost open chunk, so one must be open. The length counts the six header bytes and
// any nested chunks: Begin, U16, End gives 8.
ChunkBuilder& ChunkBuilder::End() {
  const size_t start = open_.back();
  open_.pop_back();
  const auto length = static_cast<uint32_t>(bytes_.size() - start);
  for (int i = 0; i < 4; ++i) {
    bytes_[start + 2 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
  }
  return *this;
}

ChunkBuilder& ChunkBuilder::U8(uint8_t value) {
  bytes_.push_back(value);
  return *this;
}

ChunkBuilder& ChunkBuilder::U16(uint16_t value) {
  bytes_.push_back(static_cast<uint8_t>(value));
  bytes_.push_back(static_cast<uint8_t>(value >> 8));
  return *this;
}

ChunkBuilder& ChunkBuilder::U32(uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  return *this;
}

// Copies the bit pattern, so 1.0f goes out as 00 00 80 3F whatever the host's byte order.
ChunkBuilder& ChunkBuilder::F32(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return U32(bits);
}

ChunkBuilder& ChunkBuilder::Floats(std::initializer_list<float> values) {
  for (const float value : values) {
    F32(value);
  }
  return *this;
}

ChunkBuilder& ChunkBuilder::Text(std::string_view text) { return Chars(text).U8(0); }

ChunkBuilder& ChunkBuilder::Chars(std::string_view text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}

// Writes `length` as given, without comparing it with `data`, so a header can disagree with its
// contents. An enclosing End still counts the bytes really written.
ChunkBuilder& ChunkBuilder::RawChunk(uint16_t id, uint32_t length, std::initializer_list<uint8_t> data) {
  U16(id).U32(length);
  bytes_.insert(bytes_.end(), data.begin(), data.end());
  return *this;
}

ChunkBuilder& ChunkBuilder::VertexList(const std::vector<float>& xyz) {
  Begin(0x4110).U16(static_cast<uint16_t>(xyz.size() / 3));
  for (const float value : xyz) {
    F32(value);
  }
  return End();
}

// `abc` must hold whole triples, or the loop reads past its end. The material chunk nests inside,
// before End: one face with material "m" gives 16 + 10 = 26 bytes.
ChunkBuilder& ChunkBuilder::FaceList(const std::vector<uint16_t>& abc, std::string_view material) {
  Begin(0x4120).U16(static_cast<uint16_t>(abc.size() / 3));
  for (size_t i = 0; i < abc.size(); i += 3) {
    U16(abc[i]).U16(abc[i + 1]).U16(abc[i + 2]).U16(0);
  }
  if (!material.empty()) {
    Begin(0x4130).Text(material).U16(0).End();
  }
  return End();
}

ChunkBuilder& ChunkBuilder::ColourChunk(uint16_t id, uint8_t r, uint8_t g, uint8_t b) {
  return Begin(id).Begin(0x0011).U8(r).U8(g).U8(b).End().End();
}

ChunkBuilder& ChunkBuilder::PercentChunk(uint16_t id, uint16_t percent) {
  return Begin(id).Begin(0x0030).U16(percent).End().End();
}

ChunkBuilder& ChunkBuilder::MapChunk(uint16_t id, std::string_view fileName) {
  return Begin(id).Begin(0x0030).U16(100).End().Begin(0xA300).Text(fileName).End().End();
}

ChunkBuilder& ChunkBuilder::FloatColour(float r, float g, float b) {
  return Begin(0x0010).Floats({r, g, b}).End();
}

ChunkBuilder& ChunkBuilder::NodeId(uint16_t id) { return Begin(0xB030).U16(id).End(); }

ChunkBuilder& ChunkBuilder::NodeHeader(std::string_view name, uint16_t parent) {
  return Begin(0xB010).Text(name).U16(0).U16(0).U16(parent).End();
}

ChunkBuilder& ChunkBuilder::TrackHeader(uint32_t keyCount) {
  U16(0);
  U32(0);
  U32(0);
  return U32(keyCount);
}

// The caller must keep `flags` and `splineFloats` in agreement; nothing here checks them.
ChunkBuilder& ChunkBuilder::Key(int32_t frame, uint16_t flags, std::initializer_list<float> splineFloats,
                                std::initializer_list<float> value) {
  I32(frame).U16(flags);
  Floats(splineFloats);
  return Floats(value);
}

// Each key is its frame followed by its values, so it can't be empty: {10, 1, 2, 3} becomes frame
// 10, flags 0 and three floats.
ChunkBuilder& ChunkBuilder::Track(uint16_t id, const std::vector<std::vector<float>>& keys) {
  Begin(id).TrackHeader(static_cast<uint32_t>(keys.size()));
  for (const std::vector<float>& key : keys) {
    I32(static_cast<int32_t>(key[0])).U16(0);
    for (size_t i = 1; i < key.size(); ++i) {
      F32(key[i]);
    }
  }
  return End();
}
