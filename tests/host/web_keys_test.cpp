// The page's keys give the virtual keys the desktop's SDL keys give; on the desktop
// build each row is also checked against the SDL mapping, so the two cannot drift.
#include <gtest/gtest.h>

#include "platform/host/web_keys.h"

#ifdef SCN_TEST_SDL_KEYS
#include "platform/host/sdl_keys.h"
#define SDL_KEY(name) static_cast<int>(SDLK_##name)
#else
#define SDL_KEY(name) 0
#endif

namespace {

struct KeyRow {
  const char* code;  // KeyboardEvent.code
  const char* key;   // KeyboardEvent.key
  int sdlKey;        // the SDL key code of the same key (0 for none, and on the web)
  int virtualKey;
};

const KeyRow kKeys[] = {
    {"KeyA", "a", SDL_KEY(a), 'A'},
    {"KeyA", "A", SDL_KEY(a), 'A'},                 // with Shift
    {"KeyQ", "a", SDL_KEY(a), 'A'},                 // a French layout: the layout's letter counts
    {"KeyZ", "z", SDL_KEY(z), 'Z'},
    {"Digit0", "0", SDL_KEY(0), '0'},
    {"Digit9", "9", SDL_KEY(9), '9'},
    {"Digit1", "!", SDL_KEY(1), '1'},               // Shift+1 is still the 1 key
    {"Escape", "Escape", SDL_KEY(ESCAPE), 0x1B},
    {"Enter", "Enter", SDL_KEY(RETURN), 0x0D},
    {"NumpadEnter", "Enter", SDL_KEY(KP_ENTER), 0x0D},
    {"Space", " ", SDL_KEY(SPACE), 0x20},
    {"Tab", "Tab", SDL_KEY(TAB), 0x09},
    {"Backspace", "Backspace", SDL_KEY(BACKSPACE), 0x08},
    {"ArrowLeft", "ArrowLeft", SDL_KEY(LEFT), 0x25},
    {"ArrowUp", "ArrowUp", SDL_KEY(UP), 0x26},
    {"ArrowRight", "ArrowRight", SDL_KEY(RIGHT), 0x27},
    {"ArrowDown", "ArrowDown", SDL_KEY(DOWN), 0x28},
    {"ShiftLeft", "Shift", SDL_KEY(LSHIFT), 0x10},
    {"ShiftRight", "Shift", SDL_KEY(RSHIFT), 0x10},
    {"ControlLeft", "Control", SDL_KEY(LCTRL), 0x11},
    {"AltRight", "AltGraph", SDL_KEY(RALT), 0x12},
    {"F1", "F1", SDL_KEY(F1), 0x70},
    {"F10", "F10", SDL_KEY(F10), 0x79},
    {"F11", "F11", SDL_KEY(F11), 0x7A},
    {"F12", "F12", SDL_KEY(F12), 0x7B},
    {"Numpad0", "0", SDL_KEY(KP_0), 0x60},
    {"Numpad1", "End", SDL_KEY(KP_1), 0x61},      // Num Lock off: still the keypad's 1
    {"Numpad9", "9", SDL_KEY(KP_9), 0x69},
    {"NumpadAdd", "+", SDL_KEY(KP_PLUS), 0x6B},      // not the main block's + key
    {"NumpadSubtract", "-", SDL_KEY(KP_MINUS), 0x6D},
    {"Equal", "=", SDL_KEY(EQUALS), 0xBB},
    {"Equal", "+", SDL_KEY(EQUALS), 0xBB},               // Shift+=
    {"BracketRight", "+", SDL_KEY(PLUS), 0xBB},        // a German layout's + key
    {"Minus", "-", SDL_KEY(MINUS), 0xBD},
    {"Minus", "_", SDL_KEY(MINUS), 0xBD},               // Shift+-
    // Keys the program has no code for.
    {"F13", "F13", 0, 0},
    {"F0", "F0", 0, 0},
    {"Numpad", "", 0, 0},
    {"NumpadDecimal", ".", 0, 0},
    {"ContextMenu", "ContextMenu", 0, 0},
    {"Semicolon", ";", 0, 0},
    {"", "", 0, 0},
};

TEST(WebKeys, PageKeysGiveTheDesktopsVirtualKeys) {
  for (const KeyRow& row : kKeys) {
    EXPECT_EQ(host::VirtualKeyFromDom(row.code, row.key), row.virtualKey) << row.code << " / " << row.key;
#ifdef SCN_TEST_SDL_KEYS
    if (row.sdlKey != 0) {
      EXPECT_EQ(host::VirtualKeyFromSdl(static_cast<SDL_Keycode>(row.sdlKey)), row.virtualKey)
          << "SDL key " << row.sdlKey << " for " << row.code;
    }
#endif
  }
}

}  // namespace
