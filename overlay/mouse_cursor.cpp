#include "overlay/mouse_cursor.h"

void MouseCursor::Load(const OverlayScreen& target) { screen = &target; }

void MouseCursor::Draw() {}
