// The command line of scenotron-pack.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pack {

struct PackOptions {
  std::vector<std::string> modules;  // one to ten module files, in playlist order
  std::string title;                 // --title: printed on the covers; empty: the demo's
  std::string picturesDir;           // --pictures: pictures that replace the demo's of the same name
  std::string sceneFile;             // --scene: the record player scene
  std::string outDir;                // --out: the data directory to make
};

struct Command {
  std::string checkDir;   // --check DIR: check that data directory instead of making one
  PackOptions pack;
};

// Parses argv without the program name (--help and --version are answered before, see
// app/command_line.h). On a mistake returns nothing and sets `error`.
std::optional<Command> ParseCommand(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace pack
