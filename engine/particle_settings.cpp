// The emitter settings file: twelve white-space separated tokens, numbers read as
// atof reads them, the last one the texture file name.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/particle_emitter.h"
#include "platform/crt/crt.h"
#include "platform/crt/words.h"
#include "scene3ds/scene.h"

namespace {

constexpr size_t kTextureNameChars = sizeof(ParticleEmitter::textureName) - 1;
constexpr size_t kSettingCount = 12;

// The integer part of `value`, saturated to the i32 range; 0 for NaN.
int32_t IntegerPart(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::trunc(std::fmax(kMin, std::fmin(kMax, value))));
}

void StoreDefaults(ParticleEmitter& emitter) {
  emitter.particleCount = 250;
  emitter.spread = 0.0f;
  emitter.lifeRange = 280.0f;
  emitter.speed = 1.0f;
  emitter.pointSize = 10.0f;
  emitter.red = 255;
  emitter.green = 255;
  emitter.blue = 255;
  emitter.alpha = 255;
  // Always visible: every finite frame lies between the two.
  emitter.visibleFrom = -std::numeric_limits<float>::infinity();
  emitter.visibleUntil = std::numeric_limits<float>::infinity();
  emitter.textureName[0] = '\0';
}

// Stores token number `index` (0-based, in the file's order).
void StoreSetting(ParticleEmitter& emitter, size_t index, const std::string& token) {
  if (index == kSettingCount - 1) {
    std::strncpy(emitter.textureName, token.c_str(), kTextureNameChars);
    emitter.textureName[kTextureNameChars] = '\0';
    return;
  }
  const double value = crt::atof(token.c_str());
  const float number = static_cast<float>(value);
  switch (index) {
    case 0: emitter.particleCount = IntegerPart(value); break;
    case 1: emitter.spread = number; break;
    case 2: emitter.lifeRange = number; break;
    case 3: emitter.speed = number; break;
    case 4: emitter.pointSize = number; break;
    case 5: emitter.red = crt::AtofLowByte(token); break;
    case 6: emitter.green = crt::AtofLowByte(token); break;
    case 7: emitter.blue = crt::AtofLowByte(token); break;
    case 8: emitter.alpha = crt::AtofLowByte(token); break;
    case 9: emitter.visibleFrom = number; break;
    case 10: emitter.visibleUntil = number; break;
    default: break;
  }
}

}  // namespace

void ReadEmitterSettings(ParticleEmitter& emitter) {
  StoreDefaults(emitter);
  const std::string fileName = std::string(emitter.mesh->name) + ".cfg";
  std::string text;
  if (!crt::ReadDataFile(fileName.c_str(), text)) return;
  const std::vector<std::string> tokens = crt::SplitWords(text, kSettingCount);
  for (size_t index = 0; index < tokens.size(); ++index) StoreSetting(emitter, index, tokens[index]);
}
