// Timed input for an offline run: one event a line,
//   TICK move X Y | TICK press X Y | TICK release X Y | TICK keydown NAME | TICK keyup NAME
// with NAME one of escape, 1 to 6, c, v, space, left, right, n, p, plus, minus, m, f11;
// X and Y in back-buffer pixels. Blank lines and
// lines starting with '#' are ignored. Events are kept in file order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace capture {

struct ScriptEvent {
  float tick = 0.0f;  // applied before the first frame drawn at or after this tick
  host::InputEvent event;
};

// On error returns nothing and sets `error` to "line N: ...".
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error);

}  // namespace capture
