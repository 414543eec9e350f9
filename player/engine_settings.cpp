/*
 * Fills EngineSettings from text by position and copies the light values into a scene. A short
 * file changes the leading fields and leaves the others as the caller set them. The scene changes
 * only when ApplyEngineSettings is called.
 */
#include "player/engine_settings.h"

#include "platform/crt/crt.h"
#include "platform/crt/words.h"
#include "scene3ds/scene.h"

int ParseEngineSettings(const std::string& text, EngineSettings& settings) {
  // The limit matches indexes 0 to 9 below; another field needs both extended.
  const std::vector<std::string> tokens = crt::SplitWords(text, 10);
  auto real = [&](size_t i, float& out) {
    if (i < tokens.size()) out = static_cast<float>(crt::atof(tokens[i].c_str()));
  };
  auto byte = [&](size_t i, uint8_t& out) {
    // Values wrap instead of being clamped: 300 is stored as 44.
    if (i < tokens.size()) out = crt::AtofLowByte(tokens[i]);
  };
  real(0, settings.attenuation[0]);
  real(1, settings.attenuation[1]);
  real(2, settings.attenuation[2]);
  byte(3, settings.ambientRed);
  byte(4, settings.ambientGreen);
  byte(5, settings.ambientBlue);
  byte(6, settings.reserved[0]);
  byte(7, settings.reserved[1]);
  byte(8, settings.reserved[2]);
  real(9, settings.reservedReal);
  return static_cast<int>(tokens.size());
}

int ReadEngineSettings(EngineSettings& settings, const std::string& folder) {
  std::string text;
  if (!crt::ReadDataFile((folder + kEngineSettingsFile).c_str(), text)) return -1;
  return ParseEngineSettings(text, settings);
}

void ApplyEngineSettings(const EngineSettings& settings, Scene& scene) {
  // Packed as alpha, red, green, blue from the top byte down: 16, 32, 48 gives 0xFF102030.
  scene.ambientColour = 0xFF000000u | (static_cast<uint32_t>(settings.ambientRed) << 16) |
                        (static_cast<uint32_t>(settings.ambientGreen) << 8) | settings.ambientBlue;
  for (int i = 0; i < 3; ++i) scene.attenuation[i] = settings.attenuation[i];
}
