// SDL key codes to Win32 virtual-key codes.
#pragma once

#include <SDL.h>

namespace host {

// The virtual-key code of an SDL key, or 0 for keys the program has no code for.
int VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace host
