// The track menu picture (512 x 512, the ten titles on the menu's hit rows) and the
// highlight bar drawn over the selected row. Both are added onto the scene, so
// their backgrounds are black.
#pragma once

#include "tools/assetgen/image.h"

namespace assetgen {

// The menu picture's rows, in picture pixels: row i spans x 95..447 and
// y 87 + 36 i .. 116 + 36 i (the quad is 512 units square at -55, -55 on screen).
inline constexpr int kMenuRowLeft = 95;
inline constexpr int kMenuRowRight = 447;
inline constexpr int kMenuRowTop = 87;
inline constexpr int kMenuRowPitch = 36;
inline constexpr int kMenuRowHeight = 29;

Image MenuPicture();       // "!textures\Menu.jpg"
Image HighlightPicture();  // "!textures\Selected.jpg", 352 x 29

}  // namespace assetgen
