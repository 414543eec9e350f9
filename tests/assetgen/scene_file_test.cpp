// The chunk structure of the two generated scene files.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/assetgen/chunk_tree.h"
#include "tools/assetgen/scene3ds_writer.h"
#include "tools/assetgen/scenes.h"
#include "tools/assetgen/show_animation.h"

namespace {

using assetgentest::ChunkNode;
using assetgentest::ReadString;
using assetgentest::ReadU16;
using assetgentest::ReadU32;

// The nodes carry offsets into the file rather than values, so the bytes have to live beside the
// tree: each ReadU16, ReadU32 or ReadString takes both.
struct ParsedScene {
  std::vector<uint8_t> bytes;
  ChunkNode root;
};

// A parse error is recorded with EXPECT, since ASSERT needs a function that returns void. The
// scene is returned even then.
ParsedScene Parsed(const assetgen::SceneDef& def) {
  ParsedScene s;
  s.bytes = assetgen::WriteScene3ds(def);
  EXPECT_EQ(assetgentest::ParseChunkTree(s.bytes, s.root), "");
  return s;
}

// Built on the first call and shared from then on, so a parse error shows up in whichever test
// asks first.
const ParsedScene& MainScene() {
  static const ParsedScene scene = Parsed(assetgen::RecordPlayerScene());
  return scene;
}

const ParsedScene& ObjectScene() {
  static const ParsedScene scene = Parsed(assetgen::InfoObjectScene());
  return scene;
}

// Takes the direct children in file order. Comparing the result with a full list therefore checks
// order, missing chunks and extra chunks at once.
std::vector<uint16_t> ChildIds(const ChunkNode& node) {
  std::vector<uint16_t> ids;
  for (const ChunkNode& c : node.children) ids.push_back(c.id);
  return ids;
}

// Size a track chunk must have for its key count, with keys that carry no spline values.
uint32_t TrackLength(const std::vector<uint8_t>& bytes, const ChunkNode& track, uint32_t valueBytes) {
  // 6 bytes of chunk header, then a 14-byte track header whose last four bytes are the key count,
  // then 6 bytes ahead of each value. Three position keys of 12 bytes give 6 + 14 + 3 * 18 = 74.
  return 6 + 14 + ReadU32(bytes, track.dataOffset + 10) * (6 + valueBytes);
}

TEST(AssetgenSceneFile, BothFilesAreWellFormedChunkTreesInThreeDStudioOrder) {
  for (const ParsedScene* s : {&MainScene(), &ObjectScene()}) {
    ASSERT_EQ(s->root.id, 0x4D4D);
    // Version first (a file whose main chunk starts with the editor is refused).
    EXPECT_EQ(ChildIds(s->root), (std::vector<uint16_t>{0x0002, 0x3D3D, 0xB000}));
    const ChunkNode& editor = s->root.children[1];
    ASSERT_FALSE(editor.children.empty());
    EXPECT_EQ(editor.children.front().id, 0x3D3E);
    const ChunkNode& keyframer = s->root.children[2];
    ASSERT_GE(keyframer.children.size(), 3u);
    EXPECT_EQ(keyframer.children[0].id, 0xB00A);
    EXPECT_EQ(keyframer.children[1].id, 0xB008);
    EXPECT_EQ(keyframer.children[1].length, 14u);  // the reader steps 14 bytes past it
    EXPECT_EQ(keyframer.children[2].id, 0xB009);
  }
}

TEST(AssetgenSceneFile, MeshChunksComeVerticesFirstWithSizesMatchingTheirCounts) {
  for (const ParsedScene* s : {&MainScene(), &ObjectScene()}) {
    for (const ChunkNode* object : s->root.children[1].All(0x4000)) {
      // The first sub-chunk tells what kind of object this is. Lights and cameras share the 0x4000
      // wrapper and are passed over.
      const ChunkNode* mesh = object->children.empty() ? nullptr : &object->children.front();
      if (!mesh || mesh->id != 0x4100) continue;
      SCOPED_TRACE(ReadString(s->bytes, object->dataOffset));
      EXPECT_EQ(ChildIds(*mesh), (std::vector<uint16_t>{0x4110, 0x4140, 0x4160, 0x4120}));
      const uint32_t vertices = ReadU16(s->bytes, mesh->children[0].dataOffset);
      // 8 is the 6-byte header plus a 2-byte count, and a vertex takes three floats. Four vertices
      // make 56 bytes here and 40 in the mapping chunk, which has two floats per vertex.
      EXPECT_EQ(mesh->children[0].length, 8 + 12 * vertices);
      EXPECT_EQ(mesh->children[1].length, 8 + 8 * vertices);
      EXPECT_EQ(mesh->children[2].length, 6u + 48u);
      const ChunkNode& faces = mesh->children[3];
      ASSERT_FALSE(faces.children.empty());
      EXPECT_EQ(faces.children.front().id, 0x4130);  // the material group is the first sub-chunk
      const uint32_t faceCount = ReadU16(s->bytes, faces.dataOffset);
      for (uint32_t f = 0; f < faceCount * 3; ++f) {
        // A face record is 8 bytes, three 16-bit indices and two more bytes, after the 2-byte
        // count. For f = 4 that is face 1, corner 1, at offset 2 + 8 + 2 = 12.
        ASSERT_LT(ReadU16(s->bytes, faces.dataOffset + 2 + (f / 3) * 8 + (f % 3) * 2), vertices);
      }
    }
  }
}

TEST(AssetgenSceneFile, LightsAreOmniWithFourSubChunksOrSpotWithTheSpotChunkFifth) {
  int omni = 0, spot = 0;
  const ParsedScene& s = MainScene();
  for (const ChunkNode* object : s.root.children[1].All(0x4000)) {
    const ChunkNode& first = object->children.front();
    if (first.id != 0x4600) continue;
    ASSERT_EQ(first.children.front().id, 0x0010);  // the colour must come first
    // The spot chunk is accepted at index 4 and nowhere else. A light with five or more sub-chunks
    // and something different there falls to the omni branch and fails its size check.
    if (first.children.size() >= 5 && first.children[4].id == 0x4610) {
      ++spot;
    } else {
      EXPECT_LT(first.children.size(), 5u);
      ++omni;
    }
  }
  EXPECT_EQ(omni, 5);
  EXPECT_EQ(spot, 1);
}

TEST(AssetgenSceneFile, KeyframerNodesHoldTheirSubChunksWhereTheReaderLooks) {
  const ParsedScene& s = MainScene();
  std::map<uint16_t, int> kinds;
  // Declared outside the loop so that an id used by two nodes of different kinds is caught too.
  std::set<uint32_t> ids;
  for (const ChunkNode& node : s.root.children[2].children) {
    // Leaves out the keyframer's leading chunks 0xB00A, 0xB008 and 0xB009, which are not nodes.
    if (node.id < 0xB002 || node.id > 0xB007) continue;
    ++kinds[node.id];
    const std::vector<uint16_t> sub = ChildIds(node);
    ASSERT_GE(sub.size(), 3u);
    EXPECT_EQ(sub[0], 0xB030);
    EXPECT_EQ(sub[1], 0xB010);
    EXPECT_TRUE(ids.insert(ReadU16(s.bytes, node.children[0].dataOffset)).second) << "node ids are unique";
    switch (node.id) {
      case 0xB002: EXPECT_EQ(sub, (std::vector<uint16_t>{0xB030, 0xB010, 0xB013, 0xB020, 0xB021, 0xB022})); break;
      case 0xB003: EXPECT_EQ(sub, (std::vector<uint16_t>{0xB030, 0xB010, 0xB020, 0xB023, 0xB024})); break;
      case 0xB004: case 0xB006: EXPECT_EQ(sub, (std::vector<uint16_t>{0xB030, 0xB010, 0xB020})); break;
      case 0xB005: EXPECT_EQ(sub, (std::vector<uint16_t>{0xB030, 0xB010, 0xB025, 0xB020})); break;
      case 0xB007: EXPECT_EQ(sub, (std::vector<uint16_t>{0xB030, 0xB010, 0xB020, 0xB025, 0xB027, 0xB028, 0xB024})); break;
      default: break;
    }
    for (const ChunkNode& track : node.children) {
      const bool vector = track.id == 0xB020 || track.id == 0xB022 || track.id == 0xB025;
      const bool scalar = track.id == 0xB023 || track.id == 0xB024 || track.id == 0xB027 || track.id == 0xB028;
      // Three floats for a vector, one for a scalar and four for the rotation track 0xB021. Zero
      // marks a sub-chunk that is not a track, such as 0xB030 or 0xB010, and skips the size check.
      const uint32_t valueBytes = vector ? 12 : scalar ? 4 : track.id == 0xB021 ? 16 : 0;
      if (valueBytes > 0) {
        EXPECT_EQ(track.length, TrackLength(s.bytes, track, valueBytes)) << std::hex << track.id;
      }
    }
  }
  // A kind that never occurred reads as 0 from the map and fails here. Camera nodes (0xB003) and
  // their target nodes (0xB004) must match in number, as must the spot and its target.
  EXPECT_EQ(kinds[0xB002], 12);
  EXPECT_EQ(kinds[0xB003], 6);
  EXPECT_EQ(kinds[0xB004], 6);
  EXPECT_EQ(kinds[0xB005], 5);
  EXPECT_EQ(kinds[0xB007], 1);
  EXPECT_EQ(kinds[0xB006], 1);
}

TEST(AssetgenSceneFile, WriterRefusesWhatTheReaderCannotHold) {
  assetgen::SceneDef longName;
  // The name is 15 characters long, and the trailing -1 means no parent.
  longName.objects.push_back({"a-name-of-15-ch", {}, "", {}, -1});
  EXPECT_THROW(assetgen::WriteScene3ds(longName), std::invalid_argument);
  assetgen::SceneDef childFirst;
  // The last value is the parent's index. Object 0 points at object 1, which comes after it, while
  // the writer demands parents first.
  childFirst.objects.push_back({"child", {}, "", {}, 1});
  childFirst.objects.push_back({"parent", {}, "", {}, -1});
  EXPECT_THROW(assetgen::WriteScene3ds(childFirst), std::invalid_argument);
}

}  // namespace
