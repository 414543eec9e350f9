// LoadScene3ds: the file, the log "engine.log" in the working directory, and the
// files that end the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "scene3ds/log_file.h"
#include "tests/scene3ds/chunk_builder.h"
#include "tests/scene3ds/read_helper.h"
#include "tests/scene3ds/sample_scenes.h"

namespace {

using ::testing::HasSubstr;

// Covers LoadScene3ds from path to scene, and the log it leaves in the working directory. Each
// test enters its own temporary directory, writes its input there, loads it by relative path and
// then compares engine.log and the scene. A file that cannot be opened returns 0 and leaves the
// scene empty, while a malformed one ends the process, so those cases run as death tests in a
// child process.
void ExpectEmpty(const Scene& scene) {
  EXPECT_EQ(scene.meshes, nullptr);
  EXPECT_EQ(scene.materials, nullptr);
  EXPECT_EQ(scene.omniLights, nullptr);
  EXPECT_EQ(scene.spotLights, nullptr);
  EXPECT_EQ(scene.cameras, nullptr);
  EXPECT_EQ(scene.meshCount, 0);
  EXPECT_EQ(scene.cameraCount, 0);
}

// The log is compared as a whole on every pass, so it would fail if a load appended to the log of
// the one before. A directory counts as a file that cannot be read.
TEST(Scene3dsLoad, FilesThatCannotBeReadLeaveOneLogLine) {
  TempWorkingDirectory directory;
  std::filesystem::create_directory("a_folder");
  for (const char* path : {"missing.3ds", "a_folder", "!models\\nothing.3ds"}) {
    Scene scene;
    EXPECT_EQ(LoadScene3ds(path, &scene), 0) << path;
    EXPECT_EQ(FileText("engine.log"), "File not found *.3ds \n") << path;
    ExpectEmpty(scene);
  }
}

TEST(Scene3dsLoad, TheLogHoldsTheLastFileOnly) {
  TempWorkingDirectory directory;
  ASSERT_TRUE(WriteFile("first.3ds", GoldenScene()));
  ASSERT_TRUE(WriteFile("second.3ds", EditorFile([](ChunkBuilder& b) {
    b.Begin(0x4000).Text("Second").Begin(0x4100).VertexList({1, 2, 3}).End().End();
  })));
  Scene first;
  Scene second;
  EXPECT_EQ(LoadScene3ds("first.3ds", &first), 1);
  EXPECT_EQ(LoadScene3ds("second.3ds", &second), 1);
  // Read after both loads, when only the second file's account may remain.
  const std::string log = FileText("engine.log");
  EXPECT_THAT(log, HasSubstr("OBJECT name: Second \n"));
  EXPECT_THAT(log, ::testing::Not(HasSubstr("Box")));
  // The second load starts its own numbering and its own lists.
  EXPECT_EQ(second.meshes->nodeId, 0);
  EXPECT_EQ(second.meshes->prev, nullptr);
  // The first scene must be intact after the second load, as the two share no lists; each is freed
  // separately.
  EXPECT_EQ(first.meshCount, 1);
  FreeScene3ds(&first);
  FreeScene3ds(&second);
}

// Guards against losing text when the log outgrows its buffer: every key must have its line, and
// the last one must be complete.
TEST(Scene3dsLoad, ALogLongerThanItsBufferIsWrittenWhole) {
  // 20,000 position keys log about 1.5 MB, more than the log's one-megabyte buffer.
  constexpr int kKeys = 20000;
  std::vector<std::vector<float>> keys;
  for (int i = 0; i < kKeys; ++i) {
    const auto f = static_cast<float>(i);
    // Each component follows a formula of its own, so exchanged components show up. The last key,
    // f = 19999, holds 4999.75, -19999 and 0.00005.
    keys.push_back({f, f * 0.25f, -f, 1.0f / (f + 1.0f)});
  }
  TempWorkingDirectory directory;
  ASSERT_TRUE(WriteFile("keys.3ds", SceneFile([](ChunkBuilder& b) { b.Begin(0x4000).Text("Box").End(); },
                                              [&](ChunkBuilder& b) {
                                                b.Begin(0xB002).NodeId(0).NodeHeader("Box").Track(0xB020, keys).End();
                                              })));
  Scene scene;
  EXPECT_EQ(LoadScene3ds("keys.3ds", &scene), 1);
  FreeScene3ds(&scene);
  const std::string log = FileText("engine.log");
  // If the buffer were enlarged past this log, the test would no longer reach the overflow, so it
  // stops here instead of passing for nothing.
  ASSERT_GT(log.size(), LogFile::kBufferSize);
  size_t lines = 0;
  for (size_t at = log.find("Frame:  "); at != std::string::npos; at = log.find("Frame:  ", at + 1)) ++lines;
  EXPECT_EQ(lines, static_cast<size_t>(kKeys));
  // The last key's line, the file's y and z swapped as the reader swaps them.
  char last[200];
  const std::vector<float>& key = keys.back();
  // Index 3 comes before index 2, so the line ends with Y 0.000050 and Z -19999.000000.
  std::snprintf(last, sizeof last, "Frame:  %f   X:  %f      Y:  %f      Z:  %f  \n \n", static_cast<double>(key[0]),
                static_cast<double>(key[1]), static_cast<double>(key[3]), static_cast<double>(key[2]));
  EXPECT_NE(log.find(last), std::string::npos) << "no line " << last;
}

// Both the folder and the file differ in case from the path asked for, and the path uses a
// backslash. The load must succeed even where the file system tells case apart.
TEST(Scene3dsLoad, DataFileNamesAreMatchedWithoutCase) {
  TempWorkingDirectory directory;
  std::filesystem::create_directory("Models");
  ASSERT_TRUE(WriteFile("Models/SCENE.3DS", GoldenScene()));
  Scene scene;
  EXPECT_EQ(LoadScene3ds("models\\scene.3ds", &scene), 1);
  EXPECT_EQ(scene.meshCount, 1);
  FreeScene3ds(&scene);
}

#if GTEST_HAS_DEATH_TEST  // none under emscripten, which cannot fork
// One malformed file with what it must leave behind: the exact error text and the end of the log.
struct FatalFile {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* message;  // on standard error, exactly
  const char* lastLogLine;
};

// One case for each stage of reading: an object in the editor section, a node in the keyframer
// section and the order of the top-level chunks. The camera node fails because its third sub-chunk
// is the roll track 0xB024 where a position track is required.
std::vector<FatalFile> FatalFiles() {
  return {
      {"light without its colour",
       EditorFile([](ChunkBuilder& b) {
         b.Begin(0x4000).Text("L").Begin(0x4600).Floats({1, 2, 3}).Begin(0x465A).F32(1).End().End().End();
       }),
       "Error in light chunk !! \n", "Read Omni LIGHT data............ \n"},
      {"camera node out of order",
       SceneFile([](ChunkBuilder& b) { b.Begin(0x4000).Text("C").Begin(0x4700).Floats({1, 2, 3, 4, 5, 6, 7, 8}).End().End(); },
                 [](ChunkBuilder& b) {
                   b.Begin(0xB003).NodeId(0).NodeHeader("C").Track(0xB024, {{0, 1}}).End();
                 }),
       "Error in 3ds file \n", "Cam Name: C \n"},
      {"editor chunk first",
       Build3ds([](ChunkBuilder& b) { b.Begin(0x3D3D).End(); }), "Error in 3ds file !?!?! ",
       "Reading ok !!!!!!! . . .. . .. .. . .. \n\n"},
  };
}

// ReadBytes reports such faults as a string, but LoadScene3ds ends the process, so the call runs
// in a child and the scene is never freed there.
TEST(Scene3dsLoadDeathTest, FatalFilesEndTheProgramWithExitCode1) {
  for (const FatalFile& file : FatalFiles()) {
    TempWorkingDirectory directory;
    ASSERT_TRUE(WriteFile("bad.3ds", file.bytes));
    // The match is on all of standard error, so any further output from the child fails the case.
    EXPECT_EXIT(
        {
          Scene scene;
          LoadScene3ds("bad.3ds", &scene);
        },
        ::testing::ExitedWithCode(1), ::testing::StrEq(file.message))
        << file.name;
    // The log keeps the account up to the fault.
    EXPECT_THAT(FileText("engine.log"), ::testing::EndsWith(file.lastLogLine)) << file.name;
  }
}
#endif

}  // namespace
