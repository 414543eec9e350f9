// How much sound the web host renders per frame: a fixed lead ahead of the worklet on
// the real clock, and on a virtual clock exactly what the offline host renders for the
// same steps, so a capture's sound in the page is the native capture's sample for sample.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/offline_host.h"
#include "platform/host/web_audio_feed.h"

namespace {

TEST(WebAudioFeed, TheRealClockKeepsTheLeadAheadOfWhatWasPlayed) {
  host::AudioFeed feed(44100);
  constexpr int kLead = 8820;
  EXPECT_EQ(feed.FramesAhead(0, kLead), kLead);  // the first frame fills the lead
  feed.Wrote(kLead);
  EXPECT_EQ(feed.Queued(0), kLead);
  EXPECT_EQ(feed.FramesAhead(0, kLead), 0);  // nothing played yet (a suspended context): nothing more
  EXPECT_EQ(feed.FramesAhead(735, kLead), 735);
  feed.Wrote(735);
  EXPECT_EQ(feed.Queued(735), kLead);
  EXPECT_EQ(feed.Queued(feed.Written() + 128), 0);  // a report ahead of the count never goes negative
  EXPECT_EQ(feed.FramesAhead(100, -5), 0);
}

// Counts the frames it is asked for.
class CountingSource final : public host::AudioSource {
 public:
  void Render(float* /*interleavedStereo*/, int frames) override { calls.push_back(frames); }
  std::vector<int> calls;
};

TEST(WebAudioFeed, AVirtualClockRendersWhatTheOfflineHostRendersForTheSameSteps) {
  // The capture tool's 60 frames per second round to 17, 17 and 16 ms; uneven steps too.
  const std::vector<uint32_t> steps = {17, 17, 16, 17, 17, 16, 1, 0, 33, 250, 3, 7, 1000, 16};
  for (const int rate : {44100, 48000, 22050}) {
    host::OfflineHost offline;
    CountingSource source;
    ASSERT_TRUE(offline.OpenAudio(rate, &source));
    offline.ResumeAudio();
    offline.KeepRenderedAudio(false);
    host::AudioFeed feed(rate);
    std::vector<int> fed;
    for (const uint32_t ms : steps) {
      offline.Advance(ms);
      const int frames = feed.FramesDueAfter(ms);
      feed.Wrote(frames);
      if (frames > 0) fed.push_back(frames);
    }
    EXPECT_EQ(fed, source.calls) << rate << " Hz";
  }
}

TEST(WebAudioFeed, TheRealClocksPiecesAreTheCaptureToolsSixtieths) {
  // The capture tool at 60 frames per second advances the offline host by these.
  host::OfflineHost offline;
  CountingSource source;
  ASSERT_TRUE(offline.OpenAudio(44100, &source));
  offline.ResumeAudio();
  offline.KeepRenderedAudio(false);
  host::AudioFeed feed(44100);
  std::vector<int> pieces;
  for (uint64_t frame = 0; frame < 240; ++frame) {
    offline.Advance(static_cast<uint32_t>(((frame + 1) * 1000 + 30) / 60 - (frame * 1000 + 30) / 60));
    pieces.push_back(feed.NextSixtieth());
    feed.Wrote(pieces.back());
  }
  EXPECT_EQ(pieces, source.calls);
  EXPECT_EQ(feed.Written(), 4u * 44100u);  // four seconds, nothing lost to rounding
}

}  // namespace
