// The two pictures with alpha: the mouse cursor and the info window's frame.
#pragma once

#include "tools/assetgen/image.h"

namespace assetgen {

Image CursorPicture();  // "!textures\cursor.tga", 32 x 32, the arrow's tip is pixel (0, 0)
Image WindowFrame();    // "!textures\Window.tga", 512 x 512, opaque border, clear centre

}  // namespace assetgen
