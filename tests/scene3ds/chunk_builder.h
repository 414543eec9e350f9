// Builds 3D Studio files in memory for tests, seeds and benchmarks: nested chunks
// whose lengths are patched when they end, little-endian fields, and helpers for the
// chunks the reader takes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

class ChunkBuilder {
 public:
  // Opens a chunk; End patches its length to cover everything written since.
  ChunkBuilder& Begin(uint16_t id);
  ChunkBuilder& End();
  // A chunk with no data.
  ChunkBuilder& Empty(uint16_t id) { return Begin(id).End(); }

  ChunkBuilder& U8(uint8_t value);
  ChunkBuilder& U16(uint16_t value);
  ChunkBuilder& U32(uint32_t value);
  ChunkBuilder& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
  ChunkBuilder& F32(float value);
  ChunkBuilder& Floats(std::initializer_list<float> values);
  // text and its NUL.
  ChunkBuilder& Text(std::string_view text);
  // text without a NUL.
  ChunkBuilder& Chars(std::string_view text);

  // A chunk with an explicit length field and the given data, not patched.
  ChunkBuilder& RawChunk(uint16_t id, uint32_t length, std::initializer_list<uint8_t> data = {});

  // ---- Editor chunks ----
  ChunkBuilder& VertexList(const std::vector<float>& xyz);  // 0x4110
  // 0x4120 with its faces (flags 0); the face-material group follows when given.
  ChunkBuilder& FaceList(const std::vector<uint16_t>& abc, std::string_view material = {});
  ChunkBuilder& ColourChunk(uint16_t id, uint8_t r, uint8_t g, uint8_t b);  // 0xA010.. with 0x0011
  ChunkBuilder& PercentChunk(uint16_t id, uint16_t percent);              // 0xA040.. with 0x0030
  ChunkBuilder& MapChunk(uint16_t id, std::string_view fileName);         // 0xA200/0xA210
  ChunkBuilder& FloatColour(float r, float g, float b);                   // 0x0010

  // ---- Keyframer chunks ----
  ChunkBuilder& NodeId(uint16_t id);                                          // 0xB030
  ChunkBuilder& NodeHeader(std::string_view name, uint16_t parent = 0xFFFF);  // 0xB010
  // A track chunk header: flags, 8 unused bytes and the key count.
  ChunkBuilder& TrackHeader(uint32_t keyCount);
  // One key: frame, spline flags, the floats those flags announce, then the value.
  ChunkBuilder& Key(int32_t frame, uint16_t flags, std::initializer_list<float> splineFloats,
                    std::initializer_list<float> value);
  // A whole track of keys with flags 0: each entry is frame followed by the value.
  ChunkBuilder& Track(uint16_t id, const std::vector<std::vector<float>>& keys);

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<size_t> open_;
};

// A file of one main chunk around whatever body writes.
template <typename Body>
std::vector<uint8_t> Build3ds(Body body) {
  ChunkBuilder file;
  file.Begin(0x4D4D);
  body(file);
  file.End();
  return file.bytes();
}

// A file with the version chunk first, then an editor section around body, then an
// optional keyframer section (segment 0 to 100) around nodes.
template <typename Body>
std::vector<uint8_t> EditorFile(Body body) {
  return Build3ds([&](ChunkBuilder& b) {
    b.Begin(0x0002).U32(3).End();
    b.Begin(0x3D3D);
    body(b);
    b.End();
  });
}

template <typename Body, typename Nodes>
std::vector<uint8_t> SceneFile(Body body, Nodes nodes) {
  return Build3ds([&](ChunkBuilder& b) {
    b.Begin(0x0002).U32(3).End();
    b.Begin(0x3D3D);
    body(b);
    b.End();
    b.Begin(0xB000).Begin(0xB008).U32(0).U32(100).End();
    nodes(b);
    b.End();
  });
}
