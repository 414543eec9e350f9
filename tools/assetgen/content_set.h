// Writes every data file of the demo disk except the music modules: the two scene
// files with their texture and opacity maps, the overlay pictures, the picture
// show, the flare and particle sprites, "Engine.cfg" and the emitter settings.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/covers.h"
#include "tools/assetgen/data_folder.h"
#include "tools/assetgen/menu_pictures.h"

namespace assetgen {

// What a disk says of itself: the title on its covers and the tracks on its menu.
struct DiskLabel {
  std::string title = kDemoTitle;
  std::vector<MenuTrack> tracks = DemoMenuTracks();
};

// The demo disk's content set, or one with another label.
void WriteContentSet(DataFolder& folder, const DiskLabel& label = {});

// "Engine.cfg": attenuation 1.0 / 0.045 / 0.0 for the scene's distances in
// millimetres, a dim cool ambient, and the four reserved values.
std::string EngineSettingsText();
// "emitter1.cfg": the twelve settings of the glowing motes above the record.
std::string EmitterSettingsText();

}  // namespace assetgen
