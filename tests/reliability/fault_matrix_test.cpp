// The fault matrix: the scripted show (scripted_show.h) on the demo content set with
// one file removed, cut to half or overwritten with random bytes, each case in a
// child process. A case passes when the show runs to its end with exit code 0 and the
// run counter written back, or, for a scene file, when the reader ends the program with
// exit code 1 and its message on standard error; never a signal, a sanitizer report
// or a hang.
//
// CI runs a few files of each group (InQuickSet); SCN_FAULT_MATRIX=full runs them all.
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
  for (const Fault fault : {Fault::Removed, Fault::Truncated, Fault::Randomised}) {
    for (const std::string& group : reliability::GroupNames()) cases.push_back({fault, group});
  }
  return cases;
}

class FaultMatrix : public ::testing::TestWithParam<MatrixCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kData / "!models" / "Scene.3ds")) << "the demo content is built with the tests";
  }

  // Runs one case; failures name the file and the fault.
  void RunCase(const std::string& path) {
    SCOPED_TRACE(std::string(reliability::FaultName(GetParam().fault)) + " " + path);
    testsupport::TempDir dir;
    fs::copy(kData, dir.path(), fs::copy_options::recursive);
    fs::remove(dir.path() / "engine.log");
    // The counter picks the start cover: 1 shows vinyxc.jpg, 0 vinyxc2.jpg.
    const fs::path counter = dir.path() / reliability::kRunCounterFile;
    WriteCounter(counter, path == "!textures/vinyxc2.jpg" ? 0 : 1);
    reliability::ApplyFault(dir.path() / path, path, GetParam().fault);
    const uint32_t counterRead = CounterIn(ReadBytes(counter));

    const int track = TrackFor(path);
    const reliability::ChildResult run =
        reliability::RunChild({FAULT_CASE_RUNNER, std::to_string(track)}, dir.path().string(), kCaseLimit);
    std::printf("%-9s %-28s %-24s %5.1f s  %s", reliability::FaultName(GetParam().fault), path.c_str(),
                reliability::Describe(run).c_str(), run.seconds, run.output.empty() ? "\n" : run.output.c_str());

    ASSERT_TRUE(run.exited) << reliability::Describe(run) << "\n" << run.errors;
    EXPECT_FALSE(reliability::HasSanitizerReport(run.errors)) << run.errors;
    const bool sceneFile = GetParam().group == "scenes";
    if (sceneFile && run.exitCode == 1) {
      EXPECT_NE(run.errors.find("Error in "), std::string::npos) << "the reader's message on standard error:\n" << run.errors;
      return;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string complete = "started 1 ended 1 exit 0 track " + std::to_string(track) + " window 1";
    EXPECT_NE(run.output.find(complete), std::string::npos) << "expected \"" << complete << "\", got " << run.output;
    const std::string written = ReadBytes(counter);
    EXPECT_EQ(written.size(), 4u) << "the run counter is written back";
    EXPECT_EQ(CounterIn(written), counterRead + 1);
  }
};

TEST_P(FaultMatrix, ShowSurvives) {
  int cases = 0;
  for (const std::string& path : reliability::ContentFiles(kData)) {
    if (reliability::GroupOf(path) != GetParam().group) continue;
    if (!FullMatrix() && !reliability::InQuickSet(path)) continue;
    RunCase(path);
    ++cases;
  }
  EXPECT_GT(cases, 0) << "no file of the group '" << GetParam().group << "' in the content set";
}

INSTANTIATE_TEST_SUITE_P(Content, FaultMatrix, ::testing::ValuesIn(AllCases()), CaseName);

TEST(FaultMatrixGroups, EveryContentFileHasAGroup) {
  ASSERT_TRUE(fs::exists(kData)) << "the demo content is built with the tests";
  for (const std::string& path : reliability::ContentFiles(kData)) {
    EXPECT_TRUE(reliability::GroupOf(path).has_value()) << path << " would be left out of the matrix";
  }
}

}  // namespace
