/*
 * Puts fuzz inputs on disk in a private folder; any failure aborts, so a setup error stops the
 * run.
 */
#include "tests/fuzz/fuzz_data_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzsupport {

void EnterScratchDirectory() {
  // The static's initialiser runs once per process, so later inputs reuse the folder.
  static const bool entered = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "scenotron-fuzz-XXXXXX").string();
    // mkdtemp fills in the pattern in place, which chdir then uses.
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
      std::perror("scratch directory");
      std::abort();
    }
    return true;
  }();
  (void)entered;
}

void WriteDataFile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    std::perror(name);
    std::abort();
  }
}

}  // namespace fuzzsupport
