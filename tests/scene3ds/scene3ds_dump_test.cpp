// The JSON that scene-dump prints for a scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/scene3ds/chunk_builder.h"
#include "tests/scene3ds/read_helper.h"
#include "tools/scene-dump/scene_json.h"

namespace {

using ::testing::HasSubstr;

// Lets the writer fill a temporary file and reads it back from the start, so that tests can search
// the exact text.
std::string Json(const Scene& scene, const SceneJsonOptions& options) {
  std::FILE* out = std::tmpfile();
  JsonWriter json(out);
  WriteSceneJson(json, scene, options);
  std::rewind(out);
  std::string text;
  char buffer[4096];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, out)) > 0) {
    text.append(buffer, read);
  }
  std::fclose(out);
  return text;
}

// One vertex is enough for a valid face, since all three indices are 0. The quote in the name
// exercises escaping, and the node header repeats the name so that the track belongs to this mesh.
std::vector<uint8_t> AnimatedMesh() {
  return SceneFile(
      [](ChunkBuilder& b) {
        b.Begin(0x4000).Text("Box\"1").Begin(0x4100).VertexList({1, 2, 3}).FaceList({0, 0, 0}).End().End();
      },
      [](ChunkBuilder& b) { b.Begin(0xB002).NodeId(2).NodeHeader("Box\"1").Track(0xB020, {{0, 0, 0, 0}, {10, 10, 0, 20}}).End(); });
}

TEST(Scene3dsDump, MeshFieldsAndTracks) {
  const auto read = ReadBytes(AnimatedMesh());
  const std::string json = Json(read->scene, {});
  EXPECT_THAT(json, HasSubstr("\"meshCount\": 1,"));
  EXPECT_THAT(json, HasSubstr("\"name\": \"Box\\\"1\","));  // quotes escaped
  EXPECT_THAT(json, HasSubstr("\"nodeId\": 2,"));
  // The default parent of NodeHeader, 0xFFFF.
  EXPECT_THAT(json, HasSubstr("\"parentId\": 65535,"));
  EXPECT_THAT(json, HasSubstr("\"vertexCount\": 1,"));
  EXPECT_THAT(json, HasSubstr("\"materialName\": null,"));
  // Comes from the segment of 0 to 100 that SceneFile writes.
  EXPECT_THAT(json, HasSubstr("\"endFrame\": 100,"));
  EXPECT_THAT(json, HasSubstr("\"keyCount\": 2,"));
  EXPECT_THAT(json, HasSubstr("\"frame\": 10,\n"));
  EXPECT_THAT(json, HasSubstr("\"keys\": null"));  // the empty rotation track
  // Default options leave out both sampling and geometry.
  EXPECT_THAT(json, ::testing::Not(HasSubstr("sampled")));
  EXPECT_THAT(json, ::testing::Not(HasSubstr("vertices")));
}

TEST(Scene3dsDump, SampledValuesAndGeometry) {
  const auto read = ReadBytes(AnimatedMesh());
  SceneJsonOptions options;
  // Frame 5 lies between the keys at 0 and 10, so (0, 0, 0) and the stored (10, 20, 0) give (5,
  // 10, 0).
  options.sampleFrame = 5.0f;
  options.geometry = true;
  const std::string json = Json(read->scene, options);
  // Halfway along the two-key position track; the file's (10, 0, 20) is stored (10, 20, 0).
  EXPECT_THAT(json, HasSubstr("\"sampled\": [\n          5,\n          10,\n          0\n"));
  // The vertex written as (1, 2, 3) comes out with its last two coordinates swapped, like the
  // track values.
  EXPECT_THAT(json, HasSubstr("\"vertices\": [\n        [\n          1,\n          3,\n          2\n"));
  // Sampling worked on a copy: the keys as read are printed unchanged.
  EXPECT_EQ(read->scene.meshes->positionTrack.keys[0].inTangent, D3DXVECTOR3(0, 0, 0));
}

}  // namespace
