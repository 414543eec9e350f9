// The show's loading prints the main scene's findings on standard error, one line each,
// and nothing of the kind for the demo scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/content-check/small_scene.h"
#include "tests/support/temp_dir.h"
#include "tools/capture/capture_session.h"

namespace {

// Keeps the lines that begin with the prefix, in their order. Searching backwards from position 0
// can match only at the very start, so a line that mentions the path further on is dropped.
std::vector<std::string> LinesAbout(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

// What loading the show in `data` prints on standard error.
std::string LoadingErrors(const std::filesystem::path& data) {
  // The session is given no data folder; the working directory points it there, so it has to
  // change before the session is built.
  testsupport::ScopedWorkingDirectory cwd(data);
  capture::SessionConfig config;
  config.width = 64;
  config.height = 48;
  config.audioAvailable = false;
  capture::Session session(std::move(config));
  ::testing::internal::CaptureStderr();
  // Capturing starts after the session is constructed, so the text holds only what Start prints.
  const bool started = session.Start();
  // The capture is ended before the result is checked, so a failed start can show the collected
  // text in its message.
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(started) << errors;
  return errors;
}

// A false flag takes that part out of the small scene; the lines are the findings expected about
// the main scene, in order.
struct LoadingCase {
  const char* name;
  bool cameras, lights;
  std::vector<std::string> lines;
};

void PrintTo(const LoadingCase& loading, std::ostream* out) { *out << loading.name; }

class ShowLoading : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(ShowLoading, PrintsTheSceneFindings) {
  ASSERT_TRUE(std::filesystem::exists(contentchecktest::DemoData() / "!models" / "Scene.3ds"));
  testsupport::TempDir dir;
  const contentchecktest::DemoCopy data(dir.path() / "data");
  assetgen::SceneDef scene = contentchecktest::SmallScene();
  if (!GetParam().cameras) scene.cameras.clear();
  if (!GetParam().lights) scene.omniLights.clear();
  // Renamed in every case, so the tonearm finding ends each expected list and is the only line
  // when cameras and lights stay.
  scene.objects[1].name = "arm";
  data.WriteScene("!models/Scene.3ds", scene);
  // All ten numbers are given and the ambient colour is black, so taking the lights away must be
  // reported.
  data.WriteText("Engine.cfg", "1 0.1 0 0 0 0 0 0 0 0");
  EXPECT_EQ(LinesAbout(LoadingErrors(data.dir()), "!models/Scene.3ds"), GetParam().lines);
}

// The second case fixes the order of the findings: camera, light, then tonearm.
INSTANTIATE_TEST_SUITE_P(
    Scenes, ShowLoading,
    ::testing::Values(
        LoadingCase{"WithoutTonearm",
                    true,
                    true,
                    {"!models/Scene.3ds has no mesh whose name begins with \"ig\": no tonearm turns to the tracks"}},
        LoadingCase{"WithoutCamerasAndLights",
                    false,
                    false,
                    {"!models/Scene.3ds has no camera: nothing of the scene is drawn",
                     "!models/Scene.3ds has no light (a flr light gives none) and the ambient colour of Engine.cfg is "
                     "black: the scene is black",
                     "!models/Scene.3ds has no mesh whose name begins with \"ig\": no tonearm turns to the tracks"}}),
    [](const ::testing::TestParamInfo<LoadingCase>& param) { return param.param.name; });

// The prefix is wider than in the cases above: it covers any line that begins with a file of the
// models folder, not just the main scene.
TEST(ShowLoadingDemo, PrintsNoSceneFinding) {
  ASSERT_TRUE(std::filesystem::exists(contentchecktest::DemoData() / "!models" / "Scene.3ds"));
  testsupport::TempDir dir;
  const contentchecktest::DemoCopy data(dir.path() / "data");
  const std::string errors = LoadingErrors(data.dir());
  EXPECT_TRUE(LinesAbout(errors, "!models/").empty()) << errors;
}

}  // namespace
