#include "tools/capture/capture_parallel.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <type_traits>

#include "player/run_counter.h"
#include "tools/capture/capture_options.h"

namespace capture {
namespace {

static_assert(std::is_trivially_copyable_v<RunOutcome>, "the outcome crosses a pipe as bytes");

constexpr char kStarted = 's';

// The children, for the handler that passes an interrupt of the run on to them: the
// run then ends as when a share fails, cleaning up after itself.
pid_t g_children[kMostJobs];
volatile sig_atomic_t g_childCount = 0;
volatile sig_atomic_t g_interrupted = 0;
constexpr int kPassedOn[] = {SIGINT, SIGTERM, SIGHUP};

void PassOn(int) {
  g_interrupted = 1;
  for (sig_atomic_t i = 0; i < g_childCount; ++i) {
    if (g_children[i] > 0) kill(g_children[i], SIGTERM);
  }
}

struct Child {
  pid_t pid = -1;
  int pipe = -1;  // the child's report: kStarted, then its RunOutcome
  bool running = false;
};

bool ReadAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

[[noreturn]] void RunChild(const RunSetup& setup, const Share& share, int report) {
  const RunOutcome outcome = RunShare(setup, share, [&] { WriteAll(report, &kStarted, 1); });
  const bool reported = WriteAll(report, &outcome, sizeof outcome);
  std::fflush(nullptr);
  _exit(outcome.ok && reported ? 0 : 1);
}

// Starts share i's process; returns once its show has started (false: it could not).
bool Start(const RunSetup& setup, const Share& share, Child& child) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  std::fflush(nullptr);  // nothing buffered may be written twice
  child.pid = fork();
  if (child.pid == 0) {
    for (const int signal : kPassedOn) std::signal(signal, SIG_DFL);
    close(fds[0]);
    RunChild(setup, share, fds[1]);
  }
  if (child.pid > 0) {
    g_children[g_childCount] = child.pid;
    g_childCount = g_childCount + 1;
  }
  close(fds[1]);
  child.pipe = fds[0];
  if (child.pid < 0) return false;
  child.running = true;
  char reply = 0;
  return ReadAll(child.pipe, &reply, 1) && reply == kStarted;
}

// Waits for every child and keeps their outcomes, and for the encoders of those that
// ended first (this process reaps them as a subreaper), so that nothing still writes
// to the parts when they are removed. False when a child failed; the others are then
// stopped.
bool WaitForAll(std::vector<Child>& children, std::vector<RunOutcome>& outcomes) {
  bool ok = true;
  for (;;) {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0 && errno == EINTR) continue;
    if (pid < 0) return ok;  // no process left to wait for
    for (size_t i = 0; i < children.size(); ++i) {
      Child& child = children[i];
      if (!child.running || child.pid != pid) continue;
      child.running = false;
      g_children[i] = -1;  // reaped: its pid may be another process's now
      const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                             ReadAll(child.pipe, &outcomes[i], sizeof outcomes[i]) && outcomes[i].ok;
      if (!succeeded && ok) {
        ok = false;
        for (const Child& other : children) {
          if (other.running) kill(other.pid, SIGTERM);
        }
      }
    }
  }
}

}  // namespace

std::vector<RunOutcome> RunSharesAtOnce(const std::vector<RunSetup>& setups, const std::vector<Share>& shares) {
  if (shares.size() > kMostJobs) {
    std::fprintf(stderr, "scenotron-capture: at most %u processes\n", kMostJobs);
    return std::vector<RunOutcome>(shares.size());
  }
  const uint32_t counter = ReadRunCounter();
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  g_childCount = 0;
  g_interrupted = 0;
  struct sigaction passOn {};
  passOn.sa_handler = PassOn;
  sigemptyset(&passOn.sa_mask);
  struct sigaction before[std::size(kPassedOn)];
  for (size_t i = 0; i < std::size(kPassedOn); ++i) sigaction(kPassedOn[i], &passOn, &before[i]);
  std::vector<Child> children(shares.size());
  bool started = true;
  for (size_t i = 0; i < shares.size() && started; ++i) {
    if (i > 0) WriteRunCounter(counter);  // the show before wrote counter + 1
    started = Start(setups[i], shares[i], children[i]);
  }
  if (!started) {
    for (const Child& child : children) {
      if (child.running) kill(child.pid, SIGTERM);
    }
  }
  std::vector<RunOutcome> outcomes(shares.size());
  bool finished = WaitForAll(children, outcomes);
  for (const Child& child : children) finished = finished && !child.running;
  for (const Child& child : children) {
    if (child.pipe >= 0) close(child.pipe);
  }
  g_childCount = 0;
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  for (size_t i = 0; i < std::size(kPassedOn); ++i) sigaction(kPassedOn[i], &before[i], nullptr);
  if (g_interrupted != 0) std::fprintf(stderr, "scenotron-capture: stopped by a signal\n");
  if (!started || !finished || g_interrupted != 0) {
    for (RunOutcome& outcome : outcomes) outcome.ok = false;
  }
  return outcomes;
}

}  // namespace capture
