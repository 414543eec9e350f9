// The main window and the Direct3D device, with the default states all drawing relies on.
#pragma once

#include "app/show.h"

// Returns 1 on completion, E_FAIL when no Direct3D object can be made. Fills
// show.window, show.d3d and show.device (null when its creation failed).
HRESULT CreateWindowAndDevice(HINSTANCE instance, Show& show);
