// The picture show driven by beats (renders at which the bass level rose) and the
// clock: when the authors and the greetings run, which wins, where the authors
// resume, the title, and the pulse group's pictures and brightness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/picture_show.h"
#include "overlay/picture_show_files.h"
#include "tests/overlay/overlay_fixture.h"

namespace {

using d3d8_test::Rgb;

// Flat pictures that tell the groups apart on the screen.
constexpr Rgb kAuthorColour{0, 0, 200};
constexpr Rgb kTitleColour{200, 0, 0};
constexpr Rgb kGreetingColour{0, 200, 0};
constexpr Rgb kPulseColour{200, 200, 200};

// Points inside each place at 1024 × 768 that no other group covers.
constexpr int kUpperX = 40, kUpperY = 20;    // authors and title: (15, 10) 256 × 128
constexpr int kLowerX = 300, kLowerY = 400;  // greetings: (60, 280) 256 × 128
constexpr int kPulseX = 300, kPulseY = 300;  // pulse: (90, 90) 256 × 256

class OverlayPictureShow : public overlay_test::OverlayTest {
 protected:
  void SetUp() override {
    OpenScreen(1024, 768);
    if (IsSkipped() || HasFatalFailure()) return;
    auto write = [&](const char* file, Rgb c) {
      data_->Write(file, overlay_test::FlatJpeg(16, 16, static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                                static_cast<uint8_t>(c.b)));
    };
    for (const char* file : overlay::kAuthorPictureFiles) write(file, kAuthorColour);
    write(overlay::kGreetingsTitleFile, kTitleColour);
    for (const char* file : overlay::kGreetingPictureFiles) write(file, kGreetingColour);
    for (const char* file : overlay::kPulsePictureFiles) write(file, kPulseColour);
    host_->SetMilliseconds(nowMs_);
    show_.Load(screen_);
    show_.Reset();
  }

  void Step(float bass) {
    device_->BeginScene();
    show_.Step(*device_, bass);
    device_->EndScene();
  }
  // One step at which the bass level rose: a beat.
  void Beats(int count) {
    for (int i = 0; i < count; ++i) Step(level_ += 1.0f);
  }
  // A step `ms` later at which the bass level stayed where it was: no beat.
  void Steady(uint32_t ms) {
    nowMs_ += ms;
    host_->SetMilliseconds(nowMs_);
    Step(level_);
  }
  void ClearScreen(D3DCOLOR colour) { device_->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0); }

  PictureShow show_;
  float level_ = 0.0f;
  uint32_t nowMs_ = 5000;
};

struct BeatCase {
  int beats;
  int32_t authorsActive;
  int32_t greetingsActive;
  int32_t pulseActive;
  uint32_t pulsePicture;
};

class OverlayPictureShowBeats : public OverlayPictureShow, public ::testing::WithParamInterface<BeatCase> {};

TEST_P(OverlayPictureShowBeats, GroupsAfterSoManyBeats) {
  const BeatCase& c = GetParam();
  Beats(c.beats);
  EXPECT_EQ(show_.authorsActive, c.authorsActive);
  EXPECT_EQ(show_.greetingsActive, c.greetingsActive);
  EXPECT_EQ(show_.pulseActive, c.pulseActive);
  EXPECT_EQ(show_.authorsCount, static_cast<uint32_t>(c.beats));
  EXPECT_EQ(show_.greetingsCount, static_cast<uint32_t>(c.beats));
  EXPECT_EQ(show_.pulsePicture, c.pulsePicture);
}

const BeatCase kBeatCases[] = {
    {0, 0, 0, 0, 0},
    {50, 0, 0, 0, 0},
    {51, 0, 0, 1, 1},    // the pulse group starts after 51 beats
    {350, 0, 0, 1, 1},   // counter 5 went back to 0 at the step after beat 255
    {351, 1, 0, 1, 1},   // the authors start on the 351st beat
    {500, 1, 0, 1, 4},
    {501, 0, 1, 1, 4},   // the greetings need 501, and win over the authors
    {700, 0, 1, 1, 3},
};

INSTANTIATE_TEST_SUITE_P(Beats, OverlayPictureShowBeats, ::testing::ValuesIn(kBeatCases),
                         d3d8_test::RowName<BeatCase>);

TEST_F(OverlayPictureShow, TheSilentAndTheFallingRendersAreNoBeats) {
  Step(10.0f);
  Step(10.0f);
  Step(5.0f);
  Step(-2.5f);
  EXPECT_EQ(show_.authorsCount, 1u);
  Step(-2.0f);
  EXPECT_EQ(show_.authorsCount, 2u);
  EXPECT_EQ(show_.previousBassLevel, -2.0f);
}

struct PulseCase {
  int beats;       // before one steady step
  int32_t shown;   // picture index drawn at that step
};

TEST_F(OverlayPictureShow, ThePulseGroupMovesOnEvery51BeatsAndCounter5IsDrawnAs0) {
  const PulseCase cases[] = {{51, 1}, {51, 2}, {51, 3}, {51, 4}, {51, 0}, {51, 1}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Beats(cases[i].beats);
    Steady(0);
    EXPECT_EQ(show_.pulse.currentIndex, cases[i].shown) << "after " << 51 * (i + 1) << " beats";
    EXPECT_LE(show_.pulsePicture, 4u);
  }
}

TEST_F(OverlayPictureShow, TheAuthorsRunThroughOnceWithEachPortraitAtLeast35Ticks) {
  Beats(351);
  ASSERT_EQ(show_.authorsActive, 1);
  std::vector<int32_t> shown;
  for (int step = 0; step < 40 && show_.authorsActive != 0; ++step) {
    Steady(300);  // 18 ticks
    shown.push_back(show_.authors.currentIndex);
  }
  // Each portrait stays until the reading before its step exceeds 35 ticks: 3 steps.
  EXPECT_EQ(shown, (std::vector<int32_t>{-1, -1, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, -1}));
  EXPECT_EQ(show_.authorsActive, 0);
  EXPECT_EQ(show_.authorsCount, 0u) << "their count starts again";
  Beats(1);
  EXPECT_EQ(show_.authorsActive, 0) << "the next beat does not start them again";
  EXPECT_EQ(show_.authorsCount, 1u);
}

TEST_F(OverlayPictureShow, TheAuthorsResumeFromTheirPictureAfterTheGreetings) {
  Beats(351);
  while (show_.authors.currentIndex != 2) Steady(600);
  Beats(150);
  ASSERT_EQ(show_.greetingsActive, 1);
  EXPECT_EQ(show_.authorsActive, 0);
  EXPECT_EQ(show_.authors.currentIndex, 2) << "stopped where they were";

  std::vector<int32_t> greetings;
  for (int step = 0; step < 200 && show_.greetingsActive != 0; ++step) {
    Steady(400);  // 24 ticks: one greeting every two steps
    if (greetings.empty() || greetings.back() != show_.greetings.currentIndex) {
      greetings.push_back(show_.greetings.currentIndex);
    }
  }
  ASSERT_EQ(show_.greetingsActive, 0);
  ASSERT_EQ(greetings.size(), 27u);  // −1, 0 (the title), the 24 greetings, −1
  EXPECT_EQ(greetings.front(), -1);
  EXPECT_EQ(greetings[1], 0);
  EXPECT_EQ(greetings[25], 24);
  EXPECT_EQ(greetings.back(), -1);
  EXPECT_EQ(show_.greetingsCount, 0u);
  EXPECT_EQ(show_.authorsActive, 0);

  Beats(1);
  EXPECT_EQ(show_.authorsActive, 1);
  EXPECT_EQ(show_.authors.currentIndex, 2);
  ClearScreen(0xFF000000);
  Steady(0);
  ExpectPixel(kUpperX, kUpperY, kAuthorColour, 3, "the third portrait");
}

TEST_F(OverlayPictureShow, TheTitleShowsExactlyWhileTheGreetingsRun) {
  Beats(501);
  ASSERT_EQ(show_.greetingsActive, 1);
  ClearScreen(0xFF000000);
  Steady(0);
  ExpectPixel(kUpperX, kUpperY, kTitleColour, 3, "title at the top");
  ExpectPixel(kLowerX, kLowerY, Rgb{0, 0, 0}, 0, "no greeting yet");

  while (show_.greetings.currentIndex != 0) Steady(400);
  ClearScreen(0xFF000000);
  Steady(0);
  ExpectPixel(kUpperX, kUpperY, kTitleColour, 3, "title at the top");
  ExpectPixel(kLowerX, kLowerY, kTitleColour, 3, "the greetings begin with the title in their place");

  while (show_.greetings.currentIndex != 1) Steady(400);
  ClearScreen(0xFF000000);
  Steady(0);
  ExpectPixel(kLowerX, kLowerY, kGreetingColour, 3, "first greeting");

  while (show_.greetingsActive != 0) Steady(400);
  ClearScreen(0xFF000000);
  Steady(0);
  ExpectPixel(kUpperX, kUpperY, Rgb{0, 0, 0}, 0, "no title after the greetings");
  ExpectPixel(kLowerX, kLowerY, Rgb{0, 0, 0}, 0, "no greeting after the greetings");
}

struct LevelCase {
  float bass;
  float level;  // pulse level drawn
  int grey;     // the pixel over a grey 50 screen
};

TEST_F(OverlayPictureShow, ThePulseBrightnessFollowsTheBassAndANegativeLevelDrawsBlack) {
  Beats(51);
  const LevelCase cases[] = {
      {-2.5f, 0.0f, 50},                        // black: adds nothing
      {0.0f, 0.0f, 50},
      {100.0f, 102.0f, 50 + 200 * 102 / 255},
      {300.0f, 255.0f, 250},                    // kept within 255
  };
  for (const LevelCase& c : cases) {
    ClearScreen(0xFF323232);
    Step(c.bass);
    EXPECT_FLOAT_EQ(show_.pulse.level, c.level) << "bass " << c.bass;
    ExpectPixel(kPulseX, kPulseY, Rgb{c.grey, c.grey, c.grey}, 3, "bass " + std::to_string(c.bass));
  }
}

TEST_F(OverlayPictureShow, AMissingPictureIsDrawnWithNoTexture) {
  PictureSlide slide;
  slide.Place(0.0f, 0.0f, 64.0f, 64.0f);
  slide.Load(*device_);
  const char* const missing[] = {"!textures\\none.jpg"};
  slide.LoadPictures(*device_, missing);
  EXPECT_EQ(slide.pictureCount, 1u);
  EXPECT_EQ(slide.pictures[0], nullptr);
  slide.level = 100.0f;
  ClearScreen(0xFF000000);
  device_->BeginScene();
  slide.Draw(*device_);
  device_->EndScene();
  ExpectPixel(32, 32, Rgb{100, 100, 100}, 1, "untextured quad at its grey level");
}

}  // namespace
