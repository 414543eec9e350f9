/*
 * Shows the modal setup dialog and brings its answers back. RunSetupDialog reads the choices,
 * ShowSetupDialog publishes them through g_session and blocks while the dialog runs, and the
 * dialog procedure fills the controls at the start and reads them at OK. Callers rely on the
 * result's sign: 1 for OK, 0 for cancelled, negative when the dialog could not be shown.
 */
#include "app/setup_dialog.h"

#include <cstdio>

#include "app/setup_dialog_resources.h"
#include "platform/win32/dialog.h"

namespace {

// What the dialog procedure works on while the dialog runs.
struct SetupSession {
  const SetupChoices* choices = nullptr;
  DisplaySettings* settings = nullptr;
  SetupPreselection* chosen = nullptr;
};

// Points to a local of ShowSetupDialog and is valid only while the dialog runs, which allows one
// setup dialog at a time.
SetupSession* g_session = nullptr;

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void InitialiseControls(HWND dialog, const SetupSession& session) {
  const SetupPreselection& preselected = session.choices->preselected;
  CheckDlgButton(dialog, kTripleBufferingCheck, preselected.tripleBuffering ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kWindowedCheck, preselected.windowed ? BST_CHECKED : BST_UNCHECKED);
  // Added in the order of modes, because AcceptChoices uses the selected position as an index into
  // that list. A sorted combo box would break the match.
  for (const ListedMode& mode : session.choices->modes) {
    SendDlgItemMessageA(dialog, kModeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode.text.c_str()));
  }
  for (const char* entry : kDeviceEntries) {
    SendDlgItemMessageA(dialog, kDeviceCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  SendDlgItemMessageA(dialog, kModeCombo, CB_SETCURSEL, PreselectedMode(*session.choices), 0);
  // Entry 1 is "T&L Hal Device", preselected when the capability test succeeded.
  SendDlgItemMessageA(dialog, kDeviceCombo, CB_SETCURSEL, session.choices->hardwareVertexProcessing ? 1 : 0, 0);
  // Does not follow the check box, which shows the kept choice; an accepted OK writes the box's
  // state over it.
  session.settings->windowed = false;
}

// OK: the settings from the controls. With no list entry selected (text typed into
// the field) the first mode is taken; with no mode at all the dialog stays open.
void AcceptChoices(HWND dialog, const SetupSession& session) {
  const LRESULT selected = SendDlgItemMessageA(dialog, kModeCombo, CB_GETCURSEL, 0, 0);
  SetupAnswers answers;
  // CB_GETCURSEL gives a negative value when nothing is selected. It is tested before the cast,
  // which would turn it into a huge index.
  answers.modeListed = selected >= 0;
  answers.mode = answers.modeListed ? static_cast<size_t>(selected) : 0;
  answers.deviceEntry = static_cast<int>(SendDlgItemMessageA(dialog, kDeviceCombo, CB_GETCURSEL, 0, 0));
  answers.tripleBuffering = IsChecked(dialog, kTripleBufferingCheck);
  answers.windowed = IsChecked(dialog, kWindowedCheck);
  // When the answers are refused the dialog is not ended, so the user can still cancel.
  if (AcceptSetupAnswers(*session.choices, answers, *session.settings, session.chosen)) EndDialog(dialog, 1);
}

INT_PTR CALLBACK SetupDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      InitialiseControls(dialog, *g_session);
      return TRUE;
    case WM_COMMAND:
      // The low word is the id of the control or key command; Escape arrives as IDCANCEL too.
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

int ShowSetupDialog(HINSTANCE instance, const SetupChoices& choices, DisplaySettings& settings,
                    SetupPreselection* chosen) {
  // The template has to be registered before DialogBoxParamA looks it up by its id.
  AddSetupDialogResources();
  InitCommonControls();
  SetupSession session{&choices, &settings, chosen};
  g_session = &session;
  // Blocks until EndDialog; its value comes back here, or -1 when the dialog cannot be created.
  const INT_PTR result =
      DialogBoxParamA(instance, MAKEINTRESOURCEA(kSetupDialogResource), nullptr, SetupDialogProcedure, 0);
  g_session = nullptr;
  return static_cast<int>(result);
}

int RunSetupDialog(HINSTANCE instance, DisplaySettings& settings, SetupPreselection& lastChoices) {
  SetupChoices choices;
  // A copy, so the dialog reads its preselection from one object while OK writes to lastChoices.
  // Cancelling leaves lastChoices as it was.
  choices.preselected = lastChoices;
  if (!ReadSetupChoices(choices)) {
    std::fputs("scenotron: Direct3D 8 cannot be created to list the display modes\n", stderr);
    // The same value as a dialog that fails to open, so Program::Start reports both as Failed.
    return -1;
  }
  return ShowSetupDialog(instance, choices, settings, &lastChoices);
}
