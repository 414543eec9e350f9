// Data files named as the program names them: "!models\Scene.3ds" becomes
// "!models/Scene.3ds", and where a component does not exist with that exact case
// it is matched case-insensitively (content made on Windows names WOOD.JPG for wood.jpg).
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/crt/crt.h"

namespace crt {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

// The first entry of `folder` (sorted) equal to `component` ignoring case, or "".
std::string FindCaseInsensitive(const std::string& folder, const std::string& component) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, component.c_str()) == 0) matches.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

}  // namespace

std::string ResolveDataPath(const char* name) {
  std::string path = name != nullptr ? name : "";
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || Exists(path)) return path;

  const bool absolute = path.front() == '/';
  std::string resolved = absolute ? "/" : "";
  bool matching = true;  // once a component is missing, the rest is kept as written
  for (const std::string& part : SplitComponents(path)) {
    std::string next = resolved.empty() || resolved.back() == '/' ? resolved + part : resolved + '/' + part;
    if (matching && !Exists(next)) {
      const std::string found = FindCaseInsensitive(resolved, part);
      if (found.empty()) {
        matching = false;
      } else {
        next = resolved.empty() || resolved.back() == '/' ? resolved + found : resolved + '/' + found;
      }
    }
    resolved = next;
  }
  return resolved;
}

std::FILE* OpenDataFile(const char* name, const char* mode) {
  if (mode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  const bool update = std::strchr(mode, '+') != nullptr;
  int flags = 0;
  switch (mode[0]) {
    case 'r': flags = update ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
  }
  const int fd = ::open(ResolveDataPath(name).c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // Only the open must not wait; the reads and writes that follow may.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, mode);
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

std::string DataFileFullPath(const char* name) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(ResolveDataPath(name), error);
  return error ? ResolveDataPath(name) : absolute.lexically_normal().string();
}

}  // namespace crt
