// The full-screen covers (two start covers, the end cover), the corner logo, the
// track menu with its highlight bar and the setup dialog's picture.
#pragma once

#include <string>

#include "tools/assetgen/image.h"

namespace assetgen {

// The demo disk's title. The covers print the title they are given in its place,
// smaller where it would not fit; a disk of another title leaves out the demo's
// credits and its count of ten tracks.
inline constexpr const char* kDemoTitle = "SCENOTRON";

Image StartCoverA(const std::string& title = kDemoTitle);  // "!textures\vinyxc.jpg", 1024 x 768
Image StartCoverB(const std::string& title = kDemoTitle);  // "!textures\vinyxc2.jpg", 1024 x 768
Image EndCover(const std::string& title = kDemoTitle);     // "!textures\vinyx_end_cover.jpg", 1024 x 768
Image CornerLogo();    // "!textures\vinyx_4.jpg", 512 x 256, black background
Image SetupPicture();  // 128 x 128, the setup dialog's decoration

}  // namespace assetgen
