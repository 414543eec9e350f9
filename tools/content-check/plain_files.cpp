// The files that are not pictures or scenes: the modules and "Engine.cfg".
#include <string>

#include "player/engine_settings.h"
#include "player/playlist.h"
#include "scene3ds/picture_probe.h"
#include "scene3ds/scene_findings.h"
#include "tools/content-check/findings_sources.h"

namespace contentcheck {
namespace {

void CheckModuleFiles(const CheckedFolder& folder, Findings& findings) {
  for (int track = 0; track < kTrackCount; ++track) {
    const std::string file = kPlaylist[track].fileName;
    if (DataFileExists(folder.Path(file))) continue;
    findings.push_back(DisplayName(file) + " is missing: track " + std::to_string(track + 1) +
                       " is silent; its countdown and the tonearm go on");
  }
}

void CheckEngineSettings(const CheckedFolder& folder, Findings& findings) {
  EngineSettings settings;
  const int count = ReadEngineSettings(settings, folder.prefix);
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
  CheckModuleFiles(folder, findings);
  CheckEngineSettings(folder, findings);
}

}  // namespace contentcheck
