// A strict parse of a 3D Studio file into its chunk tree, for checking what the
// generator writes: every chunk fits its parent, and the sub-chunks of a container
// fill it exactly after its fixed data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgentest {

struct ChunkNode {
  uint16_t id = 0;
  size_t offset = 0;      // of the header in the file
  uint32_t length = 0;    // header included
  size_t dataOffset = 0;  // first byte after the header
  std::vector<ChunkNode> children;

  const ChunkNode* Find(uint16_t childId) const;  // first child with that id, or null
  std::vector<const ChunkNode*> All(uint16_t childId) const;
};

// Parses the whole file as one main chunk. Returns an empty string, or what is wrong.
std::string ParseChunkTree(const std::vector<uint8_t>& bytes, ChunkNode& root);

uint16_t ReadU16(const std::vector<uint8_t>& bytes, size_t at);
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at);
float ReadF32(const std::vector<uint8_t>& bytes, size_t at);
std::string ReadString(const std::vector<uint8_t>& bytes, size_t at);

}  // namespace assetgentest
