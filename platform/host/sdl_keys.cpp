/*
 * Maps an SDL key code to a Win32 virtual-key code, by offset for the contiguous runs and by a
 * switch for the rest, with 0 for no match.
 */
#include "platform/host/sdl_keys.h"

namespace host {

int VirtualKeyFromSdl(SDL_Keycode key) {
  // SDL's letter codes are lowercase ASCII while the virtual-key codes are uppercase, so SDLK_c
  // gives 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<int>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<int>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + static_cast<int>(key - SDLK_F1);
  // SDL places keypad 0 after keypad 9, so this run starts at 1 (SDLK_KP_3 gives 0x63) and 0 has
  // its own case.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + static_cast<int>(key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0: return 0x60;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
    case SDLK_SPACE: return 0x20;
    case SDLK_TAB: return 0x09;
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
    case SDLK_LALT: case SDLK_RALT: return 0x12;
    case SDLK_PLUS: case SDLK_EQUALS: return 0xBB;  // the key with + on it
    case SDLK_MINUS: return 0xBD;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    default: return 0;
  }
}

}  // namespace host
