// The scene reader's log file, with a buffer of its own: a key-heavy scene logs a
// megabyte or more, which the buffer takes in a few writes. (Given no buffer, setvbuf
// allocates one of the stream's block size, whatever size it is asked for.)
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

class LogFile {
 public:
  static constexpr size_t kBufferSize = size_t{1} << 20;

  // When the log cannot be written, says so on standard error and writes to
  // /dev/null, so that the scene is still read, without an account.
  explicit LogFile(const char* logPath);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  std::FILE* get() const { return file_; }

 private:
  std::unique_ptr<char[]> buffer_;  // freed after the stream is closed
  std::FILE* file_;
};
