/*
 * Asks libopenmpt for a module's facts and turns a duration into playlist time; a module that
 * fails to load is an ordinary result, not an exception.
 */
#include "tools/pack/module_info.h"

#include <libopenmpt/libopenmpt.hpp>

#include <cmath>
#include <sstream>

namespace pack {

namespace {

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

ModuleInfo ReadModuleInfo(const std::vector<uint8_t>& bytes) {
  ModuleInfo info;
  try {
    std::ostringstream discardedLog;
    openmpt::module module(bytes, discardedLog);
    // Chosen before the duration is asked, which is that of the selected subsong.
    module.select_subsong(0);
    module.set_repeat_count(0);
    info.title = Trimmed(module.get_metadata("title"));
    info.format = module.get_metadata("type");
    info.formatName = module.get_metadata("type_long");
    info.durationSeconds = module.get_duration_seconds();
    // Set last, so an exception from any call above leaves it false.
    info.loaded = true;
  } catch (const std::exception& e) {
    info.error = e.what();
  }
  return info;
}

// For example, 185.2 s becomes 186, hence 3:06.
TrackLength PlaylistLength(double durationSeconds) {
  const auto whole = static_cast<int32_t>(std::ceil(durationSeconds));
  return {whole / 60, whole % 60};
}

}  // namespace pack
