// DialogBoxParamA and the calls a dialog procedure makes, over the running Dialog.
#include "platform/win32/dialog.h"

#include <cstdio>

#include "platform/host/host.h"
#include "platform/win32/dialog_gtk.h"
#include "platform/win32/dialog_model.h"

namespace {

// Runs the dialog without an event loop: the scripted user makes all its moves in one call.
// Initialisation comes first so that the user finds the controls filled, and the user is skipped
// when WM_INITDIALOG has already ended the dialog.
INT_PTR RunOfflineDialog(win32::Dialog& dialog, LPARAM initParam) {
  const win32::OfflineDialogUser& user = win32::CurrentOfflineDialogUser();
  if (!user) {
    std::fputs("scenotron: the dialog cannot be shown: there is no display\n", stderr);
    return -1;
  }
  dialog.Initialise(initParam);
  if (!dialog.Ended()) user(dialog);
  // No further input can arrive once the user has returned, so a dialog still open here counts as
  // a failure.
  if (!dialog.Ended()) {
    std::fputs("scenotron: the dialog was left open\n", stderr);
    return -1;
  }
  return dialog.Result();
}

}  // namespace

void InitCommonControls() {}  // the controls need no registration here

INT_PTR DialogBoxParamA(HINSTANCE /*instance*/, LPCSTR templateName, HWND /*owner*/, DLGPROC procedure,
                        LPARAM initParam) {
  // MAKEINTRESOURCEA stores the number in the pointer itself, so a value up to 0xFFFF is a
  // resource number and must not be dereferenced. Anything larger is a real string, and names are
  // refused.
  const auto name = reinterpret_cast<uintptr_t>(templateName);
  const win32::DialogTemplate* dialogTemplate =
      name <= 0xFFFF ? win32::FindDialogResource(static_cast<int>(name)) : nullptr;
  if (dialogTemplate == nullptr || procedure == nullptr) {
    if (name <= 0xFFFF) {
      std::fprintf(stderr, "scenotron: dialog resource %u not found\n", static_cast<unsigned>(name));
    } else {
      std::fputs("scenotron: only numbered dialog resources exist\n", stderr);
    }
    return -1;
  }
  win32::Dialog dialog(*dialogTemplate, procedure);
  if (host::CurrentHost().IsLive()) return win32::RunGtkDialog(dialog, initParam);
  return RunOfflineDialog(dialog, initParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  win32::Dialog* running = win32::Dialog::FromHandle(dialog);
  if (running == nullptr) return FALSE;
  running->End(result);
  return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  win32::Dialog* running = win32::Dialog::FromHandle(dialog);
  return running != nullptr ? running->ControlMessage(id, message, wParam, lParam) : 0;
}

// Any check value other than BST_CHECKED counts as unchecked.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  win32::Dialog* running = win32::Dialog::FromHandle(dialog);
  return running != nullptr && running->SetChecked(id, check == BST_CHECKED) ? TRUE : FALSE;
}

// An unknown dialog or control reads as BST_UNCHECKED, so the caller cannot tell it from a cleared
// box.
UINT IsDlgButtonChecked(HWND dialog, int id) {
  const win32::Dialog* running = win32::Dialog::FromHandle(dialog);
  const win32::ControlState* state = running != nullptr ? running->Find(id) : nullptr;
  return state != nullptr && state->checked ? BST_CHECKED : BST_UNCHECKED;
}
