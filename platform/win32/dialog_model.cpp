/*
 * Keeps the state of modal dialogs and stands between a dialog's procedure, its view and whoever
 * makes the user's moves. A move on a check box or combo box stores the new state, tells the view,
 * then sends WM_COMMAND, so a procedure that reads the control back finds the new value. The
 * program's own changes (ControlMessage, SetChecked) tell the view but send no command, so a
 * procedure can set controls without being called again. Once End has run, the user's moves do
 * nothing, while the program's calls still work.
 */
#include "platform/win32/dialog_model.h"

#include <algorithm>
#include <utility>

namespace win32 {
namespace {

// The dialogs now running (a dialog's procedure may show another).
std::vector<Dialog*>& RunningDialogs() {
  static std::vector<Dialog*> dialogs;
  return dialogs;
}

OfflineDialogUser& TheOfflineUser() {
  static OfflineDialogUser user;
  return user;
}

}  // namespace

Dialog::Dialog(const DialogTemplate& dialogTemplate, DLGPROC procedure)
    : template_(dialogTemplate), procedure_(procedure) {
  controls_.reserve(template_.controls.size());
  // The pointers go into template_, the dialog's own copy, not into the constructor's argument, so
  // they last as long as the dialog. This is also why a Dialog cannot be copied: the copy's
  // controls would point into the first one's template.
  for (const ControlTemplate& control : template_.controls) controls_.emplace_back().control = &control;
  RunningDialogs().push_back(this);
}

Dialog::~Dialog() {
  auto& running = RunningDialogs();
  running.erase(std::remove(running.begin(), running.end(), this), running.end());
}

// The handle is the dialog's address, opaque to the program.
HWND Dialog::Handle() { return reinterpret_cast<HWND>(this); }

Dialog* Dialog::FromHandle(HWND dialog) {
  // Looks the handle up instead of casting it back, so a value that is not in the list gives null
  // without being dereferenced.
  for (Dialog* running : RunningDialogs()) {
    if (running->Handle() == dialog) return running;
  }
  return nullptr;
}

const ControlState* Dialog::Find(int id) const {
  for (const ControlState& state : controls_) {
    // Several controls may share IDC_STATIC, so it never matches. If another id occurs twice, the
    // first control in template order is found.
    if (id != IDC_STATIC && state.control->id == id) return &state;
  }
  return nullptr;
}

ControlState* Dialog::FindState(int id) { return const_cast<ControlState*>(std::as_const(*this).Find(id)); }

void Dialog::Initialise(LPARAM initParam) { procedure_(Handle(), WM_INITDIALOG, 0, initParam); }

void Dialog::End(INT_PTR result) {
  // The first result stands: a second call neither replaces it nor tells the view again. The
  // procedure may still be running here, so the dialog is just marked as ended, not destroyed.
  if (ended_) return;
  ended_ = true;
  result_ = result;
  if (view_ != nullptr) view_->DialogEnded();
}

LRESULT Dialog::ControlMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlState* state = FindState(id);
  if (state == nullptr || state->control->kind != ControlKind::ComboBox) return 0;
  switch (message) {
    case CB_ADDSTRING:
      state->entries.emplace_back(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
      Changed(*state);
      // The new entry's index, so the first string added returns 0.
      return static_cast<LRESULT>(state->entries.size()) - 1;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(state->entries.size());
    case CB_GETCURSEL:
      return state->selection >= 0 ? state->selection : CB_ERR;
    case CB_SETCURSEL: {
      // A program clears the selection by passing -1, which arrives as a huge unsigned value. The
      // signed cast makes it -1 again, so it fails the range test, empties the edit field and
      // returns CB_ERR.
      const auto index = static_cast<intptr_t>(wParam);
      const bool valid = index >= 0 && index < static_cast<intptr_t>(state->entries.size());
      state->selection = valid ? static_cast<int>(index) : -1;
      state->editText = valid ? state->entries[static_cast<size_t>(index)] : std::string();
      Changed(*state);
      return valid ? index : CB_ERR;
    }
    default:
      return 0;
  }
}

bool Dialog::SetChecked(int id, bool checked) {
  ControlState* state = FindState(id);
  if (state == nullptr || state->control->kind != ControlKind::CheckBox) return false;
  state->checked = checked;
  Changed(*state);
  return true;
}

void Dialog::Click(int id) {
  ControlState* state = FindState(id);
  if (ended_ || state == nullptr) return;
  switch (state->control->kind) {
    case ControlKind::CheckBox:
      state->checked = !state->checked;
      Changed(*state);
      // A check box reports its click like a button, after the toggle.
      [[fallthrough]];
    case ControlKind::DefaultPushButton:
    case ControlKind::PushButton:
      Command(id, BN_CLICKED);
      return;
    default:
      return;
  }
}

void Dialog::Choose(int id, int index) {
  ControlState* state = FindState(id);
  if (ended_ || state == nullptr || state->control->kind != ControlKind::ComboBox) return;
  // Unlike CB_SETCURSEL, a bad index leaves the selection and text alone and sends nothing.
  if (index < 0 || index >= static_cast<int>(state->entries.size())) return;
  state->selection = index;
  state->editText = state->entries[static_cast<size_t>(index)];
  Changed(*state);
  Command(id, CBN_SELCHANGE);
}

void Dialog::Type(int id, const std::string& text) {
  ControlState* state = FindState(id);
  if (ended_ || state == nullptr || state->control->kind != ControlKind::ComboBox) return;
  // Typed text is not matched against the list: even text equal to an entry leaves none selected.
  state->selection = -1;
  state->editText = text;
  Changed(*state);
  Command(id, CBN_EDITCHANGE);
}

void Dialog::PressKey(int virtualKey) {
  if (ended_) return;
  if (virtualKey == VK_ESCAPE) {
    // Sent whether or not the template has a control with this id, so the procedure must handle
    // IDCANCEL even without a Cancel button.
    Command(IDCANCEL, BN_CLICKED);
  } else if (virtualKey == VK_RETURN) {
    int id = IDOK;  // without a default button, Enter means OK
    for (const ControlState& state : controls_) {
      // With several default buttons, the last one in template order wins.
      if (state.control->kind == ControlKind::DefaultPushButton) id = state.control->id;
    }
    Command(id, BN_CLICKED);
  }
}

// The procedure may end the dialog during WM_CLOSE and still return FALSE, so ended_ is tested
// again before Cancel is sent.
void Dialog::Close() {
  if (ended_) return;
  // A procedure that leaves WM_CLOSE alone gets Cancel, as from the default handling.
  if (procedure_(Handle(), WM_CLOSE, 0, 0) == FALSE && !ended_) Command(IDCANCEL, BN_CLICKED);
}

void Dialog::Command(int id, WORD notification) {
  // The id is in the low word and the notification in the high word. lParam, the control's window
  // handle in Win32, is 0 because controls have no handles here.
  procedure_(Handle(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), notification), 0);
}

void Dialog::Changed(const ControlState& control) {
  if (view_ != nullptr) view_->ControlChanged(control);
}

void SetOfflineDialogUser(OfflineDialogUser user) { TheOfflineUser() = std::move(user); }

const OfflineDialogUser& CurrentOfflineDialogUser() { return TheOfflineUser(); }

}  // namespace win32
