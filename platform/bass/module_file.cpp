/*
 * Loads the whole file first, then trims it to the requested range.
 */
#include "platform/bass/module_file.h"

#include "platform/crt/crt.h"

namespace bass {

bool ReadModuleFile(const char* name, uint32_t offset, uint32_t length,
                    std::vector<std::uint8_t>& data, std::string& error) {
  error.clear();
  if (!crt::ReadDataFile(name, crt::DataFileKind::module, data)) return false;  // its line is out
  const uint64_t size = data.size();
  // The sum is taken in 64 bits so it cannot wrap: 0xFFFFFFFF + 2 stays 0x100000001 instead of
  // becoming 1.
  if (static_cast<uint64_t>(offset) + length > size) {
    data.clear();
    error = "file shorter than the requested range";
    return false;
  }
  data.erase(data.begin(), data.begin() + offset);
  if (length != 0) data.resize(length);
  return true;
}

}  // namespace bass
