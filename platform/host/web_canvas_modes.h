// The modes the page's canvas offers: the usual display sizes that fit on the user's
// screen, the screen's own size, and a size the page asked for.
#pragma once

#include <vector>

#include "platform/host/host.h"

namespace host {

// 32-bit modes at 60 Hz, smallest first: each of the usual sizes no larger than the
// screen (`screenWidth` × `screenHeight` device pixels), then the screen's size and
// `requested` (width 0: none) when they are not listed yet.
std::vector<DisplayMode> CanvasModes(int screenWidth, int screenHeight, const DisplayMode& requested);

}  // namespace host
