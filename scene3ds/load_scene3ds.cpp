// Loading a scene file: the whole file is read into one buffer, walked in place and
// released; "engine.log" receives the account, standard error its error lines.
#include <errno.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/crt/crt.h"
#include "scene3ds/log_file.h"
#include "scene3ds/scene3ds.h"

namespace {

// The error lines on standard error, each after the program's name and the file's
// full path, without the log's trailing blanks.
void ReportErrors(const char* path, const std::vector<std::string>& errors) {
  const std::string fullPath = crt::DataFileFullPath(path);
  for (const std::string& line : errors) {
    const size_t end = line.find_last_not_of(" \n");
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, fullPath.c_str(),
                 line.substr(0, end == std::string::npos ? 0 : end + 1).c_str());
  }
}

}  // namespace

// The log is closed on return.
int TryLoadScene3ds(const char* path, Scene* scene, const char* logPath, const char*& fatal,
                    std::vector<std::string>* errors) {
  fatal = nullptr;
  std::vector<uint8_t> buffer;
  const bool read = crt::ReadDataFile(path, crt::DataFileKind::scene, buffer);
  LogFile log(logPath);
  if (!read) {
    std::fprintf(log.get(), "File not found *.3ds \n");
    return 0;
  }
  fatal = ReadScene3ds(buffer.data(), buffer.size(), scene, log.get(), errors);
  return 1;
}

int LoadScene3ds(const char* path, Scene* scene) { return LoadScene3ds(path, scene, "engine.log"); }

int LoadScene3ds(const char* path, Scene* scene, const char* logPath, int* errorLines) {
  const char* fatal = nullptr;
  std::vector<std::string> errors;
  const int result = TryLoadScene3ds(path, scene, logPath, fatal, &errors);
  ReportErrors(path, errors);
  if (errorLines != nullptr) *errorLines = static_cast<int>(errors.size());
  if (fatal != nullptr) {
    // The log keeps the account up to the fault; the exit code reports the failure.
    std::fputs(fatal, stderr);
    std::exit(1);
  }
  return result;
}
