// fault_case_runner TRACK [ESCAPE_TICK]: the fault matrix's scripted show in the
// working directory, with a click on row TRACK (0 to 9) and Escape at ESCAPE_TICK
// (1800 when not given). Prints the outcome on standard output and ends with the
// program's exit code; a show that did not run to its end gives 3.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/reliability/scripted_show.h"

int main(int argc, char** argv) {
  const int track = argc == 2 || argc == 3 ? std::atoi(argv[1]) : -1;
  const float escapeTick = argc == 3 ? std::strtof(argv[2], nullptr) : reliability::kScriptEscapeTick;
  if (track < 0 || track > 9 || !(escapeTick > 670.0f)) {
    std::fprintf(stderr, "usage: fault_case_runner TRACK (0 to 9) [ESCAPE_TICK (after 670)]\n");
    return 2;
  }
  const reliability::ShowOutcome outcome = reliability::RunScriptedShow(track, escapeTick);
  std::printf("%s\n", reliability::FormatOutcome(outcome).c_str());
  std::fflush(stdout);
  if (!outcome.started) return outcome.exitCode;
  return outcome.ended ? outcome.exitCode : 3;
}
