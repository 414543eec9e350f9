// Loading a scene file: the whole file is read into one buffer, walked in place and
// released; "engine.log" receives the account.
#include <cstdlib>
#include <memory>
#include <new>

#include <sys/stat.h>

#include "platform/crt/crt.h"
#include "scene3ds/scene3ds.h"

namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, CloseFile>;

// The file's size, or -1 when it cannot be measured (not a regular file).
long FileSize(std::FILE* file) {
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    return -1;
  }
  if (std::fseek(file, 0, SEEK_END) != 0) {
    return -1;
  }
  const long size = std::ftell(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    return -1;
  }
  return size;
}

// The log; when it cannot be written the scene is still read, without an account.
std::FILE* OpenLog(const char* logPath) {
  std::FILE* log = crt::OpenDataFile(logPath, "w");
  if (log == nullptr) {
    std::fprintf(stderr, "Cannot write the log %s; reading the scene without it\n", logPath);
    log = std::fopen("/dev/null", "w");
  }
  // A key-heavy scene logs a megabyte or more: a large buffer writes it in a few calls.
  if (log != nullptr) std::setvbuf(log, nullptr, _IOFBF, size_t{1} << 20);
  return log;
}

}  // namespace

// Both files are closed on return.
int TryLoadScene3ds(const char* path, Scene* scene, const char* logPath, const char*& fatal) {
  fatal = nullptr;
  OpenFile file(crt::OpenDataFile(path, "rb"));
  OpenFile log(OpenLog(logPath));
  std::FILE* logFile = log.get();
  const long size = file.get() != nullptr ? FileSize(file.get()) : -1;
  if (size < 0) {
    std::fprintf(logFile, "File not found *.3ds \n");
    return 0;
  }
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
  if (buffer == nullptr) {
    std::fprintf(logFile, "You need more memory !!! \n");
    return 0;
  }
  const size_t read = std::fread(buffer.get(), 1, static_cast<size_t>(size), file.get());
  file.reset();
  fatal = ReadScene3ds(buffer.get(), read, scene, logFile);
  return 1;
}

int LoadScene3ds(const char* path, Scene* scene) { return LoadScene3ds(path, scene, "engine.log"); }

int LoadScene3ds(const char* path, Scene* scene, const char* logPath) {
  const char* fatal = nullptr;
  const int result = TryLoadScene3ds(path, scene, logPath, fatal);
  if (fatal != nullptr) {
    // The log keeps the account up to the fault; the exit code reports the failure.
    std::fputs(fatal, stderr);
    std::exit(1);
  }
  return result;
}
