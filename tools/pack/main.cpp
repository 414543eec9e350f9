// scenotron-pack: makes the disk's data directory from one's own modules, or checks one.
//   scenotron-pack MODULE... [--title TEXT] [--pictures DIR] [--scene FILE.3ds] --out DIR
//   scenotron-pack --check DIR
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/command_line.h"
#include "tools/content-check/content_check.h"
#include "tools/pack/disk_pack.h"
#include "tools/pack/pack_options.h"

int main(int argc, char** argv) {
  const cli::ProgramText program = {"scenotron-pack", pack::kUsage};
  const std::vector<std::string> args = cli::Arguments(argc, argv);
  if (const auto answered = cli::AnswerHelpOrVersion(program, args)) return *answered;
  std::string error;
  const std::optional<pack::Command> command = pack::ParseCommand(args, error);
  if (!command) return cli::UsageError(program, error);
  if (!command->checkDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(command->checkDir, ec)) {
      return cli::UsageError(program, command->checkDir + " is not a folder");
    }
    return contentcheck::CheckDataDirectory(command->checkDir, std::cout);
  }
  return pack::PackDisk(command->pack, std::cout, std::cerr);
}
