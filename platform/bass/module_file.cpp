#include "platform/bass/module_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/crt/crt.h"

namespace bass {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool ReadModuleFile(const char* name, uint32_t offset, uint32_t length,
                    std::vector<std::uint8_t>& data, std::string& error) {
  const std::unique_ptr<std::FILE, FileCloser> file(crt::OpenDataFile(name, "rb"));
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  if (std::fseek(file.get(), 0, SEEK_END) != 0) {
    error = "cannot seek";
    return false;
  }
  const long size = std::ftell(file.get());
  if (size < 0 || static_cast<uint64_t>(offset) + length > static_cast<uint64_t>(size)) {
    error = "file shorter than the requested range";
    return false;
  }
  const size_t count = length != 0 ? length : static_cast<size_t>(size) - offset;
  data.resize(count);
  if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fread(data.data(), 1, count, file.get()) != count) {
    error = "read error";
    return false;
  }
  return true;
}

}  // namespace bass
