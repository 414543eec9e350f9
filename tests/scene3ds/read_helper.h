// Reads an in-memory file the way the program's loader does and keeps the scene, the
// log text and the message a fatal file ends the program with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scene3ds/scene3ds.h"

struct ReadResult {
  Scene scene;
  std::string log;
  std::string fatal;  // empty when the walk completed

  ReadResult() = default;
  ReadResult(const ReadResult&) = delete;
  ReadResult& operator=(const ReadResult&) = delete;
  ~ReadResult() { FreeScene3ds(&scene); }
};

std::unique_ptr<ReadResult> ReadBytes(const std::vector<uint8_t>& bytes);

// The whole text of a file; empty when it cannot be read.
std::string FileText(const std::string& path);

// The records of a list in order.
template <typename Record>
std::vector<const Record*> Records(const Record* head) {
  std::vector<const Record*> records;
  for (; head != nullptr; head = head->next) {
    records.push_back(head);
  }
  return records;
}

// A fresh, empty working directory for one test; the previous one is restored and
// the directory removed at the end.
class TempWorkingDirectory {
 public:
  TempWorkingDirectory();
  ~TempWorkingDirectory();
  TempWorkingDirectory(const TempWorkingDirectory&) = delete;
  TempWorkingDirectory& operator=(const TempWorkingDirectory&) = delete;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Writes bytes to path; false when it cannot.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
