// Recording stand-ins for the operations the frame calls in other subsystems, linked
// into the frame tests instead of the real libraries: each call appends a line to the
// log, so a test sees which operations a frame ran, in order, with their arguments.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/display_settings.h"

namespace recording {

std::vector<std::string>& Log();
// What the stand-in setup dialog answers (1 = OK) and with which settings.
extern int g_setupResult;
extern DisplaySettings g_setupSettings;

}  // namespace recording
