#include "platform/ijl/data_file_bytes.h"

#include <cstdio>
#include <memory>

#include "platform/crt/crt.h"

namespace ijl {

std::optional<std::vector<uint8_t>> ReadDataFileBytes(const char* name) {
  if (name == nullptr) return std::nullopt;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(crt::OpenDataFile(name, "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[1 << 16];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace ijl
