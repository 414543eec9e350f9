// The setup dialog shown before any window: display mode, device kind, triple
// buffering and windowed mode.
#pragma once

#include "app/setup_choices.h"
#include "platform/win32/win32.h"

// Dialog 101's controls.
constexpr int kModeCombo = 1001;
constexpr int kDeviceCombo = 1002;
constexpr int kTripleBufferingCheck = 1005;
constexpr int kWindowedCheck = 1014;

// Shows dialog 101 for `choices`. 1 on OK with `settings` filled (and `chosen`, when
// given, with the controls as they were), 0 on Cancel or close, −1 when the dialog
// cannot be shown (the reason is on standard error).
int ShowSetupDialog(HINSTANCE instance, const SetupChoices& choices, DisplaySettings& settings,
                    SetupPreselection* chosen = nullptr);

// ReadSetupChoices, then ShowSetupDialog opened with `lastChoices`, which OK replaces
// with the new ones: 1, 0 or −1 as above.
int RunSetupDialog(HINSTANCE instance, DisplaySettings& settings, SetupPreselection& lastChoices);
