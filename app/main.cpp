// scenotron [--data DIR]: the music disk, on the live host, run on the data files in DIR
// or in the working directory.
#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/program.h"
#include "platform/host/live_host.h"

namespace {

constexpr cli::ProgramText kProgram = {
    "scenotron",
    "usage: scenotron [--data DIR]\n"
    "  Plays the music disk on the data files in DIR, or in the working directory;\n"
    "  the run counter srnd.rnd and the log engine.log are written there.\n"
    "  --help      this text\n"
    "  --version   the program's version\n"};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = cli::Arguments(argc, argv);
  // Answered before the other checks, so "--data --help" prints the usage and does not enter a
  // folder named --help.
  if (const auto answered = cli::AnswerHelpOrVersion(kProgram, args)) return *answered;
  if (!args.empty()) {
    if (args[0] != "--data") return cli::UsageError(kProgram, "unknown argument: " + args[0]);
    if (args.size() == 1) return cli::UsageError(kProgram, "--data needs a folder");
    if (args.size() > 2) return cli::UsageError(kProgram, "unknown argument: " + args[2]);
    std::error_code failure;
    // From here on relative paths, those of the data check included, start in DIR.
    std::filesystem::current_path(args[1], failure);
    if (failure) return cli::UsageError(kProgram, "cannot enter " + args[1] + ": " + failure.message());
  }
  if (!data_folder::HoldsDataFiles()) {
    data_folder::ReportNoDataFiles(kProgram.name);
    return 1;
  }

  host::LiveHost live;
  host::SetCurrentHost(&live);
  // Declared after live and so destroyed before it, at the return, when the current host is
  // already null.
  const auto program = std::make_unique<Program>();
  // Has to come before WinMain: the setup dialog opens with the kept choices, and loading applies
  // the kept volume.
  program->KeepSettingsIn(UserSettingsPath());
  const int code = program->WinMain(GetModuleHandleA(nullptr));
  host::SetCurrentHost(nullptr);
  return code;
}
