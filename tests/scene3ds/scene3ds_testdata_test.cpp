// Every third-party 3DS file loads, and its counts agree with lib3ds and assimp's
// 3DS importer where the three readers count the same thing.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/scene3ds/reference_counts.h"

namespace {

namespace fs = std::filesystem;

// Collects the scene files under the test data folder, then holds this reader's counts for each
// against two other readers, one test per reader. A file without counts of its own ends the test,
// while counts that differ are recorded as failures and the remaining files are still checked. A
// file the other reader rejects must be zero bytes long.
std::vector<fs::path> TestdataScenes() {
  std::vector<fs::path> files;
  const fs::path root = fs::path(SCN_TESTDATA_DIR) / "3ds";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    std::string extension = entry.path().extension().string();
    for (char& c : extension) {
      // std::tolower is undefined for negative values other than EOF, so a plain char goes through
      // unsigned char first; .3DS and .3ds then compare alike.
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // testFormatDetection carries no extension, so it is picked by its whole name, case included.
    if (entry.is_regular_file() && (extension == ".3ds" || name == "testFormatDetection")) {
      files.push_back(entry.path());
    }
  }
  return files;
}

// Files where this reader differs from lib3ds on purpose, and why.
const std::map<std::string, std::string>& KnownLib3dsDifferences() {
  static const std::map<std::string, std::string> differences = {
      {"mp5_sil.3ds",
       "no keyframer segment chunk (0xB008): the keyframer walk ends without tracks, "
       "lib3ds reads the nodes regardless"},
  };
  return differences;
}

class Scene3dsTestdata : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(SCN_TESTDATA_DIR) / "3ds")) {
      // Skipping in SetUp keeps the test body from running, so the directory walk, which throws on
      // a missing folder, is never started without the data.
      GTEST_SKIP() << "third-party test data not found at " << SCN_TESTDATA_DIR;
    }
  }
};

// Holds only for lib3ds, which counts these the same way; assimp's mesh, vertex and material
// totals follow other rules, so that test spells out its own checks.
void ExpectSameGeometry(const SceneCounts& own, const SceneCounts& other, const std::string& where) {
  EXPECT_EQ(own.meshes, other.meshes) << where;
  EXPECT_EQ(own.vertices, other.vertices) << where;
  EXPECT_EQ(own.faces, other.faces) << where;
  EXPECT_EQ(own.materials, other.materials) << where;
  EXPECT_EQ(own.cameras, other.cameras) << where;
  EXPECT_EQ(own.lights, other.lights) << where;
}

TEST_F(Scene3dsTestdata, CountsAgreeWithLib3ds) {
  for (const fs::path& file : TestdataScenes()) {
    const std::string where = file.string();
    const auto own = OwnCounts(file.string());
    ASSERT_TRUE(own.has_value()) << where << " ended the program";
    const auto lib3ds = Lib3dsCounts(file.string());
    if (!lib3ds) {
      // lib3ds rejects only the empty file; this reader gives it an empty scene.
      EXPECT_EQ(fs::file_size(file), 0u) << where;
      EXPECT_EQ(own->meshes, 0) << where;
      continue;
    }
    ExpectSameGeometry(*own, *lib3ds, where);
    if (KnownLib3dsDifferences().count(file.filename().string()) != 0) {
      // Geometry was already compared above, so a listed file is excused only from the key
      // comparison. Its own keys must total 0, so the entry fails here once this reader starts to
      // yield tracks for the file.
      EXPECT_EQ(own->positionKeys + own->rotationKeys + own->scaleKeys + own->cameraKeys + own->lightKeys, 0)
          << where;
      continue;
    }
    EXPECT_EQ(own->positionKeys, lib3ds->positionKeys) << where;
    EXPECT_EQ(own->rotationKeys, lib3ds->rotationKeys) << where;
    EXPECT_EQ(own->scaleKeys, lib3ds->scaleKeys) << where;
    EXPECT_EQ(own->cameraKeys, lib3ds->cameraKeys) << where;
    EXPECT_EQ(own->lightKeys, lib3ds->lightKeys) << where;
  }
}

TEST_F(Scene3dsTestdata, CountsAgreeWithAssimp) {
  for (const fs::path& file : TestdataScenes()) {
    const std::string where = file.string();
    const auto own = OwnCounts(file.string());
    ASSERT_TRUE(own.has_value()) << where;
    const auto assimp = AssimpCounts(file.string());
    if (!assimp) {
      EXPECT_EQ(fs::file_size(file), 0u) << where;
      continue;
    }
    EXPECT_EQ(own->faces, assimp->faces) << where;
    // assimp gives every face its own three vertices and splits meshes by material.
    EXPECT_EQ(assimp->vertices, 3 * own->faces) << where;
    // A mesh with two materials can become two in assimp, so its count may exceed this reader's
    // but not fall below it.
    EXPECT_GE(assimp->meshes, own->meshes) << where;
    // assimp adds a default material to a file without one.
    EXPECT_EQ(assimp->materials, own->materials == 0 ? 1 : own->materials) << where;
    EXPECT_EQ(own->cameras, assimp->cameras) << where;
    EXPECT_EQ(own->lights, assimp->lights) << where;
    EXPECT_EQ(own->animatedPositionKeys, assimp->animatedPositionKeys) << where;
    EXPECT_EQ(own->animatedRotationKeys, assimp->animatedRotationKeys) << where;
    EXPECT_EQ(own->animatedScaleKeys, assimp->animatedScaleKeys) << where;
  }
}

}  // namespace
