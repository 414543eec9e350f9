/*
 * Opens the log stream, falling back to the null device, and installs its large buffer before the
 * first write, as setvbuf requires.
 */
#include "scene3ds/log_file.h"

#include "platform/crt/crt.h"

LogFile::LogFile(const char* logPath) : buffer_(new char[kBufferSize]), file_(crt::OpenDataFile(logPath, "w")) {
  if (file_ == nullptr) {
    std::fprintf(stderr, "Cannot write the log %s; reading the scene without it\n", logPath);
    file_ = std::fopen("/dev/null", "w");
  }
  if (file_ != nullptr) std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
}

LogFile::~LogFile() {
  if (file_ != nullptr) std::fclose(file_);
}
