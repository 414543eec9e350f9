/*
 * Wraps crt::ReadDataFile's success flag and buffer in an optional, so a failed read differs from
 * an empty result.
 */
#include "platform/ijl/data_file_bytes.h"

#include "platform/crt/crt.h"

namespace ijl {

std::optional<std::vector<uint8_t>> ReadDataFileBytes(const char* name) {
  std::vector<uint8_t> bytes;
  if (!crt::ReadDataFile(name, crt::DataFileKind::picture, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace ijl
