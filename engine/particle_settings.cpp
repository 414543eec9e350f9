// The emitter settings file: twelve white-space separated tokens, numbers read as
// atof reads them, the last one the texture file name.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "engine/particle_emitter.h"
#include "platform/crt/crt.h"
#include "scene3ds/scene.h"

namespace {

constexpr size_t kTokenChars = 19;
constexpr size_t kTextureNameChars = sizeof(ParticleEmitter::textureName) - 1;
constexpr int kSettingCount = 12;

// The next white-space separated word of `file`, cut to its first kTokenChars
// characters (the rest of the word is skipped); false at the end of the file.
bool ReadToken(std::FILE* file, char (&token)[kTokenChars + 1]) {
  int c = std::fgetc(file);
  while (c != EOF && std::isspace(c)) c = std::fgetc(file);
  if (c == EOF) return false;
  size_t length = 0;
  for (; c != EOF && !std::isspace(c); c = std::fgetc(file)) {
    if (length < kTokenChars) token[length++] = static_cast<char>(c);
  }
  token[length] = '\0';
  return true;
}

// The integer part of `value`, saturated to the i32 range; 0 for NaN.
int32_t IntegerPart(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::trunc(std::fmax(kMin, std::fmin(kMax, value))));
}

// The low 8 bits of the integer part of `value` (two's complement for negative
// values); 0 when it has no integer part (NaN, infinity).
uint8_t LowByteOfIntegerPart(double value) {
  if (!std::isfinite(value)) return 0;
  double low = std::fmod(std::trunc(value), 256.0);
  if (low < 0.0) low += 256.0;
  return static_cast<uint8_t>(low);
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
void StoreSetting(ParticleEmitter& emitter, int index, const char* token) {
  if (index == kSettingCount - 1) {
    std::strncpy(emitter.textureName, token, kTextureNameChars);
    emitter.textureName[kTextureNameChars] = '\0';
    return;
  }
  const double value = crt::atof(token);
  const float number = static_cast<float>(value);
  switch (index) {
    case 0: emitter.particleCount = IntegerPart(value); break;
    case 1: emitter.spread = number; break;
    case 2: emitter.lifeRange = number; break;
    case 3: emitter.speed = number; break;
    case 4: emitter.pointSize = number; break;
    case 5: emitter.red = LowByteOfIntegerPart(value); break;
    case 6: emitter.green = LowByteOfIntegerPart(value); break;
    case 7: emitter.blue = LowByteOfIntegerPart(value); break;
    case 8: emitter.alpha = LowByteOfIntegerPart(value); break;
    case 9: emitter.visibleFrom = number; break;
    case 10: emitter.visibleUntil = number; break;
    default: break;
  }
}

}  // namespace

void ReadEmitterSettings(ParticleEmitter& emitter) {
  StoreDefaults(emitter);
  const std::string fileName = std::string(emitter.mesh->name) + ".cfg";
  std::FILE* file = crt::OpenDataFile(fileName.c_str(), "r");
  if (file == nullptr) return;
  char token[kTokenChars + 1];
  for (int index = 0; index < kSettingCount && ReadToken(file, token); ++index) StoreSetting(emitter, index, token);
  std::fclose(file);
}
