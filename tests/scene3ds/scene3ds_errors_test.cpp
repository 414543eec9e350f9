// A scene the reader met an error in: its error lines go to standard error after the
// file's full path, as the show loads it (which goes on with what was read) and from
// scene-dump (which then ends with exit code 1); the log keeps them. Floats that are
// not finite are read as 0 and counted in the log.
#include <errno.h>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/crt/crt.h"
#include "tests/scene3ds/chunk_builder.h"
#include "tests/scene3ds/read_helper.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> OneMesh() {
  return EditorFile([](ChunkBuilder& b) {
    b.Begin(0x4000).Text("Box").Begin(0x4100).VertexList({1, 2, 3, 4, 5, 6}).FaceList({0, 1, 1}).End().End();
  });
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

struct ErrorCase {
  const char* name;
  std::vector<uint8_t> bytes;  // empty with `folder`
  bool folder;
  int dumpExit;           // scene-dump's exit code
  std::string firstLine;  // its first line on standard error after "scene-dump: "; "" for none

  bool readable() const { return !folder && std::string(name) != "missing"; }
};

// The file is written as "case.3ds"; <path> in firstLine stands for its full path.
std::vector<ErrorCase> Cases() {
  const std::vector<uint8_t> mesh = OneMesh();
  return {
      {"good", mesh, false, 0, ""},
      {"empty", {}, false, 1, "<path>: Error in 3ds file !!!"},
      {"text", Bytes("this is a text file, not a scene\n"), false, 1, "<path>: Error in 3ds file !!!"},
      {"first chunk not main", Bytes(std::string("\x3D\x3D\x06\x00\x00\x00", 6)), false, 1,
       "<path>: Error in 3ds file !!!"},
      {"cut in the mesh", Cut(mesh, mesh.size() - 5), false, 1,
       "<path>: Chunk 4d4d (length " + std::to_string(mesh.size()) + ") runs past the end of the file (" +
           std::to_string(mesh.size() - 5) + " bytes)"},
      {"chunk past its parent", EditorFile([](ChunkBuilder& b) { b.RawChunk(0x4000, 500, {'A', 0}); }), false, 1,
       "<path>: Chunk 4000 at offset 22 (length 500) runs past its parent"},
      {"editor section first", Build3ds([](ChunkBuilder& b) { b.Begin(0x3D3D).End(); }), false, 1,
       "Error in 3ds file !?!?! "},
      {"missing", {}, false, 1, "cannot read <path>: no such file"},
      {"folder", {}, true, 1, "cannot read <path>: it is a folder, not a file"},
  };
}

void Place(const ErrorCase& row) {
  if (row.folder) {
    fs::create_directory("case.3ds");
  } else if (row.readable()) {
    ASSERT_TRUE(WriteFile("case.3ds", row.bytes));
  }
}

std::string WithPath(std::string line) {
  const size_t at = line.find("<path>");
  if (at != std::string::npos) line.replace(at, 6, crt::DataFileFullPath("case.3ds"));
  return line;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(Scene3dsErrors, SceneDumpExitCodeAndFirstLine) {
  for (const ErrorCase& row : Cases()) {
    TempWorkingDirectory directory;
    Place(row);
    const std::string command = std::string("'") + SCENE_DUMP + "' case.3ds > out.json 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << row.name;
    EXPECT_EQ(WEXITSTATUS(status), row.dumpExit) << row.name;
    const std::string errors = FileText("err.txt");
    const std::string expected = row.firstLine.empty() ? "" : WithPath(row.firstLine);
    const bool fatal = row.firstLine.rfind("Error in 3ds file !?", 0) == 0;
    EXPECT_EQ(FirstLine(errors), row.firstLine.empty() || fatal ? expected : "scene-dump: " + expected) << row.name;
    if (row.dumpExit == 1 && row.readable() && !fatal) {
      // What was read is printed all the same, and the log keeps the line.
      EXPECT_THAT(FileText("out.json"), HasSubstr("\"meshCount\"")) << row.name;
      const std::string logLine = expected.substr(expected.find(": ") + 2);
      EXPECT_THAT(FileText("engine.log"), HasSubstr(logLine + " \n")) << row.name;
    }
  }
}

TEST(Scene3dsErrors, LoadingPrintsTheLogsErrorLinesAndGoesOn) {
  for (const ErrorCase& row : Cases()) {
    if (row.firstLine.rfind("Error in 3ds file !?", 0) == 0) continue;  // ends the program: the death test's
    TempWorkingDirectory directory;
    Place(row);
    Scene scene;
    int errorLines = -1;
    ::testing::internal::CaptureStderr();
    const int result = LoadScene3ds("case.3ds", &scene, "engine.log", &errorLines);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const bool read = row.readable();
    EXPECT_EQ(result, read ? 1 : 0) << row.name;
    EXPECT_EQ(FirstLine(errors), row.firstLine.empty() ? "" : std::string(program_invocation_short_name) + ": " +
                                                                  WithPath(row.firstLine))
        << row.name;
    // Every line on standard error is an error line of the log.
    const std::string log = FileText("engine.log");
    int lines = 0;
    for (size_t begin = 0; begin < errors.size(); ++lines) {
      const size_t end = errors.find('\n', begin);
      const std::string line = errors.substr(begin, end - begin);
      if (read) {
        EXPECT_THAT(log, HasSubstr(line.substr(line.rfind(": ") + 2) + " \n")) << row.name;
      }
      begin = end + 1;
    }
    EXPECT_EQ(errorLines, read ? lines : 0) << row.name;
    FreeScene3ds(&scene);
  }
}

TEST(Scene3dsErrors, FloatsThatAreNotFiniteAreReadAsZeroAndCounted) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<uint8_t> file = SceneFile(
      [&](ChunkBuilder& b) {
        b.Begin(0x4000).Text("Box").Begin(0x4100).VertexList({nan, 2, -inf}).FaceList({0, 0, 0}).End().End();
        b.Begin(0x4000).Text("L").Begin(0x4600).Floats({1, 2, 3}).FloatColour(inf, 0.5f, 1).End().End();
      },
      [&](ChunkBuilder& b) { b.Begin(0xB002).NodeId(0).NodeHeader("Box").Track(0xB020, {{0, nan, 1, 2}}).End(); });
  const auto read = ReadBytes(file);
  ASSERT_NE(read->scene.meshes, nullptr);
  const MeshObject& mesh = *read->scene.meshes;
  // Stored Y-up: (x, z, y) of the file's (NaN, 2, -inf).
  EXPECT_EQ(mesh.vertices[0], D3DXVECTOR3(0, 0, 2));
  ASSERT_EQ(mesh.positionTrack.keyCount, 1u);
  EXPECT_EQ(mesh.positionTrack.keys[0].value, D3DXVECTOR3(0, 2, 1));
  ASSERT_NE(read->scene.omniLights, nullptr);
  EXPECT_EQ(read->scene.omniLights->colour, D3DXVECTOR3(0, 0.5f, 1));
  EXPECT_THAT(read->log, ::testing::EndsWith("Repaired values (not a number or infinite, read as 0): 4 \n"));

  const auto clean = ReadBytes(OneMesh());
  EXPECT_THAT(clean->log, ::testing::Not(HasSubstr("Repaired")));
}

}  // namespace
