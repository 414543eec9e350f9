// What the setup asks before any window (display mode, device kind, triple buffering,
// windowed mode) and what its OK makes of the answers, for the desktop's dialog and
// the web page's form alike.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/display_modes.h"
#include "core/display_settings.h"

// The device list's entries; the index of "T&L Hal Device" is 1.
inline constexpr const char* kDeviceEntries[] = {"Hal Device", "T&L Hal Device", "Ref Device"};
inline constexpr int kTransformAndLightingEntry = 1;

// What the setup opens with; the defaults are its own first choices.
struct SetupPreselection {
  std::string modeText = {};  // selected when listed; otherwise the first mode
  bool windowed = false;
  bool tripleBuffering = true;
};

// What the default adapter offers, and what the setup opens with.
struct SetupChoices {
  std::vector<ListedMode> modes;
  bool hardwareVertexProcessing = false;  // the hardware device reports any DevCaps bit
  SetupPreselection preselected;
};

// Reads the modes and the capability test through a temporary Direct3D object. False
// when no Direct3D object can be made.
bool ReadSetupChoices(SetupChoices& choices);

// The index of the preselected mode among the listed ones, else 0.
size_t PreselectedMode(const SetupChoices& choices);

// The state of the setup's controls when OK is pressed.
struct SetupAnswers {
  bool modeListed = true;  // false: no list entry selected (text typed into the field)
  size_t mode = 0;
  int deviceEntry = 0;
  bool tripleBuffering = true;
  bool windowed = false;
};

// OK: `settings` from the answers (other fields kept) and `chosen`, when given, with
// the answers as preselection texts. An unlisted or out-of-range mode takes the first.
// False, with nothing changed, when there is no mode at all (the setup stays open).
bool AcceptSetupAnswers(const SetupChoices& choices, const SetupAnswers& answers, DisplaySettings& settings,
                        SetupPreselection* chosen);
