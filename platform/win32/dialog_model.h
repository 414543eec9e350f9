// A running modal dialog: its controls' state, its procedure and the dialog manager's
// part of Win32 (messages to the procedure, keys, the close box, EndDialog).
//
// The state here is the truth; the GTK window (live) mirrors it through DialogView,
// and a test's scripted user (offline) acts on it directly. Both make the user's
// moves through the same calls (Click, Choose, Type, PressKey, Close), which send the
// procedure the messages Win32 would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/dialog.h"
#include "platform/win32/dialog_resources.h"

namespace win32 {

struct ControlState {
  const ControlTemplate* control = nullptr;
  bool checked = false;              // check boxes
  std::vector<std::string> entries;  // combo boxes: the list, in order
  int selection = -1;                // combo boxes: the selected entry, −1 for none
  std::string editText;              // combo boxes: the edit field
};

// What shows the dialog: told after each change made by the program or the user.
class DialogView {
 public:
  virtual ~DialogView() = default;
  virtual void ControlChanged(const ControlState& control) = 0;
  virtual void DialogEnded() = 0;
};

class Dialog {
 public:
  Dialog(const DialogTemplate& dialogTemplate, DLGPROC procedure);
  ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  HWND Handle();
  // The running dialog a handle stands for; null for any other handle.
  static Dialog* FromHandle(HWND dialog);

  const DialogTemplate& Template() const { return template_; }
  const std::vector<ControlState>& Controls() const { return controls_; }
  const ControlState* Find(int id) const;
  void SetView(DialogView* view) { view_ = view; }

  // --- the dialog manager ---
  void Initialise(LPARAM initParam);  // WM_INITDIALOG
  bool Ended() const { return ended_; }
  INT_PTR Result() const { return result_; }
  void End(INT_PTR result);
  LRESULT ControlMessage(int id, UINT message, WPARAM wParam, LPARAM lParam);
  bool SetChecked(int id, bool checked);

  // --- the user's moves ---
  void Click(int id);                        // a button, or a check box (which toggles)
  void Choose(int id, int index);            // a combo box's list entry
  void Type(int id, const std::string& text);  // a combo box's edit field; no entry selected
  void PressKey(int virtualKey);             // VK_RETURN: the default button; VK_ESCAPE: Cancel
  void Close();                              // the close box or Alt+F4

 private:
  ControlState* FindState(int id);
  void Command(int id, WORD notification);
  void Changed(const ControlState& control);

  DialogTemplate template_;
  DLGPROC procedure_;
  std::vector<ControlState> controls_;
  DialogView* view_ = nullptr;
  bool ended_ = false;
  INT_PTR result_ = 0;
};

// The offline host's user: runs once the dialog is initialised and should end it
// (with Click, PressKey or Close). Set by a test; empty for none.
using OfflineDialogUser = std::function<void(Dialog& dialog)>;
void SetOfflineDialogUser(OfflineDialogUser user);
const OfflineDialogUser& CurrentOfflineDialogUser();

}  // namespace win32
