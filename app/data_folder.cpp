/*
 * Probes a fixed set of names, each resolved through crt::ResolveDataPath, and stops at the first
 * hit. The report is separate, so the caller decides when to print it and how to exit.
 */
#include "app/data_folder.h"

#include <cstdio>
#include <filesystem>

#include "platform/crt/crt.h"

namespace fs = std::filesystem;

namespace data_folder {

namespace {

constexpr const char* kDataFiles[] = {"Engine.cfg", "point.bmp"};
constexpr const char* kDataFolders[] = {"!models", "!textures", "muza"};

bool HoldsAFile(const fs::path& folder) {
  std::error_code failure;
  // Errors land in failure instead of being thrown: a folder that is missing or cannot be opened
  // ends the loop at once and counts as holding nothing. Subfolders are not entered, so a folder
  // with only folders in it does not count either.
  for (fs::directory_iterator entry(folder, failure), end; !failure && entry != end; entry.increment(failure)) {
    if (entry->is_regular_file(failure)) return true;
  }
  return false;
}

}  // namespace

bool HoldsDataFiles() {
  std::error_code failure;
  for (const char* name : kDataFiles) {
    if (fs::is_regular_file(crt::ResolveDataPath(name), failure)) return true;
  }
  for (const char* name : kDataFolders) {
    if (HoldsAFile(crt::ResolveDataPath(name))) return true;
  }
  return false;
}

void ReportNoDataFiles(const char* programName) {
  std::error_code failure;
  const fs::path here = fs::current_path(failure);
  std::fprintf(stderr,
               "%s: no data files in %s (no Engine.cfg, no !models, !textures or muza folder)\n"
               "%s: for the demo data, run scripts/run.sh in the source tree: it writes the data into\n"
               "  build/data and starts the disk there (later: build/app/scenotron --data build/data).\n"
               "  The installed package's scenotron finds its own.\n",
               programName, failure ? "the working directory" : here.c_str(), programName);
}

}  // namespace data_folder
