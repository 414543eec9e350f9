#include "platform/win32/dialog_resources.h"

#include <map>
#include <vector>

#include "platform/crt/crt.h"

namespace win32 {
namespace {

struct Resources {
  std::map<int, DialogTemplate> dialogs;
  std::map<int, std::string> bitmaps;
};

Resources& TheResources() {
  static Resources resources;
  return resources;
}

}  // namespace

void AddDialogResource(int id, DialogTemplate dialog) { TheResources().dialogs[id] = std::move(dialog); }

void AddBitmapResource(int id, std::string dataFileName) { TheResources().bitmaps[id] = std::move(dataFileName); }

const DialogTemplate* FindDialogResource(int id) {
  const auto found = TheResources().dialogs.find(id);
  return found != TheResources().dialogs.end() ? &found->second : nullptr;
}

std::string BitmapResourcePath(int id) {
  const auto found = TheResources().bitmaps.find(id);
  if (found == TheResources().bitmaps.end()) return {};
  // The toolkit reads the picture by its path and would wait on a FIFO: only a file
  // the data-file reading takes is handed on.
  std::vector<uint8_t> bytes;
  if (!crt::ReadDataFile(found->second.c_str(), crt::DataFileKind::picture, bytes)) return {};
  return crt::ResolveDataPath(found->second.c_str());
}

}  // namespace win32
