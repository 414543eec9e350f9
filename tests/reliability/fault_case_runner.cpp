// fault_case_runner TRACK: the fault matrix's scripted show in the working directory,
// with a click on row TRACK (0 to 9). Prints the outcome on standard output and ends
// with the program's exit code; a show that did not run to its end gives 3.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/reliability/scripted_show.h"

int main(int argc, char** argv) {
  const int track = argc == 2 ? std::atoi(argv[1]) : -1;
  if (track < 0 || track > 9) {
    std::fprintf(stderr, "usage: fault_case_runner TRACK (0 to 9)\n");
    return 2;
  }
  const reliability::ShowOutcome outcome = reliability::RunScriptedShow(track);
  std::printf("%s\n", reliability::FormatOutcome(outcome).c_str());
  std::fflush(stdout);
  if (!outcome.started) return outcome.exitCode;
  return outcome.ended ? outcome.exitCode : 3;
}
