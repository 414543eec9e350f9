// The fault matrix: the scripted show (scripted_show.h) on the demo content set with
// one file damaged (content_faults.h), each case in a child process. A case passes
// when the show runs to its end with exit code 0 and the run counter written back, or,
// for a scene file, when the reader ends the program with exit code 1 and its message
// on standard error; never a signal, a sanitizer report or a hang. A file the show
// reads that is missing or not a regular file is named on standard error by its full
// path; a file ten times as long is read as it is. A scene cut at a chunk boundary is
// named on standard error with the reader's error line.
//
// CI runs a few files of each group (InQuickSet) and every 16th cut of the scenes;
// SCN_FAULT_MATRIX=full runs them all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/reliability/child_process.h"
#include "tests/reliability/content_faults.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using reliability::Fault;

namespace {

const fs::path kData = fs::path(SCN_BINARY_DIR) / "data";
constexpr std::chrono::seconds kCaseLimit{300};  // a hang; a normal case takes well under a minute
constexpr size_t kCutWithin = 4096;  // the scenes are cut at the chunk boundaries of their first 4 KiB
constexpr int kCutShards = 8;        // the cuts in this many tests, which may run side by side
constexpr size_t kQuickCutStep = 16; // CI takes every 16th cut
constexpr float kCutEscapeTick = 700.0f;  // the cuts tell at loading: a short show is enough

// Files the scripted show does not read: the setup dialog's picture.
bool ReadByTheShow(const std::string& path) { return path != "!textures/setup.bmp"; }

bool FullMatrix() {
  const char* value = std::getenv("SCN_FAULT_MATRIX");
  return value != nullptr && std::strcmp(value, "full") == 0;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteCounter(const fs::path& file, uint32_t value) {
  const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 24)};
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes, 4);
}

// The counter the program reads from `bytes`: four little-endian bytes, 0 for a
// missing or shorter file.
uint32_t CounterIn(const std::string& bytes) {
  if (bytes.size() < 4) return 0;
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
  return value;
}

// The row clicked: a module's own row, so that each module is loaded once in the
// matrix ("muza/01.xm" plays from the start, so its case clicks the fourth row).
int TrackFor(const std::string& path) {
  if (path.rfind("muza/", 0) == 0) {
    const int number = std::atoi(path.c_str() + 5);
    if (number >= 2 && number <= 10) return number - 1;
  }
  return 3;
}

struct MatrixCase {
  Fault fault;
  std::string group;
};

void PrintTo(const MatrixCase& matrixCase, std::ostream* out) {
  *out << reliability::FaultName(matrixCase.fault) << " " << matrixCase.group;
}

std::string CaseName(const ::testing::TestParamInfo<MatrixCase>& info) {
  return std::string(reliability::FaultName(info.param.fault)) + "_" + info.param.group;
}

std::vector<MatrixCase> AllCases() {
  std::vector<MatrixCase> cases;
  for (const Fault fault : reliability::AllFaults()) {
    for (const std::string& group : reliability::GroupNames()) cases.push_back({fault, group});
  }
  return cases;
}

// The demo content in a fresh folder, with the counter that picks the start cover the
// case's file may be: 1 shows vinyxc.jpg, 0 vinyxc2.jpg.
void CopyContent(const fs::path& dir, const std::string& path) {
  fs::copy(kData, dir, fs::copy_options::recursive);
  fs::remove(dir / "engine.log");
  WriteCounter(dir / reliability::kRunCounterFile, path == "!textures/vinyxc2.jpg" ? 0 : 1);
}

// The first line of standard error that holds `text`, or "".
std::string LineWith(const std::string& errors, const std::string& text) {
  const size_t at = errors.find(text);
  if (at == std::string::npos) return {};
  const size_t begin = errors.rfind('\n', at);
  const size_t end = errors.find('\n', at);
  return errors.substr(begin == std::string::npos ? 0 : begin + 1, end == std::string::npos ? end : end - begin - 1);
}

// A case's table row: fault, file, how it ended, and its first line on standard error.
void PrintRow(const char* fault, const std::string& file, const reliability::ChildResult& run) {
  const std::string output = run.output.empty() ? "" : run.output.substr(0, run.output.find('\n'));
  std::printf("%-9s %-28s %-24s %5.1f s  %s\n    stderr: %s\n", fault, file.c_str(), reliability::Describe(run).c_str(),
              run.seconds, output.c_str(), run.errors.substr(0, run.errors.find('\n')).c_str());
}

// A scene the reader ended the program on: exit code 1 with its message.
bool EndedByTheReader(const reliability::ChildResult& run) {
  return run.exitCode == 1 && run.errors.find("Error in ") != std::string::npos;
}

class FaultMatrix : public ::testing::TestWithParam<MatrixCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kData / "!models" / "Scene.3ds")) << "the demo content is built with the tests";
  }

  // Runs one case; failures name the file and the fault.
  void RunCase(const std::string& path) {
    const Fault fault = GetParam().fault;
    SCOPED_TRACE(std::string(reliability::FaultName(fault)) + " " + path);
    testsupport::TempDir dir;
    CopyContent(dir.path(), path);
    const fs::path counter = dir.path() / reliability::kRunCounterFile;
    reliability::ApplyFault(dir.path() / path, path, fault);
    // A counter that is no file is read as 0 and cannot be read back here.
    const bool counterIsAFile = path != reliability::kRunCounterFile || !reliability::FaultIsReported(fault);
    const uint32_t counterRead = counterIsAFile ? CounterIn(ReadBytes(counter)) : 0;

    const int track = TrackFor(path);
    const reliability::ChildResult run =
        reliability::RunChild({FAULT_CASE_RUNNER, std::to_string(track)}, dir.path().string(), kCaseLimit);
    PrintRow(reliability::FaultName(fault), path, run);

    ASSERT_TRUE(run.exited) << reliability::Describe(run) << "\n" << run.errors;
    EXPECT_FALSE(reliability::HasSanitizerReport(run.errors)) << run.errors;
    const std::string fullPath = (fs::canonical(dir.path()) / path).string();
    const std::string named = LineWith(run.errors, fullPath + ":");
    const bool quietWhenMissing = fault == Fault::Removed && path == reliability::kRunCounterFile;
    if ((fault == Fault::Removed || reliability::FaultIsReported(fault)) && ReadByTheShow(path) && !quietWhenMissing) {
      EXPECT_FALSE(named.empty()) << "a line naming " << fullPath << " on standard error:\n" << run.errors;
    }
    if (fault == Fault::TenTimes) {
      EXPECT_EQ(LineWith(run.errors, "cannot read " + fullPath), "") << "a file ten times as long is read";
    }
    if (GetParam().group == "scenes" && EndedByTheReader(run)) return;
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string complete = "started 1 ended 1 exit 0 track " + std::to_string(track) + " window 1";
    EXPECT_NE(run.output.find(complete), std::string::npos) << "expected \"" << complete << "\", got " << run.output;
    if (!counterIsAFile) return;
    const std::string written = ReadBytes(counter);
    EXPECT_EQ(written.size(), 4u) << "the run counter is written back";
    EXPECT_EQ(CounterIn(written), counterRead + 1);
  }
};

TEST_P(FaultMatrix, ShowSurvives) {
  int files = 0;
  for (const std::string& path : reliability::ContentFiles(kData)) {
    if (reliability::GroupOf(path) != GetParam().group) continue;
    ++files;
    if (!FullMatrix() && !reliability::InQuickSet(path, GetParam().fault)) continue;
    RunCase(path);
  }
  EXPECT_GT(files, 0) << "no file of the group '" << GetParam().group << "' in the content set";
}

INSTANTIATE_TEST_SUITE_P(Content, FaultMatrix, ::testing::ValuesIn(AllCases()), CaseName);

// The scenes cut at every chunk boundary of their first kilobytes, in shards.
class SceneCuts : public ::testing::TestWithParam<int> {};

TEST_P(SceneCuts, ShowGoesOnOrTheReaderEndsItAndTheFileIsNamed) {
  ASSERT_TRUE(fs::exists(kData / "!models" / "Scene.3ds")) << "the demo content is built with the tests";
  for (const char* scene : {"!models/Scene.3ds", "!models/Obj1.3ds"}) {
    const std::string whole = ReadBytes(kData / scene);
    const std::vector<size_t> cuts = reliability::ChunkBoundaries(whole, kCutWithin);
    ASSERT_GT(cuts.size(), 10u) << scene << ": its chunks are not found";
    for (size_t i = static_cast<size_t>(GetParam()); i < cuts.size(); i += kCutShards) {
      if (!FullMatrix() && i % kQuickCutStep != 0) continue;
      SCOPED_TRACE(std::string(scene) + " cut at " + std::to_string(cuts[i]));
      testsupport::TempDir dir;
      CopyContent(dir.path(), scene);
      fs::resize_file(dir.path() / scene, cuts[i]);
      char escape[16];
      std::snprintf(escape, sizeof escape, "%.0f", static_cast<double>(kCutEscapeTick));
      const reliability::ChildResult run =
          reliability::RunChild({FAULT_CASE_RUNNER, "3", escape}, dir.path().string(), kCaseLimit);
      PrintRow(("cut " + std::to_string(cuts[i])).c_str(), scene, run);
      ASSERT_TRUE(run.exited) << reliability::Describe(run) << "\n" << run.errors;
      EXPECT_FALSE(reliability::HasSanitizerReport(run.errors)) << run.errors;
      const std::string fullPath = (fs::canonical(dir.path()) / scene).string();
      EXPECT_NE(LineWith(run.errors, fullPath + ": "), "") << "the reader's error line, naming the file:\n" << run.errors;
      if (EndedByTheReader(run)) continue;
      EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
      EXPECT_NE(run.output.find("started 1 ended 1 exit 0"), std::string::npos) << run.output;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, SceneCuts, ::testing::Range(0, kCutShards));

TEST(FaultMatrixGroups, ChunkBoundariesFollowTheTree) {
  // main(version(..), editor(object "ab"(mesh(vertices)))) written out by hand.
  auto chunk = [](uint16_t id, const std::string& data) {
    const uint32_t length = static_cast<uint32_t>(data.size() + 6);
    std::string out = {static_cast<char>(id), static_cast<char>(id >> 8)};
    for (int i = 0; i < 4; ++i) out += static_cast<char>(length >> (8 * i));
    return out + data;
  };
  const std::string vertices = chunk(0x4110, std::string(8, 'v'));
  const std::string object = chunk(0x4000, std::string("ab", 3) + chunk(0x4100, vertices));
  const std::string file = chunk(0x4D4D, chunk(0x0002, "1234") + chunk(0x3D3D, object));
  // main 0..; version 6..16; editor 16..; object 22..; mesh 31..; vertices 37..51.
  EXPECT_EQ(reliability::ChunkBoundaries(file, file.size()), (std::vector<size_t>{0, 6, 16, 22, 31, 37}));
  EXPECT_EQ(reliability::ChunkBoundaries(file, 20), (std::vector<size_t>{0, 6, 16}));
}

TEST(FaultMatrixGroups, EveryContentFileHasAGroup) {
  ASSERT_TRUE(fs::exists(kData)) << "the demo content is built with the tests";
  for (const std::string& path : reliability::ContentFiles(kData)) {
    EXPECT_TRUE(reliability::GroupOf(path).has_value()) << path << " would be left out of the matrix";
  }
}

}  // namespace
