/*
 * Runs four picture groups from two sources: rises of the bass level decide which group is active,
 * and one shared stopwatch decides when a portrait or greeting gives way to the next. Load fills
 * the slides and Reset sets the thresholds, which are zero until then. Each Step first draws the
 * active groups and then counts the beat, so a group switched on by a beat is first drawn at the
 * following step.
 */
#include "overlay/picture_show.h"

#include <algorithm>

#include "overlay/info_window_layout.h"
#include "overlay/picture_show_files.h"

namespace {

constexpr float kPulseLevelPerBass = 1.02f;

void PlaceOnScreen(PictureSlide& slide, const overlay::DesignRect& place, const OverlayScreen& screen) {
  slide.Place(place.x * screen.sx, place.y * screen.sy, place.width * screen.sx, place.height * screen.sy);
}

}  // namespace

void PictureShow::Load(const OverlayScreen& screen) {
  IDirect3DDevice8& device = *screen.device;

  // The place must be set before the slide's Load, which builds the quad from it.
  PlaceOnScreen(authors, overlay::kAuthorsPlace, screen);
  authors.Load(device);
  authors.LoadPictures(device, overlay::kAuthorPictureFiles);
  authors.lastIndex = overlay::kAuthorPictureFiles.size() - 1;

  PlaceOnScreen(greetings, overlay::kGreetingsPlace, screen);
  greetings.Load(device);
  const char* const titleFile[] = {overlay::kGreetingsTitleFile};
  greetings.LoadPictures(device, titleFile);
  greetings.LoadPictures(device, overlay::kGreetingPictureFiles);
  // No minus one here: the title takes slot 0, so the 24 greetings occupy slots 1 to 24.
  greetings.lastIndex = overlay::kGreetingPictureFiles.size();

  // Shares the texture pointer already held by the greetings, so their pictures must be loaded
  // first.
  title.AddPicture(greetings.pictures[0]);
  title.currentIndex = 0;
  PlaceOnScreen(title, overlay::kTitlePlace, screen);
  title.Load(device);

  PlaceOnScreen(pulse, overlay::kPulsePlace, screen);
  pulse.Load(device);
  pulse.LoadPictures(device, overlay::kPulsePictureFiles);
  pulse.lastIndex = overlay::kPulsePictureFiles.size() - 1;

  stopwatch.Start();
}

void PictureShow::Reset() {
  authorsActive = greetingsActive = pulseActive = 0;
  authorsCount = greetingsCount = pulseCount = 0;
  authorsThreshold = kAuthorsThreshold;
  greetingsThreshold = kGreetingsThreshold;
  pulseThreshold = kPulseThreshold;
  pulsePicture = 0;
  previousBassLevel = 0.0f;
  // At −1 the group draws nothing until the first advance brings it to picture 0.
  authors.currentIndex = -1;
  stopwatch.Start();
  greetings.currentIndex = -1;
}

void PictureShow::Step(IDirect3DDevice8& device, float bassLevel) {
  if (authorsActive != 0) StepAuthors(device);
  if (greetingsActive != 0) StepGreetings(device);
  if (pulseActive != 0) StepPulse(device, bassLevel);
  if (previousBassLevel - bassLevel < 0.0f) CountBeat();
  previousBassLevel = bassLevel;
}

void PictureShow::StepAuthors(IDirect3DDevice8& device) {
  authors.Draw(device);
  if (stopwatch.elapsedTicks > kAuthorTicks) {
    authors.currentIndex += 1;
    // The cast keeps the comparison signed; against an unsigned index, −1 would count as a huge
    // number.
    if (authors.currentIndex > static_cast<int32_t>(authors.lastIndex)) {
      authors.currentIndex = -1;
      authorsActive = 0;
      authorsCount = 0;
    }
    stopwatch.Start();
  }
  stopwatch.Update();
}

void PictureShow::StepGreetings(IDirect3DDevice8& device) {
  greetings.Draw(device);
  title.currentIndex = 0;
  title.Draw(device);
  if (stopwatch.elapsedTicks > kGreetingTicks) {
    greetings.currentIndex += 1;
    if (greetings.currentIndex > static_cast<int32_t>(greetings.lastIndex)) {
      greetingsActive = 0;
      greetings.currentIndex = -1;
      greetingsCount = 0;
    }
    stopwatch.Start();
  }
  stopwatch.Update();
}

void PictureShow::StepPulse(IDirect3DDevice8& device, float bassLevel) {
  pulse.level = std::clamp(bassLevel * kPulseLevelPerBass, 0.0f, 255.0f);
  pulse.currentIndex = static_cast<int32_t>(pulsePicture);
  // The counter may have run one past the end: with five pictures, 5 exceeds the last index 4 and
  // wraps to 0.
  if (pulsePicture > pulse.lastIndex) {
    pulsePicture = 0;
    pulse.currentIndex = 0;
  }
  pulse.Draw(device);
}

// Authors and greetings exclude each other, which lets them share the stopwatch. On a beat where
// both counts exceed their thresholds, the greetings win because they are tested second. The
// authors' count stays high meanwhile, so the first beat after the greetings finish switches the
// authors back on at the picture they had reached.
void PictureShow::CountBeat() {
  authorsCount += 1;
  if (authorsCount > authorsThreshold) {
    authorsActive = 1;
    greetingsActive = 0;
  }
  greetingsCount += 1;
  if (greetingsCount > greetingsThreshold) {
    greetingsActive = 1;
    authorsActive = 0;
  }
  pulseCount += 1;
  if (pulseCount > pulseThreshold) {
    pulseActive = 1;
    // Only the pulse count restarts here, so its picture changes every 51 beats while the group
    // stays active until Reset.
    pulseCount = 0;
    pulsePicture += 1;
  }
}
