// The conventions every program of the project follows on its command line: --help
// prints the usage on standard output and exits 0, --version prints the program's
// name and the project's version and exits 0, and a wrong argument prints what is
// wrong and the usage on standard error and exits 2.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

// The project's version, as the build names it ("0.1.0").
const char* Version();

struct ProgramText {
  const char* name;   // "scene-dump"
  const char* usage;  // the whole usage text, beginning "usage: NAME ..." and ending in a newline
};

// The arguments without the program's name.
std::vector<std::string> Arguments(int argc, char** argv);

// When an argument is exactly --help or --version, prints what it asks for on standard
// output and returns 0, the exit code; otherwise returns nothing and prints nothing.
// The first of the two wins. A file with such a name is given as ./--help.
std::optional<int> AnswerHelpOrVersion(const ProgramText& program, const std::vector<std::string>& args);

// Prints "NAME: message" and the usage on standard error; returns 2, the exit code.
int UsageError(const ProgramText& program, const std::string& message);

}  // namespace cli
