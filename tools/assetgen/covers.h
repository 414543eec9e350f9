// The full-screen covers (two start covers, the end cover), the corner logo, the
// track menu with its highlight bar and the setup dialog's picture.
#pragma once

#include "tools/assetgen/image.h"

namespace assetgen {

Image StartCoverA();   // "!textures\vinyxc.jpg", 1024 x 768
Image StartCoverB();   // "!textures\vinyxc2.jpg", 1024 x 768
Image EndCover();      // "!textures\vinyx_end_cover.jpg", 1024 x 768
Image CornerLogo();    // "!textures\vinyx_4.jpg", 512 x 256, black background
Image SetupPicture();  // 128 x 128, the setup dialog's decoration

}  // namespace assetgen
