// scenotron-pack: makes the disk's data directory from one's own modules.
//   scenotron-pack MODULE... [--title TEXT] [--pictures DIR] [--scene FILE.3ds] --out DIR
//   scenotron-pack --check DIR
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "tools/content-check/content_check.h"
#include "tools/pack/disk_pack.h"
#include "tools/pack/pack_options.h"

int main(int argc, char** argv) {
  std::string error;
  const std::optional<pack::Command> command = pack::ParseCommand({argv + 1, argv + argc}, error);
  if (!command) {
    std::fprintf(stderr, "scenotron-pack: %s\n%s", error.c_str(), pack::kUsage);
    return 2;
  }
  if (command->help) {
    std::fputs(pack::kUsage, stdout);
    return 0;
  }
  if (!command->checkDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(command->checkDir, ec)) {
      std::fprintf(stderr, "scenotron-pack: %s is not a folder\n%s", command->checkDir.c_str(), pack::kUsage);
      return 2;
    }
    return contentcheck::CheckDataDirectory(command->checkDir, std::cout);
  }
  return pack::PackDisk(command->pack, std::cout, std::cerr);
}
