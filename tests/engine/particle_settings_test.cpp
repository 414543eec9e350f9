// The emitter settings file: tokens, number conversion, defaults and the file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "tests/engine/particle_fixture.h"

namespace particle_test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Expected {
  int32_t count;
  float spread, lifeRange, speed, pointSize;
  int red, green, blue, alpha;
  float visibleFrom, visibleUntil;
  const char* texture;
};

// The settings ReadEmitterSettings finds for a mesh of that name.
ParticleEmitter SettingsFor(const std::string& meshName) {
  EmitterMesh mesh(meshName, {{0.0f, 0.0f, 0.0f}});
  ParticleEmitter emitter;
  emitter.mesh = &mesh.mesh();
  ReadEmitterSettings(emitter);
  // The mesh dies with this function; clearing the pointer keeps the returned emitter from holding
  // a dangling one.
  emitter.mesh = nullptr;
  return emitter;
}

// What an emitter has when its file gives nothing. With exclusive bounds at the infinities, a
// birth at any finite time is visible. These are not the defaults of the Settings struct, which
// starts at 4 particles.
constexpr Expected kDefaults = {250, 0.0f, 280.0f, 1.0f, 10.0f, 255, 255, 255, 255, -kInf, kInf, ""};

struct SettingsRow {
  const char* what;
  std::optional<std::string> file;  // none: no settings file
  Expected expected;
};

class EngineParticleSettings : public ParticleFilesTest, public ::testing::WithParamInterface<SettingsRow> {};

TEST_P(EngineParticleSettings, ReadsTheTwelveTokens) {
  const SettingsRow& row = GetParam();
  // A row without a file leaves the directory empty, a different case from an empty file; both
  // must end at the defaults.
  if (row.file) WriteFile("emitter1.cfg", *row.file);
  const ParticleEmitter emitter = SettingsFor("emitter1");
  const Expected& e = row.expected;
  EXPECT_EQ(emitter.particleCount, e.count) << row.what;
  EXPECT_EQ(emitter.spread, e.spread) << row.what;
  EXPECT_EQ(emitter.lifeRange, e.lifeRange) << row.what;
  EXPECT_EQ(emitter.speed, e.speed) << row.what;
  EXPECT_EQ(emitter.pointSize, e.pointSize) << row.what;
  EXPECT_EQ(emitter.red, e.red) << row.what;
  EXPECT_EQ(emitter.green, e.green) << row.what;
  EXPECT_EQ(emitter.blue, e.blue) << row.what;
  EXPECT_EQ(emitter.alpha, e.alpha) << row.what;
  EXPECT_EQ(emitter.visibleFrom, e.visibleFrom) << row.what;
  EXPECT_EQ(emitter.visibleUntil, e.visibleUntil) << row.what;
  EXPECT_STREQ(emitter.textureName, e.texture) << row.what;
}

// The count drops its fraction (12.9 gives 12) and a colour keeps its low 8 bits: 300 gives 300 -
// 256 = 44, and -1 gives 255. Text that is no number reads as 0, as with atof. In the 19-character
// row, 17 zeros and "12" are read, and the leftover "345" is dropped instead of becoming the next
// token. 1e12 holds the count at the largest int32 but gives a colour of 0, not the 255 that the
// low byte of that maximum would be.
INSTANTIATE_TEST_SUITE_P(
    Files, EngineParticleSettings,
    ::testing::Values(
        SettingsRow{"integer parts and low 8 bits", "12.9 0.25 300 2 8 300 10 20 30 100 200 p.bmp",
                    {12, 0.25f, 300.0f, 2.0f, 8.0f, 44, 10, 20, 30, 100.0f, 200.0f, "p.bmp"}},
        SettingsRow{"tabs, line breaks and carriage returns mixed",
                    "5\t0.5\n\n 100\r\n1.5 \t 4\n1 2 3 4\n\t50\t60\ntex.tga\n",
                    {5, 0.5f, 100.0f, 1.5f, 4.0f, 1, 2, 3, 4, 50.0f, 60.0f, "tex.tga"}},
        SettingsRow{"no settings file", std::nullopt, kDefaults},
        SettingsRow{"an empty file", "", kDefaults},
        SettingsRow{"fewer tokens keep the defaults", "7 0.5 90",
                    {7, 0.5f, 90.0f, 1.0f, 10.0f, 255, 255, 255, 255, -kInf, kInf, ""}},
        SettingsRow{"eleven tokens: no texture", "7 0 90 1 10 1 2 3 4 5 6",
                    {7, 0.0f, 90.0f, 1.0f, 10.0f, 1, 2, 3, 4, 5.0f, 6.0f, ""}},
        SettingsRow{"a token is read up to its 19th character",
                    "0000000000000000012345 1.25 100 1 10 1 2 3 4 5 6 x.bmp",
                    {12, 1.25f, 100.0f, 1.0f, 10.0f, 1, 2, 3, 4, 5.0f, 6.0f, "x.bmp"}},
        SettingsRow{"a texture name of 15 characters with a folder",
                    "1 0 1 1 1 1 1 1 1 1 2 !textures\\p.jpg",
                    {1, 0.0f, 1.0f, 1.0f, 1.0f, 1, 1, 1, 1, 1.0f, 2.0f, "!textures\\p.jpg"}},
        SettingsRow{"a longer texture name keeps 15 characters", "1 0 1 1 1 1 1 1 1 1 2 abcdefghijklmnopqrstuvw",
                    {1, 0.0f, 1.0f, 1.0f, 1.0f, 1, 1, 1, 1, 1.0f, 2.0f, "abcdefghijklmno"}},
        SettingsRow{"atof prefixes, signs and exponents", "3e1x -.5 abc +2 1e1 -1 256 511.9 -256 1e3 -2e2 t",
                    {30, -0.5f, 0.0f, 2.0f, 10.0f, 255, 0, 255, 0, 1000.0f, -200.0f, "t"}},
        SettingsRow{"a negative count is kept", "-5 0 1 1 1 1 1 1 1 1 2 t", {-5, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, "t"}},
        SettingsRow{"counts and colours beyond the integer range", "1e12 0 1 1 1 1e12 nan inf -1e30 1 2 t",
                    {std::numeric_limits<int32_t>::max(), 0, 1, 1, 1, 0, 0, 0, 0, 1, 2, "t"}},
        SettingsRow{"tokens after the twelfth are ignored", "1 0 1 1 1 1 1 1 1 1 2 first second 99",
                    {1, 0.0f, 1.0f, 1.0f, 1.0f, 1, 1, 1, 1, 1.0f, 2.0f, "first"}}),
    d3d8_test::RowName<SettingsRow>);

class EngineParticleSettingsFile : public ParticleFilesTest {};

// The two neighbours resemble the wanted name, so cutting it short or matching only its beginning
// could give 11 or 33.
TEST_F(EngineParticleSettingsFile, NamedAfterTheWholeMeshName) {
  WriteFile("emitter.cfg", "11");
  WriteFile("emitter1.cfg", "22");
  WriteFile("emitter12.cfg", "33");
  EXPECT_EQ(SettingsFor("emitter1").particleCount, 22);
}

// On a file system that tells case apart, opening the lower-case name directly would miss this
// file, so the match cannot be left to the system.
TEST_F(EngineParticleSettingsFile, MatchesTheNameWithoutCase) {
  WriteFile("EMITTER2.CFG", "44");
  EXPECT_EQ(SettingsFor("emitter2").particleCount, 44);
}

TEST_F(EngineParticleSettingsFile, MissingFileIsNotCreated) {
  EXPECT_EQ(SettingsFor("emitterA").particleCount, 250);
  // The fixture starts in an empty directory and this test writes nothing, so anything found here
  // would have been made by the read.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(EngineParticleSettingsFile, ReadingAgainStartsFromTheDefaults) {
  WriteFile("emitter1.cfg", "1 0 1 1 1 1 1 1 1 1 2 old.bmp");
  EmitterMesh mesh("emitter1", {{0.0f, 0.0f, 0.0f}});
  ParticleEmitter emitter;
  emitter.mesh = &mesh.mesh();
  ReadEmitterSettings(emitter);
  // The second file has a single token, so the first read's frame 1 and old.bmp would show through
  // if the defaults were not set again before parsing.
  WriteFile("emitter1.cfg", "3");
  ReadEmitterSettings(emitter);
  EXPECT_EQ(emitter.particleCount, 3);
  EXPECT_EQ(emitter.visibleFrom, -kInf);
  EXPECT_STREQ(emitter.textureName, "");
}

}  // namespace
}  // namespace particle_test
