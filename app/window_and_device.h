// The main window and the Direct3D device, with the default states all drawing relies on.
#pragma once

#include "app/show.h"

// Registers the class, creates the window titled "Engine" (drawable area W × H, shown;
// full screen: borderless over the whole display), hides the system cursor, creates
// the device and sets the default states. Returns 1 on completion, E_FAIL when no
// Direct3D object or no device can be made. Fills show.window, show.d3d and
// show.device (null when its creation failed).
HRESULT CreateWindowAndDevice(HINSTANCE instance, Show& show);

// The texture-stage and render states all drawing starts from, in their order:
// stage 0 modulates texture by diffuse in colour and alpha; stages 0, 1 and 3 filter
// linearly (stage 2 keeps the device's defaults); clockwise culling, depth, lighting,
// ambient 0xFF303030, blending off with ONE/ONE/ADD, specular, normalised normals.
void SetDefaultDeviceStates(IDirect3DDevice8& device);
