/*
 * Turns the text of an input script into a list of events, stopping at the first line that does
 * not fit. ParseScript skips blank and comment lines and puts the line number before the problem
 * that ParseLine reports. ParseLine reads the tick and the verb, then the operands that verb
 * needs, using KeyCode for key names.
 */
#include "tools/capture/capture_script.h"

#include <cmath>
#include <sstream>

#include "scene3ds/camera_keys.h"

namespace capture {
namespace {

// Gives the virtual key code for a name, in lower case only, or 0 for an unknown one, which
// ParseLine turns into an error. Digits and letters use their character code, letters in upper
// case.
int KeyCode(const std::string& name) {
  if (name == "escape") return 0x1B;
  if (name.size() == 1 && name[0] >= '1' && static_cast<uint32_t>(name[0] - '0') <= kCameraKeyCount) return name[0];
  if (name == "c") return 'C';
  if (name == "v") return 'V';
  static const struct { const char* name; int code; } kPlayerKeys[] = {
      {"space", 0x20}, {"left", 0x25}, {"right", 0x27}, {"n", 'N'},  {"p", 'P'},
      {"plus", 0xBB},  {"minus", 0xBD}, {"m", 'M'},     {"f11", 0x7A},
  };
  for (const auto& key : kPlayerKeys) {
    if (name == key.name) return key.code;
  }
  return 0;
}

// Parses one non-empty line; false with `error` set when it does not fit.
bool ParseLine(const std::string& line, ScriptEvent& out, std::string& error) {
  std::istringstream words(line);
  std::string tickText, verb;
  words >> tickText >> verb;
  char* end = nullptr;
  out.tick = std::strtof(tickText.c_str(), &end);
  // The end pointer refuses "10abc", and isfinite refuses "inf", "nan" and overflowing values such
  // as "1e999".
  if (tickText.empty() || *end != '\0' || !std::isfinite(out.tick) || out.tick < 0.0f) {
    error = "a tick of 0 or more comes first";
    return false;
  }
  std::string extra;
  if (verb == "move" || verb == "press" || verb == "release") {
    int x = 0, y = 0;
    // The read of `extra` has to fail, so a trailing remark is an error too. "10.5 20" is refused
    // as well: X takes 10 and Y cannot start at ".5".
    if (!(words >> x >> y) || (words >> extra)) {
      error = verb + " takes X and Y";
      return false;
    }
    out.event.kind = verb == "move" ? host::EventKind::Motion
                     : verb == "press" ? host::EventKind::ButtonDown
                                       : host::EventKind::ButtonUp;
    out.event.x = x;
    out.event.y = y;
    return true;
  }
  if (verb == "keydown" || verb == "keyup") {
    std::string name;
    words >> name;
    // A missing name stays empty and gets code 0, so it ends in the same error.
    out.event.virtualKey = KeyCode(name);
    if (out.event.virtualKey == 0 || (words >> extra)) {
      error = verb + " takes one of escape, 1 to " + std::to_string(kCameraKeyCount) +
              ", c, v, space, left, right, n, p, plus, minus, m, f11";
      return false;
    }
    out.event.kind = verb == "keydown" ? host::EventKind::KeyDown : host::EventKind::KeyUp;
    return true;
  }
  error = "unknown event '" + verb + "' (move, press, release, keydown, keyup)";
  return false;
}

}  // namespace

std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptEvent> events;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Counting '\r' as blank lets empty lines of a file with CRLF endings be skipped.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptEvent event;
    std::string problem;
    if (!ParseLine(line, event, problem)) {
      error = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    // No sorting takes place, and the session stops at the first event not yet due: after an event
    // at tick 200, one at tick 100 waits until 200.
    events.push_back(event);
  }
  return events;
}

}  // namespace capture
