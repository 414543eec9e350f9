/*
 * Splits off the program's name, answers the two informational options and reports misuse. The
 * functions hand back exit codes and leave the exiting to the caller.
 */
#include "app/command_line.h"

#include <cstdio>

namespace cli {

const char* Version() { return SCN_VERSION; }

std::vector<std::string> Arguments(int argc, char** argv) {
  // With argc 0 or 1 there is nothing after the program's name to copy.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::optional<int> AnswerHelpOrVersion(const ProgramText& program, const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--help") {
      std::fputs(program.usage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("%s %s\n", program.name, Version());
      return 0;
    }
  }
  return std::nullopt;
}

int UsageError(const ProgramText& program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program.name, message.c_str());
  std::fputs(program.usage, stderr);
  return 2;
}

}  // namespace cli
