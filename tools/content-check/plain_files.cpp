// The settings files: "Engine.cfg".
#include <string>

#include "player/engine_settings.h"
#include "tools/content-check/findings_sources.h"

namespace contentcheck {
namespace {

// Reads the settings only for the count it gets back; the values are dropped here, and
// CheckMainScene reads them again for itself.
void CheckEngineSettings(const CheckedFolder& folder, Findings& findings) {
  EngineSettings settings;
  const int count = ReadEngineSettings(settings, folder.prefix);
  // A negative count stands for a missing file, while 0 falls to the check below, as a file
  // holding none of its numbers.
  if (count < 0) {
    findings.push_back(std::string(kEngineSettingsFile) +
                       " is missing: the light attenuation is 1.0, 0.1, 0.0 and the ambient colour black");
    return;
  }
  if (count < kEngineSettingCount) {
    findings.push_back(
        std::string(kEngineSettingsFile) + " holds " + std::to_string(count) + " of its " +
        std::to_string(kEngineSettingCount) +
        " numbers: the missing ones keep 1.0, 0.1, 0.0 for the attenuation and 0 for the ambient colour");
  }
}

}  // namespace

void CheckPlainFiles(const CheckedFolder& folder, Findings& findings) {
  CheckEngineSettings(folder, findings);
}

}  // namespace contentcheck
