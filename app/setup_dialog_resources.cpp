/*
 * Describes the setup dialog as data and registers it, with its picture, under the resource
 * numbers from the header. The controls that take input carry the numbers from app/setup_dialog.h,
 * which is how other code can address them, while labels, frames and the picture share IDC_STATIC.
 * The picture control holds the bitmap's resource number and not its file, so the template and the
 * bitmap belong together and are added in one call.
 */
#include "app/setup_dialog_resources.h"

#include "app/setup_dialog.h"
#include "platform/win32/dialog.h"
#include "platform/win32/dialog_resources.h"

namespace {

using win32::ControlKind;
using win32::ControlTemplate;
using win32::IDC_STATIC;
using win32::TextAlign;

// What the two choices do on this system, where one OpenGL device draws in every case.
constexpr const char* kDeviceTooltip =
    "Every entry draws with the same OpenGL device, which does the vertex work in the graphics "
    "driver; the choice changes nothing here. \"Ref Device\" is no slow reference renderer.";
constexpr const char* kTripleBufferingTooltip =
    "Asks for two back buffers instead of one. Frames are drawn off screen and shown in step with "
    "the display either way, so the picture is the same with or without it.";

win32::DialogTemplate SetupDialogTemplate() {
  win32::DialogTemplate dialog;
  dialog.caption = "Engine setup......... . . . .  . ";
  // In Win32 a dialog is measured in units taken from its font, so changing the face or the point
  // size rescales the 214 by 129 box and the controls in it.
  dialog.fontName = "Arial";
  dialog.fontPoints = 8;
  dialog.width = 214;
  dialog.height = 129;
  // Rectangles are x, y, width and height: OK starts at 5 and is 45 wide, so it ends at 50, nine
  // units before Cancel at 59. The combo boxes' heights run over the controls below them because,
  // as in Win32 templates, they count the opened list.
  dialog.controls = {
      ControlTemplate{IDOK, ControlKind::DefaultPushButton, "OK", {5, 103, 45, 14}},
      ControlTemplate{IDCANCEL, ControlKind::PushButton, "Cancel", {59, 103, 36, 14}},
      ControlTemplate{kModeCombo, ControlKind::ComboBox, "", {7, 18, 89, 95}},
      ControlTemplate{IDC_STATIC, ControlKind::Label, "Select Resolution", {21, 10, 70, 8}},
      ControlTemplate{kDeviceCombo, ControlKind::ComboBox, "", {9, 43, 89, 80}, TextAlign::Left, false, 0,
                      kDeviceTooltip},
      ControlTemplate{IDC_STATIC, ControlKind::Label, "Device", {37, 34, 28, 8}},
      ControlTemplate{kTripleBufferingCheck, ControlKind::CheckBox, "Triple Buffering", {17, 81, 66, 8},
                      TextAlign::Left, false, 0, kTripleBufferingTooltip},
      ControlTemplate{IDC_STATIC, ControlKind::GroupBox, "Choose ...", {1, 1, 102, 123}},
      ControlTemplate{IDC_STATIC, ControlKind::Picture, "", {113, 6, 91, 74}, TextAlign::Left, true,
                      kSetupPictureResource},
      ControlTemplate{IDC_STATIC, ControlKind::GroupBox, "", {113, 82, 88, 41}},
      ControlTemplate{IDC_STATIC, ControlKind::Label, "Tarvek`s Scenotron", {119, 94, 75, 8}, TextAlign::Centre},
      ControlTemplate{IDC_STATIC, ControlKind::Label, "v1.0b", {122, 103, 63, 11}, TextAlign::Centre, true},
      ControlTemplate{kWindowedCheck, ControlKind::CheckBox, "Windowed", {18, 65, 65, 10}},
  };
  return dialog;
}

}  // namespace

void AddSetupDialogResources() {
  win32::AddDialogResource(kSetupDialogResource, SetupDialogTemplate());
  win32::AddBitmapResource(kSetupPictureResource, kSetupPictureFile);
}
