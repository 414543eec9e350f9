// The check on the test data's 3D Studio models, each put into a copy of the demo data
// as its main scene with the pictures that came with the models, as a user trying a
// scene of their own would do.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content-check/small_scene.h"
#include "tests/support/temp_dir.h"
#include "tools/content-check/content_check.h"

namespace {

// A model from the test data and the full report expected for it, as whole lines in order.
struct ModelCase {
  const char* file;
  std::vector<std::string> findings;
};

void PrintTo(const ModelCase& model, std::ostream* out) { *out << model.file; }

const std::string kNoRecord = "!models/Scene.3ds has no mesh whose name begins with \"pl\": no record spins";
const std::string kNoTonearm =
    "!models/Scene.3ds has no mesh whose name begins with \"ig\": no tonearm turns to the tracks";
const std::string kNoCamera = "!models/Scene.3ds has no camera: nothing of the scene is drawn";
const std::string kOneCamera = "!models/Scene.3ds has 1 camera: the keys 2 to 6 show camera 1, as the key 1 does";

// Builds the expected line for a missing map; the file name is given without its folder, the way
// it looks after the reader has changed the extension.
std::string MissingMap(const std::string& file, const std::string& material) {
  return "!models/" + file + ", the texture map of the material " + material +
         " in !models/Scene.3ds, is missing: the show stops at a message box \"Error!!!!\" and draws the material "
         "without it";
}

class TestDataModels : public ::testing::TestWithParam<ModelCase> {};

// Puts one model in place of the main scene and compares the whole report, so an unexpected extra
// finding fails the test as well.
TEST_P(TestDataModels, ReportEverythingTheShowMisses) {
  const std::filesystem::path models = std::filesystem::path(SCN_TESTDATA_DIR) / "3ds";
  // Missing test data skips the test, whereas missing demo data fails it below, because the build
  // itself makes the latter.
  if (!std::filesystem::exists(models / GetParam().file)) GTEST_SKIP() << "the test data is not here: " << models;
  ASSERT_TRUE(std::filesystem::exists(contentchecktest::DemoData() / "!models" / "Scene.3ds"));
  testsupport::TempDir dir;
  const contentchecktest::DemoCopy data(dir.path() / "data");
  // The copy already holds a Scene.3ds, and copy_file would throw without the overwrite option.
  std::filesystem::copy_file(models / GetParam().file, data.dir() / "!models" / "Scene.3ds",
                             std::filesystem::copy_options::overwrite_existing);
  // The pictures keep the case of their own names, which differs from the names in some models.
  for (const char* picture : {"CWALL02.jpg", "IMAGE1.jpg", "IMAGE2.jpg", "test.png"}) {
    std::filesystem::copy_file(models / picture, data.dir() / "!models" / picture);
  }
  std::ostringstream report;
  const int exitCode = contentcheck::CheckDataDirectory(data.dir(), report);
  std::vector<std::string> lines;
  std::istringstream in(report.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, GetParam().findings);
  // A fixed 1 is enough, since every model here lacks at least the record and the tonearm.
  EXPECT_EQ(exitCode, 1);
}

// Engine.cfg stays the demo's, whose ambient colour is not black, so a model without lights gets
// no line about it.
INSTANTIATE_TEST_SUITE_P(
    Models, TestDataModels,
    ::testing::Values(ModelCase{"CameraRollAnim.3ds", {kOneCamera, kNoRecord, kNoTonearm}},
                      ModelCase{"TargetCameraAnim.3ds", {kOneCamera, kNoRecord, kNoTonearm}},
                      ModelCase{"fels.3ds", {kNoCamera, kNoRecord, kNoTonearm}},
                      // Its three maps are there, named in another case.
                      ModelCase{"test1.3ds", {kNoCamera, kNoRecord, kNoTonearm}},
                      // TEST.PNG becomes TEST.jpg, which is not there (test.png is).
                      ModelCase{"cube_with_diffuse_texture.3DS",
                                {kNoCamera, kNoRecord, kNoTonearm, MissingMap("TEST.jpg", "01 - Default")}},
                      ModelCase{"cubes_with_alpha.3DS",
                                {kNoCamera, kNoRecord, kNoTonearm, MissingMap("BERETTA_.jpg", "01 - Default")}}),
    [](const ::testing::TestParamInfo<ModelCase>& param) {
      // Test names may hold only letters, digits and underscores, so "fels.3ds" becomes
      // "fels_3ds".
      std::string name = param.param.file;
      for (char& c : name) {
        // The cast matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
