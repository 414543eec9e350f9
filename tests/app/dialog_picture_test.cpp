// The setup dialog's picture is handed to the toolkit by its path only when it is a
// file the data-file reading takes: the toolkit would wait on a FIFO.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/dialog_resources.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(DialogPicture, OnlyAReadableFileIsHandedOn) {
  enum class Stand { File, Missing, Folder, Fifo, DevZero };
  const struct {
    Stand stand;
    const char* path;  // what BitmapResourcePath gives
  } rows[] = {{Stand::File, "!textures/setup.bmp"}, {Stand::Missing, ""}, {Stand::Folder, ""},
              {Stand::Fifo, ""}, {Stand::DevZero, ""}};
  for (const auto& row : rows) {
    testsupport::TempDir dir;
    testsupport::ScopedWorkingDirectory cwd(dir.path());
    fs::create_directory("!textures");
    const char* file = "!textures/setup.bmp";
    switch (row.stand) {
      case Stand::File: std::ofstream(file) << "BM"; break;
      case Stand::Missing: break;
      case Stand::Folder: fs::create_directory(file); break;
      case Stand::Fifo: ASSERT_EQ(::mkfifo(file, 0644), 0); break;
      case Stand::DevZero: fs::create_symlink("/dev/zero", file); break;
    }
    win32::AddBitmapResource(901, "!textures\\setup.bmp");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(win32::BitmapResourcePath(901), row.path) << static_cast<int>(row.stand);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("setup.bmp: ") != std::string::npos, row.stand != Stand::File) << errors;
  }
}

}  // namespace
