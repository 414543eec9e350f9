// Runs a program as a child process with a time limit and keeps what it writes, so
// that a crash, a sanitizer report or a hang of the child is seen by the caller
// instead of ending it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace reliability {

struct ChildResult {
  bool exited = false;    // ended through exit (exitCode holds its status)
  int exitCode = -1;
  int signal = 0;         // the signal that ended it, 0 when it exited
  bool timedOut = false;  // killed after the time limit
  std::string output;     // standard output
  std::string errors;     // standard error
  double seconds = 0.0;   // wall time
};

// Runs `argv` (argv[0] a path) in `workingDir`; kills it (SIGKILL) after `limit`.
ChildResult RunChild(const std::vector<std::string>& argv, const std::string& workingDir,
                     std::chrono::seconds limit);

// One line describing how the child ended, for failure messages.
std::string Describe(const ChildResult& result);

// True when standard error holds an AddressSanitizer, LeakSanitizer,
// UndefinedBehaviorSanitizer or ThreadSanitizer report.
bool HasSanitizerReport(const std::string& errors);

}  // namespace reliability
