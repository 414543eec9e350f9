// The dialog layer under the setup dialog: control messages, handles, the default
// handling of the close box, resources, and dialog units in pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/offline_host.h"
#include "platform/win32/dialog_model.h"
#include "platform/win32/dialog_units.h"

namespace {

using win32::ControlKind;
using win32::ControlTemplate;
using win32::Dialog;

// Ids for this test's own template; kTemplateId is the number that MAKEINTRESOURCEA turns into a
// resource name in Run.
constexpr int kTemplateId = 900;
constexpr int kCombo = 10;
constexpr int kCheck = 11;

// The messages the procedure received, as "message low-word high-word".
std::vector<std::string>& Received() {
  static std::vector<std::string> received;
  return received;
}

// Logs the message before declining it. For WM_COMMAND the low word is the control's id and the
// high word its notification code, so a log line tells who sent what.
INT_PTR RecordingProcedure(HWND /*dialog*/, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  Received().push_back(std::to_string(message) + " " + std::to_string(LOWORD(wParam)) + " " +
                       std::to_string(HIWORD(wParam)));
  return FALSE;  // leaves everything to the default handling
}

// One control of each kind the tests need. There is no Cancel button, and OK is a plain push
// button, so the IDOK and IDCANCEL commands for Enter and Escape do not depend on the template
// marking buttons for them.
win32::DialogTemplate SmallTemplate() {
  win32::DialogTemplate dialog;
  dialog.caption = "small";
  dialog.width = 100;
  dialog.height = 50;
  dialog.controls = {ControlTemplate{IDOK, ControlKind::PushButton, "OK", {1, 1, 20, 10}},
                     ControlTemplate{kCombo, ControlKind::ComboBox, "", {1, 12, 40, 40}},
                     ControlTemplate{kCheck, ControlKind::CheckBox, "check", {1, 30, 40, 10}}};
  return dialog;
}

class DialogManager : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetCurrentHost(&host_);
    win32::AddDialogResource(kTemplateId, SmallTemplate());
    // The log is static and outlives each test, so messages of an earlier test would otherwise
    // turn up in this one.
    Received().clear();
  }
  // Drops the scripted user, whose lambda may refer to locals of the finished test, and unsets the
  // host before host_ is destroyed.
  void TearDown() override {
    win32::SetOfflineDialogUser({});
    host::SetCurrentHost(nullptr);
  }
  // Runs the dialog modally: `user` plays while DialogBoxParamA is still running, and the value
  // given to EndDialog comes back as the result. The script therefore has to end the dialog
  // itself, since the procedure never does.
  INT_PTR Run(std::function<void(Dialog&)> user) {
    win32::SetOfflineDialogUser(std::move(user));
    return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTemplateId), nullptr, RecordingProcedure, 0);
  }
  host::OfflineHost host_;
};

TEST_F(DialogManager, ComboMessages) {
  Run([](Dialog& dialog) {
    HWND h = dialog.Handle();
    EXPECT_EQ(SendDlgItemMessageA(h, kCombo, CB_GETCURSEL, 0, 0), CB_ERR);
    // CB_ADDSTRING answers with the new entry's index, so the first string gives 0 and the second
    // 1. Adding entries selects none of them.
    EXPECT_EQ(SendDlgItemMessageA(h, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a")), 0);
    EXPECT_EQ(SendDlgItemMessageA(h, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b")), 1);
    EXPECT_EQ(SendDlgItemMessageA(h, kCombo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendDlgItemMessageA(h, kCombo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendDlgItemMessageA(h, kCombo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(dialog.Find(kCombo)->editText, "b");
    // Out of range clears the selection and reports CB_ERR.
    EXPECT_EQ(SendDlgItemMessageA(h, kCombo, CB_SETCURSEL, 2, 0), CB_ERR);
    EXPECT_EQ(SendDlgItemMessageA(h, kCombo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(dialog.Find(kCombo)->editText, "");
    // Combo messages to other controls or unknown ids do nothing.
    EXPECT_EQ(SendDlgItemMessageA(h, kCheck, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_EQ(SendDlgItemMessageA(h, 4242, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageA(h, win32::IDC_STATIC, CB_GETCOUNT, 0, 0), 0);
    EndDialog(h, 5);
  });
}

TEST_F(DialogManager, CheckBoxes) {
  Run([](Dialog& dialog) {
    HWND h = dialog.Handle();
    EXPECT_EQ(IsDlgButtonChecked(h, kCheck), BST_UNCHECKED);
    EXPECT_EQ(CheckDlgButton(h, kCheck, BST_CHECKED), TRUE);
    EXPECT_EQ(IsDlgButtonChecked(h, kCheck), BST_CHECKED);
    // From checked, one click gives unchecked, without the procedure doing anything about it.
    dialog.Click(kCheck);  // the user's click toggles and notifies
    EXPECT_EQ(IsDlgButtonChecked(h, kCheck), BST_UNCHECKED);
    // A combo box has no check state to set, so the call is refused.
    EXPECT_EQ(CheckDlgButton(h, kCombo, BST_CHECKED), FALSE);
    EndDialog(h, 0);
  });
  // The trailing 0 is the high word, BN_CLICKED. Only the last message is compared here, so the
  // click has to be the last thing that notifies.
  EXPECT_EQ(Received().back(), std::to_string(WM_COMMAND) + " " + std::to_string(kCheck) + " 0");
}

// Keeps the handle beyond the dialog's life to show that later calls with it fail quietly:
// EndDialog gives FALSE, a message gives 0 and the check state reads as unchecked. The result
// stays 3, the value of the first EndDialog.
TEST_F(DialogManager, HandlesOfEndedDialogsAreDead) {
  HWND stale = nullptr;
  EXPECT_EQ(Run([&](Dialog& dialog) {
              stale = dialog.Handle();
              EndDialog(stale, 3);
              dialog.Click(IDOK);  // nothing reaches the procedure once ended
            }),
            3);
  EXPECT_EQ(EndDialog(stale, 1), FALSE);
  EXPECT_EQ(SendDlgItemMessageA(stale, kCombo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(IsDlgButtonChecked(stale, kCheck), BST_UNCHECKED);
  // The whole log is compared: had the click on OK got through, a WM_COMMAND line would follow
  // WM_INITDIALOG.
  EXPECT_EQ(Received(), (std::vector<std::string>{std::to_string(WM_INITDIALOG) + " 0 0"}));
}

TEST_F(DialogManager, DefaultHandlingAndNotifications) {
  // A procedure that leaves WM_CLOSE alone gets IDCANCEL; Enter and Escape become
  // commands; user moves notify with their codes.
  Run([](Dialog& dialog) {
    SendDlgItemMessageA(dialog.Handle(), kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
    dialog.Choose(kCombo, 0);
    dialog.Choose(kCombo, 5);  // no such entry: ignored
    dialog.Type(kCombo, "typed");
    dialog.PressKey(VK_RETURN);
    dialog.PressKey(VK_ESCAPE);
    dialog.Close();
    // Still needed after Close: the procedure ignores the IDCANCEL that the close box leads to,
    // and the default handling does not end the dialog by itself.
    EndDialog(dialog.Handle(), 0);
  });
  const auto command = [](int id, int code) {
    return std::to_string(WM_COMMAND) + " " + std::to_string(id) + " " + std::to_string(code);
  };
  // Compares the full sequence, so the string added by message and the choice of entry 5 must
  // leave no line. Close gives two lines, WM_CLOSE first and then the IDCANCEL made from it.
  EXPECT_EQ(Received(), (std::vector<std::string>{std::to_string(WM_INITDIALOG) + " 0 0", command(kCombo, CBN_SELCHANGE),
                                                  command(kCombo, CBN_EDITCHANGE), command(IDOK, 0),
                                                  command(IDCANCEL, 0), std::to_string(WM_CLOSE) + " 0 0",
                                                  command(IDCANCEL, 0)}));
}

TEST_F(DialogManager, MissingTemplate) {
  // This user would end a dialog with 1, so a result of -1 shows that no dialog was opened. The
  // same holds for a number without a template and for a resource given by name.
  win32::SetOfflineDialogUser([](Dialog& dialog) { EndDialog(dialog.Handle(), 1); });
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(4321), nullptr, RecordingProcedure, 0), -1);
  EXPECT_EQ(DialogBoxParamA(nullptr, "named", nullptr, RecordingProcedure, 0), -1);
  EXPECT_TRUE(Received().empty());
}

// Checks the arithmetic without a dialog. 286 / 26 is 11, and (11 + 1) / 2 gives 6; 285 / 26 is
// cut to 10, and 11 / 2 is cut to 5. The height passes through unchanged.
TEST(DialogUnits, PixelsFromTheFont) {
  // Win32's average width: the 52 letters' width, (w / 26 + 1) / 2.
  EXPECT_EQ(win32::BaseUnitsOfFont(286, 13).x, 6);
  EXPECT_EQ(win32::BaseUnitsOfFont(285, 13).x, 5);
  EXPECT_EQ(win32::BaseUnitsOfFont(338, 14).y, 14);
  // Four horizontal and eight vertical units are one character cell; halves round up.
  const win32::DialogBaseUnits units{6, 13};
  const struct {
    win32::DialogRect in;
    win32::PixelRect out;
  } rows[] = {
      {{4, 8, 4, 8}, {6, 13, 6, 13}},
      {{5, 103, 45, 14}, {8, 167, 68, 23}},  // 7.5 → 8, 167.4 → 167, 67.5 → 68, 22.75 → 23
      {{0, 0, 214, 129}, {0, 0, 321, 210}},
      {{113, 6, 91, 74}, {170, 10, 137, 120}},
  };
  for (const auto& row : rows) {
    const win32::PixelRect p = win32::DialogToPixels(row.in, units);
    EXPECT_EQ(p.x, row.out.x) << row.in.x;
    EXPECT_EQ(p.y, row.out.y) << row.in.y;
    EXPECT_EQ(p.width, row.out.width) << row.in.width;
    EXPECT_EQ(p.height, row.out.height) << row.in.height;
  }
  // Halves round away from zero: -30 / 4 is -7.5 and becomes -8. A zero divisor gives -1 instead
  // of a division fault.
  EXPECT_EQ(win32::MulDiv(-5, 6, 4), -8);
  EXPECT_EQ(win32::MulDiv(1, 1, 0), -1);
}

}  // namespace
