/*
 * Turns a DOM key event into a Win32 virtual-key code by trying a chain of lookups, each returning
 * 0 for no match. Keys known by their place go first, then the typed character, then the place in
 * the main block as a fallback.
 */
#include "platform/host/web_keys.h"

namespace host {
namespace {

struct NamedKey {
  std::string_view code;
  int virtualKey;
};

constexpr NamedKey kPlacedKeys[] = {
    {"Escape", 0x1B},      {"Enter", 0x0D},       {"NumpadEnter", 0x0D}, {"Space", 0x20},
    {"Tab", 0x09},         {"Backspace", 0x08},   {"ArrowLeft", 0x25},   {"ArrowUp", 0x26},
    {"ArrowRight", 0x27},  {"ArrowDown", 0x28},   {"ShiftLeft", 0x10},   {"ShiftRight", 0x10},
    {"ControlLeft", 0x11}, {"ControlRight", 0x11}, {"AltLeft", 0x12},    {"AltRight", 0x12},
    {"NumpadAdd", 0x6B},   {"NumpadSubtract", 0x6D},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "F1".."F12": 0x70..0x7B.
int FunctionKey(std::string_view code) {
  // Letter keys have codes such as "KeyF", so a leading F with a digit after it cannot be one of
  // them.
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F' || !IsDigit(code[1])) return 0;
  int number = code[1] - '0';
  if (code.size() == 3) {
    if (!IsDigit(code[2])) return 0;
    number = number * 10 + (code[2] - '0');
  }
  // "F12" gives 12 and so 0x7B; "F13" is out of range and gives 0.
  return number >= 1 && number <= 12 ? 0x70 + number - 1 : 0;
}

// "Numpad0".."Numpad9": 0x60..0x69.
int KeypadDigit(std::string_view code) {
  constexpr std::string_view kPrefix = "Numpad";
  // The exact length keeps out longer names with the same prefix, such as "NumpadEnter".
  if (code.size() != kPrefix.size() + 1 || code.substr(0, kPrefix.size()) != kPrefix) return 0;
  const char digit = code.back();
  return IsDigit(digit) ? 0x60 + (digit - '0') : 0;
}

// One character the key types in the user's layout.
int TypedKey(std::string_view key) {
  // Names such as "Dead" or "Shift" and characters of several UTF-8 bytes fail here and leave the
  // key to MainBlockKey.
  if (key.size() != 1) return 0;
  const char c = key[0];
  if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
  if (c >= 'A' && c <= 'Z') return c;
  if (IsDigit(c)) return c;
  if (c == '+' || c == '=') return 0xBB;  // the key with + on it
  if (c == '-') return 0xBD;
  return 0;
}

// The unshifted key at a place of the main block ("KeyA", "Digit1", "Equal", "Minus"),
// for a key whose typed character says nothing (Shift+1 types "!").
int MainBlockKey(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return code[3];
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && IsDigit(code[5])) return code[5];
  if (code == "Equal") return 0xBB;
  if (code == "Minus") return 0xBD;
  return 0;
}

}  // namespace

// The order matters: keypad 1 also types "1", and testing the character first would give 0x31
// instead of 0x61. On a French layout, code "KeyQ" with key "a" gives 'A', while "Digit1" with "&"
// falls through to '1'.
int VirtualKeyFromDom(std::string_view code, std::string_view key) {
  for (const NamedKey& placed : kPlacedKeys) {
    if (placed.code == code) return placed.virtualKey;
  }
  if (const int function = FunctionKey(code)) return function;
  if (const int keypad = KeypadDigit(code)) return keypad;
  if (const int typed = TypedKey(key)) return typed;
  return MainBlockKey(code);
}

}  // namespace host
