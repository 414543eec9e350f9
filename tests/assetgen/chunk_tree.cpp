/*
 * Reads little-endian numbers and strings from a byte vector and builds a tree of chunks from it
 * by recursion. ParseChunkTree hands the whole vector to Parse as one chunk; each call checks its
 * header against the parent's end, skips the fixed data that ContainerPrefix reports and parses
 * sub-chunks back to back until the chunk is full. The first error ends the descent and travels up
 * unchanged as text.
 */
#include "tests/assetgen/chunk_tree.h"

#include <cstring>

namespace assetgentest {

uint16_t ReadU16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(ReadU16(b, at)) | (static_cast<uint32_t>(ReadU16(b, at + 2)) << 16);
}

float ReadF32(const std::vector<uint8_t>& b, size_t at) {
  const uint32_t bits = ReadU32(b, at);
  float v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string ReadString(const std::vector<uint8_t>& b, size_t at) {
  std::string s;
  while (at < b.size() && b[at] != 0) s.push_back(static_cast<char>(b[at++]));
  return s;
}

// The pointer leads into children, so it holds only while the tree lives and that vector is not
// changed.
const ChunkNode* ChunkNode::Find(uint16_t childId) const {
  for (const ChunkNode& c : children)
    if (c.id == childId) return &c;
  return nullptr;
}

std::vector<const ChunkNode*> ChunkNode::All(uint16_t childId) const {
  std::vector<const ChunkNode*> out;
  for (const ChunkNode& c : children)
    if (c.id == childId) out.push_back(&c);
  return out;
}

namespace {

// Bytes of fixed data before the sub-chunks of a container, or -1 for a leaf.
long ContainerPrefix(const std::vector<uint8_t>& b, const ChunkNode& n) {
  switch (n.id) {
    case 0x4D4D: case 0x3D3D: case 0xB000: case 0xAFFF: case 0x4100:
    case 0xB002: case 0xB003: case 0xB004: case 0xB005: case 0xB006: case 0xB007:
    case 0xA010: case 0xA020: case 0xA030: case 0xA040: case 0xA041: case 0xA050:
    case 0xA200: case 0xA210: case 0x2100:
      return 0;
    // The terminating zero counts too: the string "Box" takes 4 bytes.
    case 0x4000: return static_cast<long>(ReadString(b, n.dataOffset).size() + 1);
    // A 16-bit count, then 8 bytes for each entry: a count of 3 gives 26.
    case 0x4120: return 2 + 8L * ReadU16(b, n.dataOffset);
    case 0x4600: return 12;
    case 0x4610: return 20;
    case 0x4700: return 32;
    default: return -1;
  }
}

std::string Parse(const std::vector<uint8_t>& b, size_t offset, size_t end, ChunkNode& node) {
  if (offset + 6 > end) return "chunk header past its parent at " + std::to_string(offset);
  node.id = ReadU16(b, offset);
  node.offset = offset;
  node.length = ReadU32(b, offset + 2);
  node.dataOffset = offset + 6;
  // The minimum of 6 also keeps the parent's loop moving: a length of zero would parse the same
  // offset again without end.
  if (node.length < 6 || offset + node.length > end) return "bad length of chunk at " + std::to_string(offset);
  const long prefix = ContainerPrefix(b, node);
  if (prefix < 0) return "";
  size_t at = node.dataOffset + static_cast<size_t>(prefix);
  const size_t stop = offset + node.length;
  // Catches a count or a string that runs on beyond the chunk.
  if (at > stop) return "container data past its end at " + std::to_string(offset);
  while (at < stop) {
    node.children.emplace_back();
    const std::string error = Parse(b, at, stop, node.children.back());
    if (!error.empty()) return error;
    at += node.children.back().length;
  }
  return "";
}

}  // namespace

std::string ParseChunkTree(const std::vector<uint8_t>& bytes, ChunkNode& root) {
  const std::string error = Parse(bytes, 0, bytes.size(), root);
  if (!error.empty()) return error;
  if (root.length != bytes.size()) return "main chunk does not span the file";
  return "";
}

}  // namespace assetgentest
