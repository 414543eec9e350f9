#pragma once
// Composes one track into a complete module: arrangement, parts, instruments.

#include "tools/assetgen/music/track_style.h"
#include "tools/assetgen/music/xm_module.h"

namespace assetgen::music {

xm::Module ComposeModule(const TrackStyle& style);

}  // namespace assetgen::music
