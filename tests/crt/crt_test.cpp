#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/crt/crt.h"
#include "tests/support/temp_dir.h"

namespace {

// One step turns state s into s * 214013 + 2531011, and the result matches bits 16 to 30 of it.
// Seed 0 gives 2531011, and 2531011 >> 16 is 38; seed 1 gives 2745024, which yields 41.
TEST(CrtRand, FirstValueOfEachSeed) {
  const struct { uint32_t seed; int first; } rows[] = {
      {0, 38}, {1, 41}, {2, 45}, {3, 48}, {4, 51}, {5, 54}, {6, 58}, {7, 61}};
  for (const auto& row : rows) {
    crt::srand(row.seed);
    EXPECT_EQ(crt::rand(), row.first) << "seed " << row.seed;
  }
}

TEST(CrtRand, SequencesAndStateWrap) {
  crt::srand(0);
  std::vector<int> zero;
  for (int i = 0; i < 5; ++i) zero.push_back(crt::rand());
  EXPECT_EQ(zero, (std::vector<int>{38, 7719, 21238, 2437, 8855}));

  crt::srand(1);
  std::vector<int> one;
  for (int i = 0; i < 5; ++i) one.push_back(crt::rand());
  EXPECT_EQ(one, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

  // The state arithmetic is modulo 2^32 and the result never leaves 0..32767.
  crt::srand(0xFFFFFFFFu);
  // rand advances the state, so RandState is read after this call. 0xFFFFFFFF acts as -1 modulo
  // 2^32, which makes the new state 2531011 - 214013 = 2316998.
  const int value = crt::rand();
  EXPECT_EQ(crt::RandState(), 0xFFFFFFFFu * 214013u + 2531011u);
  EXPECT_GE(value, 0);
  EXPECT_LE(value, 32767);
}

TEST(CrtAtof, ConvertsLikeTheCLibrary) {
  // After leading white space the longest numeric prefix counts and the rest is ignored, so
  // "1.5.2" is 1.5; without such a prefix, as in "--1", the result is 0.
  const struct { const char* text; double value; } rows[] = {
      {"1.0", 1.0},      {"  0.1", 0.1},     {"-1", -1.0},     {"+12.9", 12.9},   {"300", 300.0},
      {"1e2", 100.0},    {"2.5E-1", 0.25},   {"7abc", 7.0},    {"abc", 0.0},      {"", 0.0},
      {".5", 0.5},       {"-.5x", -0.5},     {"\t\n 3", 3.0},  {"1.5.2", 1.5},    {"--1", 0.0},
  };
  for (const auto& row : rows) EXPECT_DOUBLE_EQ(crt::atof(row.text), row.value) << '"' << row.text << '"';
  EXPECT_EQ(crt::atof(nullptr), 0.0);
}

TEST(CrtDataFile, MapsBackslashesAndMatchesCaseInsensitively) {
  testsupport::TempDir dir;
  dir.Write("!models/Scene.3ds", "scene");
  dir.Write("!textures/WOOD.JPG", "wood");
  dir.Write("Muza/01.XM", "music");
  testsupport::ScopedWorkingDirectory cwd(dir.path());

  const struct { const char* name; const char* resolved; } rows[] = {
      {"!models\\Scene.3ds", "!models/Scene.3ds"},      // exact, only the separator mapped
      {"!MODELS\\scene.3DS", "!models/Scene.3ds"},      // every component by case
      {"!textures\\wood.jpg", "!textures/WOOD.JPG"},
      {"muza\\01.xm", "Muza/01.XM"},
      {"muza\\02.xm", "Muza/02.xm"},                    // missing file: folder matched, name kept
      {"nothing\\here.txt", "nothing/here.txt"},        // missing folder: kept as written
  };
  for (const auto& row : rows) EXPECT_EQ(crt::ResolveDataPath(row.name), row.resolved) << row.name;

  std::FILE* file = crt::OpenDataFile("!TEXTURES\\Wood.Jpg", "rb");
  ASSERT_NE(file, nullptr);
  // One byte more than fread fills, and zeroed, so the text is terminated for EXPECT_STREQ.
  char text[5] = {};
  EXPECT_EQ(std::fread(text, 1, 4, file), 4u);
  EXPECT_STREQ(text, "wood");
  std::fclose(file);
  EXPECT_EQ(crt::OpenDataFile("!textures\\missing.jpg", "rb"), nullptr);
}

TEST(CrtDataFile, WriteCreatesTheMappedName) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  std::FILE* file = crt::OpenDataFile("srnd.rnd", "wb");
  ASSERT_NE(file, nullptr);
  std::fputc(7, file);
  std::fclose(file);
  EXPECT_EQ(dir.Read("srnd.rnd"), std::string(1, '\7'));
}

}  // namespace
