// The setup dialog on the offline host, with a scripted user: the controls on opening,
// what each choice gives, the dialog manager's keys and the close box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/setup_dialog.h"
#include "app/setup_dialog_resources.h"
#include "platform/host/offline_host.h"
#include "platform/win32/dialog_model.h"

namespace {

using win32::ControlKind;
using win32::Dialog;
using Strings = std::vector<std::string>;

// Builds a mode as the dialog lists it, with the text made by the same ModeText the program uses:
// 800 by 600 in a 32-bit format reads "800x600x32".
ListedMode Listed(UINT width, UINT height, D3DFORMAT format) {
  const D3DDISPLAYMODE mode{width, height, 60, format};
  return ListedMode{mode, ModeText(mode)};
}

// The two modes differ in width, height and format, so settings taken from the wrong entry show up
// in all three. `capability` stands in for the device test.
SetupChoices TwoModes(bool capability) {
  SetupChoices choices;
  choices.modes = {Listed(800, 600, D3DFMT_X8R8G8B8), Listed(1280, 1024, D3DFMT_A8R8G8B8)};
  choices.hardwareVertexProcessing = capability;
  return choices;
}

// Settings no dialog run would give, to see which fields OK wrote.
DisplaySettings Untouched() {
  // Width 1, height 2 and seven back buffers match no row of the tests, so a field that OK failed
  // to write, or that Cancel wrote, is seen at once.
  DisplaySettings settings;
  settings.width = 1;
  settings.height = 2;
  settings.format = D3DFMT_UNKNOWN;
  settings.backBufferCount = 7;
  settings.windowed = true;
  settings.hardwareVertexProcessing = false;
  return settings;
}

class SetupDialog : public ::testing::Test {
 protected:
  void SetUp() override { host::SetCurrentHost(&host_); }
  // Removes the script, which may hold references to a test's locals, and then the host, which
  // dies with the fixture.
  void TearDown() override {
    win32::SetOfflineDialogUser({});
    host::SetCurrentHost(nullptr);
  }
  // Shows the dialog for `choices` with `user` playing; returns the dialog's result.
  int Show(const SetupChoices& choices, std::function<void(Dialog&)> user) {
    // Must be set before the dialog is shown, because ShowSetupDialog returns only once the script
    // has played. The settings go to settings_, where the test looks afterwards.
    win32::SetOfflineDialogUser(std::move(user));
    return ShowSetupDialog(nullptr, choices, settings_);
  }

  host::OfflineHost host_;
  DisplaySettings settings_ = Untouched();
};

TEST_F(SetupDialog, OpensWithTheDefaults) {
  // The checks sit inside the callback and would pass unseen if it never ran; this flag proves
  // that it did.
  bool looked = false;
  const int result = Show(TwoModes(true), [&](Dialog& dialog) {
    looked = true;
    EXPECT_EQ(dialog.Template().caption, "Engine setup......... . . . .  . ");
    const win32::ControlState* modes = dialog.Find(kModeCombo);
    // A failed ASSERT here leaves the lambda, not the test. The dialog is then never cancelled,
    // and the checks after Show still run.
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->entries, (Strings{"800x600x32", "1280x1024x32"}));
    EXPECT_EQ(modes->selection, 0);
    EXPECT_EQ(modes->editText, "800x600x32");
    const win32::ControlState* devices = dialog.Find(kDeviceCombo);
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->entries, (Strings{"Hal Device", "T&L Hal Device", "Ref Device"}));
    EXPECT_EQ(devices->selection, 1);  // the capability test passed
    EXPECT_TRUE(dialog.Find(kTripleBufferingCheck)->checked);
    EXPECT_FALSE(dialog.Find(kWindowedCheck)->checked);
    dialog.Click(IDCANCEL);
  });
  EXPECT_TRUE(looked);
  EXPECT_EQ(result, 0);

  // The same opening without the capability: the preselected device moves from entry 1 to entry 0.
  Show(TwoModes(false), [](Dialog& dialog) {
    EXPECT_EQ(dialog.Find(kDeviceCombo)->selection, 0);  // "Hal Device" without the capability
    dialog.Click(IDCANCEL);
  });
}

// The last run's choices: the dialog opens with them, and OK gives back what the
// controls then show, for the next run.
TEST_F(SetupDialog, OpensWithTheLastChoicesAndReturnsTheNewOnes) {
  const struct {
    const char* name;
    SetupPreselection last;
    int modeSelection;
    bool windowed;
    bool tripleBuffering;
  } rows[] = {
      {"second mode, windowed, no triple buffering", {"1280x1024x32", true, false}, 1, true, false},
      {"a mode no longer listed: the first", {"640x480x32", false, true}, 0, false, true},
      {"the dialog's own defaults", {}, 0, false, true},
  };
  for (const auto& row : rows) {
    // Built anew for each row, so the preselection of one row cannot reach the next.
    SetupChoices choices = TwoModes(true);
    choices.preselected = row.last;
    // Starts with a text that is no listed mode, so a run that left `chosen` alone would fail the
    // comparison below.
    SetupPreselection chosen{"none", false, false};
    // Set directly instead of through Show, which has no way to pass the place for the new
    // choices.
    win32::SetOfflineDialogUser([&](Dialog& dialog) {
      EXPECT_EQ(dialog.Find(kModeCombo)->selection, row.modeSelection) << row.name;
      EXPECT_EQ(dialog.Find(kWindowedCheck)->checked, row.windowed) << row.name;
      EXPECT_EQ(dialog.Find(kTripleBufferingCheck)->checked, row.tripleBuffering) << row.name;
      // Flips the box so that what comes back differs from what went in; merely returning the old
      // choices would fail. In the first row windowed opens as true and must come back as false,
      // both in `chosen` and in the settings.
      dialog.Click(kWindowedCheck);
      dialog.Click(IDOK);
    });
    ASSERT_EQ(ShowSetupDialog(nullptr, choices, settings_, &chosen), 1) << row.name;
    // The text is that of the entry really selected. For the unlisted "640x480x32" this is entry
    // 0, so "800x600x32" comes back and the old text is gone.
    EXPECT_EQ(chosen.modeText, choices.modes[static_cast<size_t>(row.modeSelection)].text) << row.name;
    EXPECT_EQ(chosen.windowed, !row.windowed) << row.name << ": as the user left the box";
    EXPECT_EQ(settings_.windowed, !row.windowed) << row.name;
    EXPECT_EQ(chosen.tripleBuffering, row.tripleBuffering) << row.name;
    // Triple buffering means two back buffers beside the front one; without it there is one.
    EXPECT_EQ(settings_.backBufferCount, row.tripleBuffering ? 2u : 1u) << row.name;
  }
}

TEST_F(SetupDialog, DeviceAndTripleBufferingSayWhatTheyDoHere) {
  // Puts the template where FindDialogResource looks, so it can be read without opening a dialog.
  AddSetupDialogResources();
  const win32::DialogTemplate* dialog = win32::FindDialogResource(kSetupDialogResource);
  ASSERT_NE(dialog, nullptr);
  for (const win32::ControlTemplate& control : dialog->controls) {
    // Compared both ways: these two controls must have a tooltip, and no other control may have
    // one.
    const bool explained = control.id == kDeviceCombo || control.id == kTripleBufferingCheck;
    EXPECT_EQ(!control.tooltip.empty(), explained) << "control " << control.id;
  }
}

TEST_F(SetupDialog, TemplateControls) {
  AddSetupDialogResources();
  const win32::DialogTemplate* dialog = win32::FindDialogResource(kSetupDialogResource);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fontName, "Arial");
  EXPECT_EQ(dialog->fontPoints, 8);
  EXPECT_EQ(dialog->width, 214);
  EXPECT_EQ(dialog->height, 129);
  // The controls in template order, with rectangles in dialog units rather than pixels. The order
  // matters because many of them share IDC_STATIC and can be told apart only by position. A combo
  // box's height includes its dropped list, hence 95 for a box that shows one line.
  const struct {
    int id;
    ControlKind kind;
    const char* text;
    win32::DialogRect rect;
  } rows[] = {
      {IDOK, ControlKind::DefaultPushButton, "OK", {5, 103, 45, 14}},
      {IDCANCEL, ControlKind::PushButton, "Cancel", {59, 103, 36, 14}},
      {kModeCombo, ControlKind::ComboBox, "", {7, 18, 89, 95}},
      {win32::IDC_STATIC, ControlKind::Label, "Select Resolution", {21, 10, 70, 8}},
      {kDeviceCombo, ControlKind::ComboBox, "", {9, 43, 89, 80}},
      {win32::IDC_STATIC, ControlKind::Label, "Device", {37, 34, 28, 8}},
      {kTripleBufferingCheck, ControlKind::CheckBox, "Triple Buffering", {17, 81, 66, 8}},
      {win32::IDC_STATIC, ControlKind::GroupBox, "Choose ...", {1, 1, 102, 123}},
      {win32::IDC_STATIC, ControlKind::Picture, "", {113, 6, 91, 74}},
      {win32::IDC_STATIC, ControlKind::GroupBox, "", {113, 82, 88, 41}},
      {win32::IDC_STATIC, ControlKind::Label, "Tarvek`s Scenotron", {119, 94, 75, 8}},
      {win32::IDC_STATIC, ControlKind::Label, "v1.0b", {122, 103, 63, 11}},
      {kWindowedCheck, ControlKind::CheckBox, "Windowed", {18, 65, 65, 10}},
  };
  // Stops the test on a wrong count, since the loop and the fixed indexes below would otherwise
  // read past the end of the controls.
  ASSERT_EQ(dialog->controls.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const win32::ControlTemplate& control = dialog->controls[i];
    EXPECT_EQ(control.id, rows[i].id) << "control " << i;
    EXPECT_EQ(control.kind, rows[i].kind) << "control " << i;
    EXPECT_EQ(control.text, rows[i].text) << "control " << i;
    EXPECT_EQ(control.rect.x, rows[i].rect.x) << "control " << i;
    EXPECT_EQ(control.rect.y, rows[i].rect.y) << "control " << i;
    EXPECT_EQ(control.rect.width, rows[i].rect.width) << "control " << i;
    EXPECT_EQ(control.rect.height, rows[i].rect.height) << "control " << i;
  }
  // Index 8 is the picture, and 10 and 11 are the two labels in the lower right box. A control
  // inserted before them shifts these numbers as well as the table.
  EXPECT_EQ(dialog->controls[8].bitmap, kSetupPictureResource);
  EXPECT_TRUE(dialog->controls[8].border);
  EXPECT_TRUE(dialog->controls[11].border);
  EXPECT_EQ(dialog->controls[10].align, win32::TextAlign::Centre);
  EXPECT_EQ(dialog->controls[11].align, win32::TextAlign::Centre);
}

// The settings compared after OK, in the order the rows list them: a row ending in 2, false, true
// means two back buffers, full screen and hardware vertex processing.
struct Expected {
  UINT width, height;
  D3DFORMAT format;
  UINT backBufferCount;
  bool windowed;
  bool hardwareVertexProcessing;
};

// Each row makes its moves from the opening state and then presses OK. The device choice can only
// add hardware vertex processing: it comes out true if the capability is there or "T&L Hal Device"
// is chosen. So "Ref Device" with the capability still gives true, and without it false. Text
// typed into the mode box undoes the choice of entry 1, and the first mode is taken.
TEST_F(SetupDialog, ChoicesGiveSettings) {
  const struct {
    const char* name;
    bool capability;
    std::function<void(Dialog&)> moves;  // before OK
    Expected expected;
  } rows[] = {
      {"untouched", true, [](Dialog&) {}, {800, 600, D3DFMT_X8R8G8B8, 2, false, true}},
      {"untouched, no capability", false, [](Dialog&) {}, {800, 600, D3DFMT_X8R8G8B8, 2, false, false}},
      {"second mode", true, [](Dialog& d) { d.Choose(kModeCombo, 1); }, {1280, 1024, D3DFMT_A8R8G8B8, 2, false, true}},
      {"Hal Device with capability", true, [](Dialog& d) { d.Choose(kDeviceCombo, 0); },
       {800, 600, D3DFMT_X8R8G8B8, 2, false, true}},
      {"Ref Device with capability", true, [](Dialog& d) { d.Choose(kDeviceCombo, 2); },
       {800, 600, D3DFMT_X8R8G8B8, 2, false, true}},
      {"T&L Hal Device without capability", false, [](Dialog& d) { d.Choose(kDeviceCombo, 1); },
       {800, 600, D3DFMT_X8R8G8B8, 2, false, true}},
      {"Ref Device without capability", false, [](Dialog& d) { d.Choose(kDeviceCombo, 2); },
       {800, 600, D3DFMT_X8R8G8B8, 2, false, false}},
      {"windowed", true, [](Dialog& d) { d.Click(kWindowedCheck); }, {800, 600, D3DFMT_X8R8G8B8, 2, true, true}},
      {"no triple buffering", true, [](Dialog& d) { d.Click(kTripleBufferingCheck); },
       {800, 600, D3DFMT_X8R8G8B8, 1, false, true}},
      {"windowed twice", true, [](Dialog& d) { d.Click(kWindowedCheck); d.Click(kWindowedCheck); },
       {800, 600, D3DFMT_X8R8G8B8, 2, false, true}},
      {"typed text takes the first mode", true, [](Dialog& d) { d.Choose(kModeCombo, 1); d.Type(kModeCombo, "640x4"); },
       {800, 600, D3DFMT_X8R8G8B8, 2, false, true}},
  };
  for (const auto& row : rows) {
    // Back to the impossible values, or a field the dialog did not write could pass with what the
    // previous row left.
    settings_ = Untouched();
    SetupChoices choices = TwoModes(row.capability);
    // OK is clicked here for every row, so the moves must not end the dialog themselves.
    const int result = Show(choices, [&](Dialog& dialog) {
      row.moves(dialog);
      dialog.Click(IDOK);
    });
    EXPECT_EQ(result, 1) << row.name;
    EXPECT_EQ(settings_.width, row.expected.width) << row.name;
    EXPECT_EQ(settings_.height, row.expected.height) << row.name;
    EXPECT_EQ(settings_.format, row.expected.format) << row.name;
    EXPECT_EQ(settings_.backBufferCount, row.expected.backBufferCount) << row.name;
    EXPECT_EQ(settings_.windowed, row.expected.windowed) << row.name;
    EXPECT_EQ(settings_.hardwareVertexProcessing, row.expected.hardwareVertexProcessing) << row.name;
  }
}

// Enter must do what OK does, down to writing the settings; the other ways out give 0 and write
// nothing, even after the user has changed controls.
TEST_F(SetupDialog, KeysAndCloseBox) {
  const struct {
    const char* name;
    std::function<void(Dialog&)> end;
    int result;
  } rows[] = {
      {"Enter presses OK", [](Dialog& d) { d.PressKey(VK_RETURN); }, 1},
      {"Escape cancels", [](Dialog& d) { d.PressKey(VK_ESCAPE); }, 0},
      {"the close box cancels", [](Dialog& d) { d.Close(); }, 0},
      {"Cancel", [](Dialog& d) { d.Click(IDCANCEL); }, 0},
      {"Escape after changes", [](Dialog& d) { d.Click(kWindowedCheck); d.Choose(kModeCombo, 1); d.PressKey(VK_ESCAPE); },
       0},
  };
  for (const auto& row : rows) {
    settings_ = Untouched();
    EXPECT_EQ(Show(TwoModes(true), row.end), row.result) << row.name;
    // 1 and 7 come from Untouched(), 800 and 2 from the first mode with triple buffering on.
    if (row.result == 0) {
      EXPECT_EQ(settings_.width, 1u) << row.name << ": Cancel leaves the settings alone";
      EXPECT_EQ(settings_.backBufferCount, 7u) << row.name;
    } else {
      EXPECT_EQ(settings_.width, 800u) << row.name;
      EXPECT_EQ(settings_.backBufferCount, 2u) << row.name;
    }
  }
}

// With an empty list there is no mode to return, so OK does nothing, whether clicked or reached
// through Enter. Leaving by the close box still works and counts as a cancel.
TEST_F(SetupDialog, OkWithoutModesKeepsTheDialogOpen) {
  SetupChoices none;
  none.hardwareVertexProcessing = true;
  bool stillOpen = false;
  const int result = Show(none, [&](Dialog& dialog) {
    EXPECT_TRUE(dialog.Find(kModeCombo)->entries.empty());
    dialog.Click(IDOK);
    dialog.PressKey(VK_RETURN);
    // Read before Close, since that ends the dialog, and kept in a local because the dialog is
    // gone once Show returns.
    stillOpen = !dialog.Ended();
    dialog.Close();
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(settings_.width, 1u);
}

TEST_F(SetupDialog, CannotBeShownWithoutDisplay) {
  // The offline host has no display; without a scripted user the dialog fails.
  win32::SetOfflineDialogUser({});
  // -1 keeps a dialog that failed apart from one the user cancelled, which gives 0. The settings
  // stay untouched here as well.
  EXPECT_EQ(ShowSetupDialog(nullptr, TwoModes(true), settings_), -1);
  EXPECT_EQ(settings_.width, 1u);
  // A user who walks away leaves it open: also a failure, not a hang.
  EXPECT_EQ(Show(TwoModes(true), [](Dialog&) {}), -1);
}

TEST_F(SetupDialog, RunReadsTheAdapter) {
  // The offline host's adapter: 640x480, 800x600 and 1024x768, all 32-bit at 60 Hz; the
  // layer's hardware device reports transform and lighting.
  Strings entries;
  // No valid entry, so a script that never ran cannot pass for a selection.
  int deviceSelection = -1;
  win32::SetOfflineDialogUser([&](Dialog& dialog) {
    entries = dialog.Find(kModeCombo)->entries;
    deviceSelection = dialog.Find(kDeviceCombo)->selection;
    dialog.PressKey(VK_RETURN);
  });
  SetupPreselection lastChoices;
  // Goes through the whole path, from listing the adapter's modes to the settings. The
  // preselection is a default one, so the first offered mode is selected and Enter accepts it.
  EXPECT_EQ(RunSetupDialog(nullptr, settings_, lastChoices), 1);
  // 640x480 is missing because this format is offered at 60 Hz only from 800 by 600 upwards.
  EXPECT_EQ(entries, (Strings{"800x600x32", "1024x768x32"}));
  EXPECT_EQ(deviceSelection, 1);
  EXPECT_EQ(settings_.width, 800u);
  EXPECT_EQ(settings_.height, 600u);
  EXPECT_EQ(settings_.format, D3DFMT_X8R8G8B8);
  EXPECT_TRUE(settings_.hardwareVertexProcessing);
}

}  // namespace
