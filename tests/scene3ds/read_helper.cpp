/*
 * Gives the tests file reading and writing, a temporary working directory, and a loader run whose
 * log is captured through an anonymous temporary file.
 */
#include "tests/scene3ds/read_helper.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <stdlib.h>

std::unique_ptr<ReadResult> ReadBytes(const std::vector<uint8_t>& bytes) {
  auto result = std::make_unique<ReadResult>();
  std::FILE* log = std::tmpfile();
  if (log == nullptr) {
    return nullptr;
  }
  const char* fatal = ReadScene3ds(bytes.data(), bytes.size(), &result->scene, log);
  result->fatal = fatal != nullptr ? fatal : "";
  // The stream has only been written so far; it must be repositioned before the same handle can be
  // read.
  std::rewind(log);
  char buffer[4096];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, log)) > 0) {
    result->log.append(buffer, read);
  }
  std::fclose(log);
  return result;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TempWorkingDirectory::TempWorkingDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "scene3ds_test_XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable string.
  path_ = mkdtemp(pattern.data());
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

TempWorkingDirectory::~TempWorkingDirectory() {
  // Leave the directory before removing it.
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(path_);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose flushes buffered bytes, so its result counts too; it comes first so that the file is
  // closed even after a short write.
  return std::fclose(file) == 0 && written;
}
