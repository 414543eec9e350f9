// The picture show inside the info window: the author portraits, the greetings with
// their title, and a picture whose brightness pulses with the bass, moved on by beats
// of the music. A beat is a render at which the bass level rose since the one before;
// the show advances only while the info window renders, that is while it is on
// screen.
#pragma once

#include <cstdint>

#include "core/clock.h"
#include "overlay/overlay_screen.h"
#include "overlay/picture_slide.h"

class PictureShow {
 public:
  // Beats after which a group becomes active (a count above the threshold).
  static constexpr uint32_t kAuthorsThreshold = 350;
  static constexpr uint32_t kGreetingsThreshold = 500;
  static constexpr uint32_t kPulseThreshold = 50;
  // Ticks each portrait and each greeting stays at least.
  static constexpr float kAuthorTicks = 35.0f;
  static constexpr float kGreetingTicks = 20.0f;

  // Places the four groups for the screen's design scale, loads their pictures and
  // restarts the show stopwatch.
  void Load(const OverlayScreen& screen);
  // Counters and flags to their start, thresholds set, the authors and greetings
  // switched off; restarts the show stopwatch.
  void Reset();
  // One step at a render of the info window, into its content texture (the current
  // render target), with the bass level that render computed.
  void Step(IDirect3DDevice8& device, float bassLevel);

  PictureSlide authors;    // 5 portraits, upper place
  PictureSlide greetings;  // the title, then 24 greetings, lower place
  PictureSlide title;      // the greetings' first picture, upper place
  PictureSlide pulse;      // 5 pictures, brightness from the bass

  int32_t authorsActive = 0;
  int32_t greetingsActive = 0;
  int32_t pulseActive = 0;
  uint32_t authorsCount = 0;  // beats counted towards each group
  uint32_t greetingsCount = 0;
  uint32_t pulseCount = 0;
  uint32_t authorsThreshold = 0;
  uint32_t greetingsThreshold = 0;
  uint32_t pulseThreshold = 0;
  uint32_t pulsePicture = 0;         // picture the pulse group shows next
  float previousBassLevel = 0.0f;    // bass level of the previous step
  Stopwatch stopwatch;               // time of the current portrait or greeting

 private:
  void StepAuthors(IDirect3DDevice8& device);
  void StepGreetings(IDirect3DDevice8& device);
  void StepPulse(IDirect3DDevice8& device, float bassLevel);
  void CountBeat();
};
