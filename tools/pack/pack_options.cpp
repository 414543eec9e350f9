/*
 * Turns the arguments into either a folder to check or a set of packing options. One pass sorts
 * them into option values and module names; the combination is judged only afterwards, so options
 * may stand before, between or after the modules. An empty string in a field means "not given".
 */
#include "tools/pack/pack_options.h"

namespace pack {

const char* const kUsage =
    "usage: scenotron-pack MODULE... [--title TEXT] [--pictures DIR] [--scene FILE.3ds] --out DIR\n"
    "       scenotron-pack --check DIR\n"
    "Makes a data directory for the disk from one to ten modules (any format libopenmpt\n"
    "plays), in the order given: the modules, their playlist, the track menu drawn from\n"
    "their titles, and the demo's other files (the pictures in DIR and the scene in\n"
    "FILE.3ds instead where given). DIR must not exist yet or be empty.\n"
    "--check DIR reads a data directory as the program will and prints one line for\n"
    "each thing the show will do differently from what it intends; exit code 0 when\n"
    "there is none, 1 when there is.\n"
    "  --help       this text\n"
    "  --version    the program's version\n";

namespace {

// The usage text and the error message below spell this number out as "ten", so they change with
// it.
constexpr size_t kMaxModules = 10;

}  // namespace

std::optional<Command> ParseCommand(const std::vector<std::string>& args, std::string& error) {
  Command command;
  PackOptions& options = command.pack;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Points at the field the option fills, or is null when the argument is no known option; a
    // repeated option keeps its last value.
    std::string* value = arg == "--check"      ? &command.checkDir
                         : arg == "--title"    ? &options.title
                         : arg == "--pictures" ? &options.picturesDir
                         : arg == "--scene"    ? &options.sceneFile
                         : arg == "--out"      ? &options.outDir
                                               : nullptr;
    if (value != nullptr) {
      // An empty value is refused since it could not be told from an absent option. The next
      // argument is taken as it is: after --title even --out becomes the title.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      *value = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return std::nullopt;
    } else {
      // A lone "-" lands here too, as a module name.
      options.modules.push_back(arg);
    }
  }
  if (!command.checkDir.empty()) {
    const bool alone = options.modules.empty() && options.title.empty() && options.picturesDir.empty() &&
                       options.sceneFile.empty() && options.outDir.empty();
    if (alone) return command;
    error = "--check DIR takes no modules or other options";
  } else if (options.modules.empty()) {
    error = "no module given";
  } else if (options.modules.size() > kMaxModules) {
    error = std::to_string(options.modules.size()) + " modules given; a disk holds at most ten";
  } else if (options.outDir.empty()) {
    error = "no --out DIR given";
  } else {
    return command;
  }
  return std::nullopt;
}

}  // namespace pack
