// The program's dialog templates and bitmaps, as a resource script would compile them
// into the program. Positions and sizes are in dialog units of the template's font.
#pragma once

#include <string>
#include <vector>

namespace win32 {

constexpr int IDC_STATIC = -1;  // a control the program never addresses

enum class ControlKind {
  DefaultPushButton,  // the button that Enter presses
  PushButton,
  ComboBox,           // drop-down list with an edit field
  CheckBox,           // toggles when clicked
  Label,              // static text
  GroupBox,           // a frame with an optional title
  Picture,            // a bitmap resource
};

enum class TextAlign { Left, Centre };

struct DialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ControlTemplate {
  int id = IDC_STATIC;
  ControlKind kind = ControlKind::Label;
  std::string text;
  DialogRect rect;
  TextAlign align = TextAlign::Left;
  bool border = false;
  int bitmap = 0;  // Picture: the bitmap resource shown
  std::string tooltip = {};  // shown while the pointer rests on the control; "" for none
};

struct DialogTemplate {
  std::string caption;
  std::string fontName;
  int fontPoints = 8;
  int width = 0;  // the client area; the dialog is centred on the screen
  int height = 0;
  std::vector<ControlTemplate> controls;
};

// Adds (or replaces) a resource.
void AddDialogResource(int id, DialogTemplate dialog);
// A bitmap resource is a picture file in the data directory, named as the program
// names data files ("!textures\x.bmp").
void AddBitmapResource(int id, std::string dataFileName);

// Null when no such dialog resource exists.
const DialogTemplate* FindDialogResource(int id);
// The picture file's path on this file system; "" when no such bitmap resource exists
// or its file cannot be read as crt::ReadDataFile reads a picture (which says why on
// standard error).
std::string BitmapResourcePath(int id);

}  // namespace win32
