#include "app/setup_dialog.h"

#include <cstdio>

#include "app/setup_dialog_resources.h"
#include "platform/d3d8/d3d8.h"
#include "platform/win32/dialog.h"

namespace {

// The device combo's entries; the index of "T&L Hal Device" is 1.
constexpr const char* kDeviceEntries[] = {"Hal Device", "T&L Hal Device", "Ref Device"};
constexpr LRESULT kTransformAndLightingEntry = 1;

// What the dialog procedure works on while the dialog runs.
struct SetupSession {
  const SetupChoices* choices = nullptr;
  DisplaySettings* settings = nullptr;
  SetupPreselection* chosen = nullptr;
};

SetupSession* g_session = nullptr;

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// The listed mode with this text, else the first.
WPARAM PreselectedMode(const SetupChoices& choices) {
  for (size_t i = 0; i < choices.modes.size(); ++i) {
    if (choices.modes[i].text == choices.preselected.modeText) return i;
  }
  return 0;
}

void InitialiseControls(HWND dialog, const SetupSession& session) {
  const SetupPreselection& preselected = session.choices->preselected;
  CheckDlgButton(dialog, kTripleBufferingCheck, preselected.tripleBuffering ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kWindowedCheck, preselected.windowed ? BST_CHECKED : BST_UNCHECKED);
  for (const ListedMode& mode : session.choices->modes) {
    SendDlgItemMessageA(dialog, kModeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode.text.c_str()));
  }
  for (const char* entry : kDeviceEntries) {
    SendDlgItemMessageA(dialog, kDeviceCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  SendDlgItemMessageA(dialog, kModeCombo, CB_SETCURSEL, PreselectedMode(*session.choices), 0);
  SendDlgItemMessageA(dialog, kDeviceCombo, CB_SETCURSEL, session.choices->hardwareVertexProcessing ? 1 : 0, 0);
  session.settings->windowed = false;
}

// OK: the settings from the controls. With no list entry selected (text typed into
// the field) the first mode is taken; with no mode at all the dialog stays open.
void AcceptChoices(HWND dialog, const SetupSession& session) {
  const std::vector<ListedMode>& modes = session.choices->modes;
  if (modes.empty()) return;
  DisplaySettings& settings = *session.settings;
  settings.backBufferCount = IsChecked(dialog, kTripleBufferingCheck) ? 2 : 1;
  settings.windowed = IsChecked(dialog, kWindowedCheck);
  const LRESULT selected = SendDlgItemMessageA(dialog, kModeCombo, CB_GETCURSEL, 0, 0);
  const bool listed = selected >= 0 && selected < static_cast<LRESULT>(modes.size());
  const ListedMode& listedMode = modes[listed ? static_cast<size_t>(selected) : 0];
  const D3DDISPLAYMODE& mode = listedMode.mode;
  settings.width = mode.Width;
  settings.height = mode.Height;
  settings.format = mode.Format;
  // "T&L Hal Device" asks for hardware vertex processing; the other entries keep
  // what the capability test found.
  settings.hardwareVertexProcessing =
      session.choices->hardwareVertexProcessing ||
      SendDlgItemMessageA(dialog, kDeviceCombo, CB_GETCURSEL, 0, 0) == kTransformAndLightingEntry;
  if (session.chosen != nullptr) {
    *session.chosen = SetupPreselection{listedMode.text, settings.windowed, settings.backBufferCount == 2};
  }
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK SetupDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      InitialiseControls(dialog, *g_session);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) AcceptChoices(dialog, *g_session);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool ReadSetupChoices(SetupChoices& choices) {
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (d3d == nullptr) return false;
  choices.modes = ListDisplayModes(*d3d);
  D3DCAPS8 caps{};
  choices.hardwareVertexProcessing = d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps) == D3D_OK &&
                                     caps.DevCaps != 0;
  d3d->Release();
  return true;
}

int ShowSetupDialog(HINSTANCE instance, const SetupChoices& choices, DisplaySettings& settings,
                    SetupPreselection* chosen) {
  AddSetupDialogResources();
  InitCommonControls();
  SetupSession session{&choices, &settings, chosen};
  g_session = &session;
  const INT_PTR result =
      DialogBoxParamA(instance, MAKEINTRESOURCEA(kSetupDialogResource), nullptr, SetupDialogProcedure, 0);
  g_session = nullptr;
  return static_cast<int>(result);
}

int RunSetupDialog(HINSTANCE instance, DisplaySettings& settings, SetupPreselection& lastChoices) {
  SetupChoices choices;
  choices.preselected = lastChoices;
  if (!ReadSetupChoices(choices)) {
    std::fputs("scenotron: Direct3D 8 cannot be created to list the display modes\n", stderr);
    return -1;
  }
  return ShowSetupDialog(instance, choices, settings, &lastChoices);
}
