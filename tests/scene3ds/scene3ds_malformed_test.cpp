// Broken files: every one gives a line in the log or the message the program ends
// with, and none is read outside its bytes (checked in the sanitizer build).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/scene3ds/malformed_files.h"
#include "tests/scene3ds/read_helper.h"
#include "tests/scene3ds/sample_scenes.h"

namespace {

using ::testing::HasSubstr;

TEST(Scene3dsMalformed, CraftedFiles) {
  for (const MalformedFile& file : MalformedFiles()) {
    // A copy of exactly the file's size, so that the sanitizer sees any read past it.
    const auto read = ReadBytes(file.bytes);
    EXPECT_EQ(read->fatal, file.fatal) << file.name;
    if (!file.logLine.empty()) {
      EXPECT_THAT(read->log, HasSubstr(file.logLine)) << file.name << "\n" << read->log;
    }
  }
}

TEST(Scene3dsMalformed, ShortListsYieldWhatIsThere) {
  const auto files = MalformedFiles();
  auto find = [&](const std::string& name) {
    for (const MalformedFile& file : files) {
      if (file.name == name) {
        return ReadBytes(file.bytes);
      }
    }
    return std::unique_ptr<ReadResult>();
  };
  const auto vertices = find("vertex_count_huge");
  ASSERT_NE(vertices, nullptr);
  ASSERT_EQ(vertices->scene.meshes->vertexCount, 2);
  EXPECT_EQ(vertices->scene.meshes->vertices[1], D3DXVECTOR3(4, 6, 5));
  const auto faces = find("face_count_huge");
  ASSERT_NE(faces, nullptr);
  EXPECT_EQ(faces->scene.meshes->faceCount, 1);
  const auto keys = find("key_cut");
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->scene.cameras->positionTrack.keyCount, 2u);
  const auto huge = find("key_count_huge");
  ASSERT_NE(huge, nullptr);
  EXPECT_EQ(huge->scene.cameras->positionTrack.keys, nullptr);  // left as it was: empty
  const auto unterminated = find("node_header_without_nul");
  ASSERT_NE(unterminated, nullptr);
  EXPECT_STREQ(unterminated->scene.meshes->name, "NoEnd");
}

TEST(Scene3dsMalformed, EveryTruncationOfAFullScene) {
  const std::vector<uint8_t> full = GoldenScene();
  const std::set<std::string> fatalMessages = {"", "Error in light chunk !! \n", "Error in 3ds file \n"};
  for (size_t size = 0; size < full.size(); ++size) {
    const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
    const auto read = ReadBytes(cut);
    EXPECT_TRUE(fatalMessages.count(read->fatal) == 1) << size << ": " << read->fatal;
    if (size > 6) {
      EXPECT_THAT(read->log, HasSubstr("runs past the end of the file")) << size;
    }
  }
}

}  // namespace
