// Reading data files against what may stand in their place: nothing waits, only a
// regular file within its kind's limit is read, and whatever is not read is named on
// standard error by its full path, in one line.
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/crt/crt.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using crt::DataFileKind;

enum class Stand { File, Missing, Folder, Fifo, DevZero, OverLimit, AtLimit };

struct ReadCase {
  const char* file;  // as the program names it
  DataFileKind kind;
  Stand stand;
  const char* why;  // the end of its line on standard error; null when it is read
};

// Puts what `stand` says in place of `file` (a '/'-separated path under the working
// directory).
void Place(const std::string& file, DataFileKind kind, Stand stand) {
  const fs::path folder = fs::path(file).parent_path();
  if (!folder.empty()) fs::create_directories(folder);
  switch (stand) {
    case Stand::File:
      std::ofstream(file, std::ios::binary) << "1 2 3";
      break;
    case Stand::Missing:
      break;
    case Stand::Folder:
      fs::create_directory(file);
      break;
    case Stand::Fifo:
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
      break;
    case Stand::DevZero:
      fs::create_symlink("/dev/zero", file);
      break;
    case Stand::OverLimit:
    case Stand::AtLimit:
      // Sparse: the size is what counts, and it is checked before any byte is read.
      std::ofstream(file, std::ios::binary).flush();
      fs::resize_file(file, crt::DataFileLimit(kind) + (stand == Stand::OverLimit ? 1 : 0));
      break;
  }
}

TEST(CrtDataFileRead, WhatIsReadAndTheLineForWhatIsNot) {
  const ReadCase rows[] = {
      {"Engine.cfg", DataFileKind::settings, Stand::File, nullptr},
      {"Engine.cfg", DataFileKind::settings, Stand::Missing, "no such file"},
      {"Engine.cfg", DataFileKind::settings, Stand::Folder, "it is a folder, not a file"},
      {"Engine.cfg", DataFileKind::settings, Stand::Fifo, "it is a FIFO, not a file"},
      {"Engine.cfg", DataFileKind::settings, Stand::DevZero, "it is a device, not a file"},
      {"Engine.cfg", DataFileKind::settings, Stand::OverLimit,
       "4097 bytes, more than a settings file may have (4096)"},
      {"Engine.cfg", DataFileKind::settings, Stand::AtLimit, nullptr},
      {"!textures/Menu.jpg", DataFileKind::picture, Stand::DevZero, "it is a device, not a file"},
      {"!textures/Menu.jpg", DataFileKind::picture, Stand::OverLimit,
       "100663297 bytes, more than a picture may have (100663296)"},
      {"!models/Scene.3ds", DataFileKind::scene, Stand::Fifo, "it is a FIFO, not a file"},
      {"!models/Scene.3ds", DataFileKind::scene, Stand::OverLimit,
       "67108865 bytes, more than a scene may have (67108864)"},
      {"muza/01.xm", DataFileKind::module, Stand::Folder, "it is a folder, not a file"},
      {"muza/01.xm", DataFileKind::module, Stand::OverLimit,
       "268435457 bytes, more than a module may have (268435456)"},
  };
  for (const ReadCase& row : rows) {
    if (!testsupport::kSpecialFiles && (row.stand == Stand::Fifo || row.stand == Stand::DevZero)) continue;
    testsupport::TempDir dir;
    testsupport::ScopedWorkingDirectory cwd(dir.path());
    Place(row.file, row.kind, row.stand);
    std::string name = row.file;
    for (char& c : name) c = c == '/' ? '\\' : c;  // as the program writes it
    std::vector<uint8_t> bytes = {9};
    ::testing::internal::CaptureStderr();
    const bool read = crt::ReadDataFile(name.c_str(), row.kind, bytes);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string trace = std::string(row.file) + " " + std::to_string(static_cast<int>(row.stand));
    if (row.why == nullptr) {
      EXPECT_TRUE(read) << trace;
      EXPECT_EQ(errors, "") << trace;
      EXPECT_EQ(bytes.size(), row.stand == Stand::File ? 5u : crt::DataFileLimit(row.kind)) << trace;
      continue;
    }
    EXPECT_FALSE(read) << trace;
    EXPECT_TRUE(bytes.empty()) << trace;
    const std::string fullPath = (fs::canonical(dir.path()) / row.file).string();
    EXPECT_EQ(errors, std::string(program_invocation_short_name) + ": cannot read " + fullPath + ": " + row.why + "\n")
        << trace;
  }
}

TEST(CrtDataFileRead, MissingIsQuietWhenAsked) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  std::vector<uint8_t> bytes;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(crt::ReadDataFile("srnd.rnd", DataFileKind::settings, bytes, crt::IfMissing::quiet));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Quiet about a missing file only: a FIFO is still named.
  if (!testsupport::kSpecialFiles) GTEST_SKIP() << "this file system holds no FIFOs";
  ASSERT_EQ(::mkfifo("srnd.rnd", 0644), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(crt::ReadDataFile("srnd.rnd", DataFileKind::settings, bytes, crt::IfMissing::quiet));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("srnd.rnd: it is a FIFO, not a file"), std::string::npos);
}

TEST(CrtDataFileRead, OpeningAFifoNeverWaits) {
  if (!testsupport::kSpecialFiles) GTEST_SKIP() << "this file system holds no FIFOs";
  testsupport::TempDir dir;
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  ASSERT_EQ(::mkfifo("srnd.rnd", 0644), 0);
  // No reader: a write open fails at once instead of waiting for one.
  errno = 0;
  EXPECT_EQ(crt::OpenDataFile("srnd.rnd", "wb"), nullptr);
  EXPECT_EQ(errno, ENXIO);
  // No writer: a read open succeeds at once, and the read sees the end.
  std::FILE* file = crt::OpenDataFile("srnd.rnd", "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fgetc(file), EOF);
  std::fclose(file);
}

TEST(CrtDataFileRead, FullPathIsAbsoluteAndMapped) {
  testsupport::TempDir dir;
  dir.Write("!models/Scene.3ds", "scene");
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  const std::string base = fs::current_path().string();
  EXPECT_EQ(crt::DataFileFullPath("!MODELS\\scene.3ds"), base + "/!models/Scene.3ds");
  EXPECT_EQ(crt::DataFileFullPath("muza\\01.xm"), base + "/muza/01.xm");
  EXPECT_EQ(crt::DataFileFullPath("/abs/file.cfg"), "/abs/file.cfg");
}

}  // namespace
