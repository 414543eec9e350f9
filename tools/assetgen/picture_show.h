// The 35 pictures of the info window's picture show: five author portraits, the
// greetings title and 24 greetings (256 x 128 each), and five pulse pictures
// (256 x 256). They are added onto the window's grey content, so their
// backgrounds are black and their colours moderate.
#pragma once

#include <string>

#include "tools/assetgen/image.h"

namespace assetgen {

Image AuthorPicture(int index);    // 0..4
Image GreetingsTitle();            // "!textures\!greets.jpg"
Image GreetingPicture(int index);  // 0..23
Image PulsePicture(int index);     // 0..4

}  // namespace assetgen
