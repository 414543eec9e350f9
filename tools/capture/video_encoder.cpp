/*
 * Starts ffmpeg as a child process and feeds it raw RGB frames through a pipe. Open creates the
 * pipe and the child and must succeed before AddFrame accepts anything; AddFrame converts and
 * writes one frame; FinishPictures closes the pipe and waits for the child's exit status.
 * RunProgram uses the same spawn and wait steps for a command without piped input.
 */
#include "tools/capture/video_encoder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace capture {
namespace {

// Runs `args` (no shell: names from the command line cannot change the command) with
// its standard input from `stdinFd` (-1: inherited). Returns the child's pid, or -1.
int Spawn(const std::vector<std::string>& args, int stdinFd) {
  // The pointers refer into `args`, which must stay unchanged until posix_spawn returns. argv[0]
  // is used as a path, with no search of PATH.
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate on standard input does not carry close-on-exec, so it stays open when the child
  // starts its program.
  if (stdinFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
  pid_t pid = -1;
  const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return result == 0 ? static_cast<int>(pid) : -1;
}

// A child ended by a signal counts as failed, like a nonzero exit status.
bool WaitSucceeded(int pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string FindFfmpeg() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = (folder.empty() ? "." : folder) + "/ffmpeg";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

VideoEncoder::~VideoEncoder() { FinishPictures(); }

bool RunProgram(const std::vector<std::string>& args) {
  const int pid = Spawn(args, -1);
  return pid > 0 && WaitSucceeded(pid);
}

bool VideoEncoder::Open(const std::string& ffmpeg, const std::string& silentFile, unsigned width, unsigned height,
                        unsigned fps) {
  // Close-on-exec: ffmpeg must not inherit the pipe's writing end, or it never sees
  // the end of the pictures.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  pid_ = Spawn({ffmpeg, "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", size, "-r",
                std::to_string(fps), "-i", "-", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "veryfast",
                silentFile},
               fds[0]);
  // With this copy left open, writing after ffmpeg has ended would fill the pipe and block instead
  // of failing.
  close(fds[0]);
  if (pid_ < 0) {
    close(fds[1]);
    return false;
  }
  pipe_ = fds[1];
  rgb_.resize(static_cast<size_t>(width) * height * 3);
  return true;
}

bool VideoEncoder::AddFrame(const std::vector<uint32_t>& argb) {
  if (pipe_ < 0 || argb.size() * 3 != rgb_.size()) return false;
  for (size_t i = 0; i < argb.size(); ++i) {
    rgb_[3 * i + 0] = static_cast<unsigned char>((argb[i] >> 16) & 0xFFu);
    rgb_[3 * i + 1] = static_cast<unsigned char>((argb[i] >> 8) & 0xFFu);
    rgb_[3 * i + 2] = static_cast<unsigned char>(argb[i] & 0xFFu);
  }
  size_t written = 0;
  // write may take only part of a frame (1024 × 768 is 2359296 bytes), so each call goes on where
  // the last one stopped.
  while (written < rgb_.size()) {
    const ssize_t n = write(pipe_, rgb_.data() + written, rgb_.size() - written);
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

bool VideoEncoder::FinishPictures() {
  // Closing comes before waiting: ffmpeg finishes its file at the end of its input, so the other
  // order would wait forever. Both fields are reset, so the destructor's later call does nothing.
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
  bool ok = true;
  if (pid_ > 0) ok = WaitSucceeded(pid_);
  pid_ = -1;
  return ok;
}

}  // namespace capture
