/*
 * Gathers what the display offers and turns the answers into display settings, without touching a
 * control. Within one run a mode is chosen by its index; between runs it is remembered by its
 * text, because the list may differ next time.
 */
#include "app/setup_choices.h"

#include "platform/d3d8/d3d8.h"

bool ReadSetupChoices(SetupChoices& choices) {
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (d3d == nullptr) return false;
  choices.modes = ListDisplayModes(*d3d);
  D3DCAPS8 caps{};
  // A failed query counts as no hardware vertex processing and does not fail the read.
  choices.hardwareVertexProcessing = d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps) == D3D_OK &&
                                     caps.DevCaps != 0;
  d3d->Release();
  return true;
}

size_t PreselectedMode(const SetupChoices& choices) {
  for (size_t i = 0; i < choices.modes.size(); ++i) {
    // The text leaves out the refresh rate, so of several modes with the same text the first is
    // taken.
    if (choices.modes[i].text == choices.preselected.modeText) return i;
  }
  return 0;
}

bool AcceptSetupAnswers(const SetupChoices& choices, const SetupAnswers& answers, DisplaySettings& settings,
                        SetupPreselection* chosen) {
  const std::vector<ListedMode>& modes = choices.modes;
  if (modes.empty()) return false;
  settings.backBufferCount = answers.tripleBuffering ? 2 : 1;
  settings.windowed = answers.windowed;
  // Index 7 in a list of 5 falls back to mode 0, which exists because an empty list has already
  // returned.
  const bool listed = answers.modeListed && answers.mode < modes.size();
  const ListedMode& listedMode = modes[listed ? answers.mode : 0];
  const D3DDISPLAYMODE& mode = listedMode.mode;
  settings.width = mode.Width;
  settings.height = mode.Height;
  settings.format = mode.Format;
  // "T&L Hal Device" asks for hardware vertex processing; the other entries keep
  // what the capability test found.
  settings.hardwareVertexProcessing =
      choices.hardwareVertexProcessing || answers.deviceEntry == kTransformAndLightingEntry;
  // Records the mode really taken, so after a fallback the first mode is the one remembered.
  if (chosen != nullptr) *chosen = SetupPreselection{listedMode.text, settings.windowed, settings.backBufferCount == 2};
  return true;
}
