// Reading a data file whole, safely against what may stand in its place: the open
// never waits (a FIFO), only a regular file is read, and its size is checked against
// its kind's limit before a byte is read (a link to /dev/zero, a runaway copy).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/crt/crt.h"

namespace crt {
namespace {

const char* KindName(DataFileKind kind) {
  switch (kind) {
    case DataFileKind::settings: return "a settings file";
    case DataFileKind::picture: return "a picture";
    case DataFileKind::scene: return "a scene";
    case DataFileKind::module: return "a module";
  }
  return "a data file";
}

void Report(const char* name, const std::string& why) {
  std::fprintf(stderr, "%s: cannot read %s: %s\n", program_invocation_short_name, DataFileFullPath(name).c_str(),
               why.c_str());
}

std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  return "it is not a regular file";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads up to `size` bytes; fewer when the file was cut meanwhile. False on an error.
bool ReadAll(int fd, uint64_t size, std::vector<uint8_t>& bytes) {
  bytes.resize(static_cast<size_t>(size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return true;
}

}  // namespace

uint64_t DataFileLimit(DataFileKind kind) {
  constexpr uint64_t kMiB = uint64_t{1} << 20;
  switch (kind) {
    case DataFileKind::settings: return 4096;
    case DataFileKind::picture: return 96 * kMiB;
    case DataFileKind::scene: return 64 * kMiB;
    case DataFileKind::module: return 256 * kMiB;
  }
  return 0;
}

bool ReadDataFile(const char* name, DataFileKind kind, std::vector<uint8_t>& bytes, IfMissing ifMissing) {
  bytes.clear();
  if (name == nullptr) return false;
  const Descriptor file(::open(ResolveDataPath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno != ENOENT) {
      Report(name, std::strerror(errno));
    } else if (ifMissing == IfMissing::report) {
      Report(name, "no such file");
    }
    return false;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    Report(name, std::strerror(errno));
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    Report(name, NotAFile(status.st_mode));
    return false;
  }
  const auto size = static_cast<uint64_t>(status.st_size);
  if (size > DataFileLimit(kind)) {
    char why[160];
    std::snprintf(why, sizeof why, "%" PRIu64 " bytes, more than %s may have (%" PRIu64 ")", size, KindName(kind),
                  DataFileLimit(kind));
    Report(name, why);
    return false;
  }
  try {
    if (!ReadAll(file.get(), size, bytes)) {
      Report(name, std::strerror(errno));
      bytes.clear();
      return false;
    }
  } catch (const std::bad_alloc&) {
    bytes.clear();
    Report(name, "not enough memory");
    return false;
  }
  return true;
}

}  // namespace crt
