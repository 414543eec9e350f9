// "Engine.cfg": ten numbers separated by white space that set the main scene's light
// attenuation and ambient colour (the other four are read and not used).
#pragma once

#include <cstdint>
#include <string>

struct Scene;

struct EngineSettings {
  float attenuation[3] = {1.0f, 0.1f, 0.0f};  // constant, linear, quadratic
  uint8_t ambientRed = 0;
  uint8_t ambientGreen = 0;
  uint8_t ambientBlue = 0;
  uint8_t reserved[3] = {};
  float reservedReal = 0.0f;
};

// Reads up to ten tokens from `text` into `settings` in file order; values with no
// token keep what they held. A token is read up to its 19th character. Reals are
// converted as atof does; integers are the atof value truncated toward zero, of which
// the low eight bits are kept (a value outside the 32-bit range gives 0). Returns the
// number of tokens read.
int ParseEngineSettings(const std::string& text, EngineSettings& settings);

inline constexpr const char* kEngineSettingsFile = "Engine.cfg";
inline constexpr int kEngineSettingCount = 10;

// Reads "Engine.cfg" from `folder` ("" for the working directory, else ending in '/').
// Returns the number of tokens read, or -1 for a file that cannot be read, which
// leaves `settings` as is.
int ReadEngineSettings(EngineSettings& settings, const std::string& folder = "");

// The main scene's ambientColour (opaque) and attenuation from the settings.
void ApplyEngineSettings(const EngineSettings& settings, Scene& scene);
