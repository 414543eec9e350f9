// The page's keys (the DOM's KeyboardEvent) to Win32 virtual-key codes, the same codes
// the desktop's SDL keys give.
#pragma once

#include <string_view>

namespace host {

// The virtual-key code of a key by its `code` (the physical key: "Numpad1", "F5",
// "ArrowLeft", "ShiftLeft") and its `key` (what it types in the user's layout: "a",
// "+"), or 0 for keys the program has no code for. Letters, digits and the + and −
// keys follow the layout, as SDL's key codes do (a key whose character is none of
// them, such as Shift+1, counts as the unshifted key at its place); the keypad, the
// function keys, the arrows and the modifiers are known by their place.
int VirtualKeyFromDom(std::string_view code, std::string_view key);

}  // namespace host
