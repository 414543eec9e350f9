/*
 * Starts a program with fork and execv, collects its standard output and error through two pipes,
 * and reports how it ended. The parent first polls both pipes until they close or the time runs
 * out, then waits for the process itself against the same deadline. Failures before the program
 * starts are written by the child to its redirected standard error, so they reach the caller like
 * any other output.
 */
#include "tests/reliability/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace reliability {
namespace {

// Moves what is readable from `fd` into `out`; false at the end of the stream.
bool Drain(int fd, std::string& out) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      out.append(buffer, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // An empty pipe that is still open gives EAGAIN, which is why the descriptor must be
    // non-blocking. End of stream and any other error both return false, so the caller stops
    // polling it.
    return got < 0 && errno == EAGAIN;
  }
}

// Runs in the forked child and ends with _exit, because exit would run the parent's exit handlers
// and flush its copied stdio buffers a second time. The copies made by dup2 stay open across
// execv, while the pipe descriptors themselves close on exec.
[[noreturn]] void ExecChild(const std::vector<std::string>& argv, const std::string& workingDir, int out, int err) {
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  if (chdir(workingDir.c_str()) != 0) {
    std::fprintf(stderr, "cannot enter %s: %s\n", workingDir.c_str(), std::strerror(errno));
    _exit(127);
  }
  std::vector<char*> args;
  // The pointers borrow from argv, which lives until execv replaces the process. The array must
  // end in a null pointer.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
  _exit(127);
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& argv, const std::string& workingDir,
                     std::chrono::seconds limit) {
  ChildResult result;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    result.errors = std::string("pipe: ") + std::strerror(errno);
    return result;
  }
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) ExecChild(argv, workingDir, out[1], err[1]);
  // The parent has to give up its write ends, or the pipes would never report end of stream.
  close(out[1]);
  close(err[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  fcntl(err[0], F_SETFL, O_NONBLOCK);

  const auto deadline = started + limit;
  bool outOpen = true, errOpen = true;
  while (pid > 0 && (outOpen || errOpen)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      result.timedOut = true;
      break;
    }
    // poll skips negative descriptors, so a finished stream drops out while the other is still
    // watched. Left in, its hang-up would make poll return at once every time.
    pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    // Any event counts, not just POLLIN: a hang-up without data must also reach Drain to end the
    // stream.
    if (outOpen && fds[0].revents != 0) outOpen = Drain(out[0], result.output);
    if (errOpen && fds[1].revents != 0) errOpen = Drain(err[0], result.errors);
  }
  close(out[0]);
  close(err[0]);
  // A child may close its streams and still run: it gets the rest of its time too.
  int status = 0;
  pid_t ended = 0;
  while (pid > 0 && ended == 0) {
    // After SIGKILL a blocking wait is sure to end. Before that the wait must not block, or the
    // deadline below would never be looked at.
    ended = waitpid(pid, &status, result.timedOut ? 0 : WNOHANG);
    if (ended < 0 && errno == EINTR) ended = 0;
    if (ended == 0 && std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      result.timedOut = true;
    } else if (ended == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // If fork failed, both loops were skipped and the result keeps its defaults, which Describe
  // words as "could not be run".
  if (ended == pid) {
    result.exited = WIFEXITED(status) && !result.timedOut;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

std::string Describe(const ChildResult& result) {
  // Tested first because a child killed at the limit also carries SIGKILL as its signal.
  if (result.timedOut) return "killed after its time limit (" + std::to_string(result.seconds) + " s)";
  if (result.signal != 0) return std::string("ended by signal ") + strsignal(result.signal);
  if (!result.exited) return "could not be run";
  return "exit code " + std::to_string(result.exitCode);
}

bool HasSanitizerReport(const std::string& errors) {
  // UndefinedBehaviorSanitizer does not name itself in its message lines, so it is recognised by
  // "runtime error:".
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                           "WARNING: ThreadSanitizer", "ERROR: ThreadSanitizer"}) {
    if (errors.find(mark) != std::string::npos) return true;
  }
  return false;
}

}  // namespace reliability
