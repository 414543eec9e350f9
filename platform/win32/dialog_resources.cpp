#include "platform/win32/dialog_resources.h"

#include <map>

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
  return found != TheResources().bitmaps.end() ? crt::ResolveDataPath(found->second.c_str()) : std::string();
}

}  // namespace win32
