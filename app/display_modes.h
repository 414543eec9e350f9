// The display modes the setup dialog offers: the default adapter's modes filtered by a
// fixed rule, in enumeration order, each with its text ("1024x768x32").
#pragma once

#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"

struct ListedMode {
  D3DDISPLAYMODE mode{};
  std::string text;
};

// X8R8G8B8 modes of at least 800 × 600 at exactly 60 Hz, and R8G8B8 and A8R8G8B8 modes
// of any size and rate; never 16-bit modes.
bool IsOfferedMode(const D3DDISPLAYMODE& mode);

// Width "x" height "x" depth: 32 for X8R8G8B8 and A8R8G8B8, 24 for R8G8B8, 16 for the
// 16-bit formats (offered only as the display's current mode, see below), 0 for others.
std::string ModeText(const D3DDISPLAYMODE& mode);

// The offered modes of adapter 0. When none passes the filter (a display that reports
// no 60 Hz mode), the display's current mode alone, so that the program stays usable;
// empty only when not even that is known.
std::vector<ListedMode> ListDisplayModes(IDirect3D8& d3d);
