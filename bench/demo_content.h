// A fresh copy of the demo content as the working directory, for benchmarks that run
// the show (the program writes its run counter and log there). Needs
// SCN_DEMO_DATA_DIR and the test support library.
#pragma once

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace benchcontent {

class ContentCopy {
 public:
  ContentCopy() : cwd_(Copied(dir_)) {}

 private:
  static const std::filesystem::path& Copied(const testsupport::TempDir& dir) {
    std::filesystem::copy(std::filesystem::path(SCN_DEMO_DATA_DIR), dir.path(),
                          std::filesystem::copy_options::recursive);
    return dir.path();
  }

  testsupport::TempDir dir_;
  testsupport::ScopedWorkingDirectory cwd_;
};

}  // namespace benchcontent
