// The track menu picture (512 x 512, the titles on the menu's hit rows) and the
// highlight bar drawn over the selected row. Both are added onto the scene, so
// their backgrounds are black.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

// The menu picture's rows, in picture pixels: row i spans x 95..447 and
// y 87 + 36 i .. 116 + 36 i (the quad is 512 units square at -55, -55 on screen).
inline constexpr int kMenuRowLeft = 95;
inline constexpr int kMenuRowRight = 447;
inline constexpr int kMenuRowTop = 87;
inline constexpr int kMenuRowPitch = 36;
inline constexpr int kMenuRowHeight = 29;
inline constexpr int kMenuRowCount = 10;

// One row of the menu: the title (UTF-8) and the playing length.
struct MenuTrack {
  std::string title;
  int minutes = 0;
  int seconds = 0;
};

// The demo disk's ten tracks (track_titles.h).
std::vector<MenuTrack> DemoMenuTracks();

// "!textures\Menu.jpg": `tracks` (at most ten) on rows 0, 1, …, each with its number,
// its title (shortened by FitMenuTitle) and its length; the rows past the last are
// left black.
Image MenuPicture(const std::vector<MenuTrack>& tracks);
Image HighlightPicture();  // "!textures\Selected.jpg", 352 x 29

// `title` as the menu prints it: whole when it fits between the number and the
// length column, else shortened with an ellipsis.
std::string FitMenuTitle(const std::string& title);
// The x in picture pixels up to which a title may reach: left of the length column.
float MenuTitleLimit();

}  // namespace assetgen
