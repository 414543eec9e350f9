// Builds a tree of 3D Studio chunks: Begin writes a chunk header whose length End
// fills in once the chunk's data and sub-chunks are written. Little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/image_files.h"
#include "tools/assetgen/mesh.h"

namespace assetgen {

class ChunkWriter {
 public:
  void Begin(uint16_t id);
  void End();
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint32_t v);
  void U32(uint32_t v);
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v);
  void Vec(const Vec3& v);
  void Str(const std::string& s);  // NUL-terminated
  // A whole chunk holding one value.
  void ChunkU16(uint16_t id, uint32_t v);
  void ChunkF32(uint16_t id, float v);

  // The finished bytes; every Begin must have its End.
  const Bytes& bytes() const;

 private:
  Bytes bytes_;
  std::vector<size_t> open_;
};

}  // namespace assetgen
