// The animated things of the main scene: its six cameras and its lights. Keys run
// from frame 0 to kShowEndFrame (one frame per tick, 60 per second), a little
// more than an hour of show time; tracks hold their last key after that.
#pragma once

#include <vector>

#include "tools/assetgen/scene_model.h"

namespace assetgen {

inline constexpr int kShowEndFrame = 62 * 60 * 60;
inline constexpr int kKeySpacing = 120;  // two seconds between camera keys

std::vector<CameraDef> ShowCameras();
std::vector<OmniDef> ShowOmniLights();  // three lights, then the two flares
std::vector<SpotDef> ShowSpotLights();

}  // namespace assetgen
