// Modules played through the library on the offline host: the render is
// libopenmpt's, a module plays once, stop and free silence it at once, the
// spectrum is of the newest rendered frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bass/bass_control.h"
#include "platform/bass/music_prefetch.h"
#include "platform/bass/spectrum.h"
#include "tests/bass/bass_test_support.h"
#include "tests/bass/reference_render.h"
#include "tests/bass/xm_fixture.h"

namespace {

using bass_test::AllZero;
using bass_test::Frames;
using bass_test::BassOffline;
using bass_test::ReferenceRender;

// Multiplies before dividing and rounds down: 17 ms gives 749 frames. Widening to size_t first
// matters for long songs, as with 32 bits the product would overflow beyond about 97 seconds.
constexpr size_t FramesOf(uint32_t ms) { return static_cast<size_t>(ms) * 44100 / 1000; }

class BassPlayback : public BassOffline {
 protected:
  // The base set-up comes first because OpenOutput needs a current host. A skip here keeps the
  // test body from running, so the tests can rely on song_ and an open output.
  void SetUp() override {
    BassOffline::SetUp();
    song_ = bass_test::TestdataModule("songs/milky.xm");
    if (song_.empty()) GTEST_SKIP() << "test data absent: xm/songs/milky.xm";
    OpenOutput();
  }
  HMUSIC LoadSong() { return BASS_MusicLoad(FALSE, song_.c_str(), 0, 0, BASS_MUSIC_CALCLEN); }

  std::string song_;
};

TEST_F(BassPlayback, OfflineRenderEqualsLibopenmptRender) {
  const HMUSIC music = LoadSong();
  ASSERT_NE(music, 0u);
  ASSERT_TRUE(BASS_MusicPlay(music));
  // Frame-like steps of uneven length, as the show advances the clock.
  const uint32_t steps[] = {16, 17, 1, 33, 250, 16, 667};
  uint32_t total = 0;
  for (int round = 0; round < 4; ++round) {
    for (uint32_t step : steps) {
      host_.Advance(step);
      total += step;
    }
  }
  // Proves that the host carries fractions of a frame from step to step. Rounding each step down
  // by itself would yield 44097 frames a round, three too few.
  ASSERT_EQ(RenderedFrames(), FramesOf(total));
  const std::vector<float> reference = ReferenceRender(song_, RenderedFrames());
  // Without this check, two silent renders would pass as equal.
  EXPECT_FALSE(AllZero(reference));
  EXPECT_EQ(host_.RenderedAudio(), reference);
}

TEST_F(BassPlayback, StopSilencesAtOnceAndPlayResumesWhereItStopped) {
  const HMUSIC music = LoadSong();
  ASSERT_TRUE(BASS_MusicPlay(music));
  host_.Advance(1500);
  ASSERT_TRUE(BASS_ChannelStop(music));
  EXPECT_FALSE(bass::MusicIsPlaying(music));
  host_.Advance(500);
  ASSERT_TRUE(BASS_MusicPlay(music));
  host_.Advance(1000);

  // The output's timeline is 1500 ms of sound, 500 ms of silence and 1000 ms of sound. The last
  // part must match the reference from 1500 ms on, which shows that the song stood still while it
  // was stopped.
  const std::vector<float>& audio = host_.RenderedAudio();
  const std::vector<float> reference = ReferenceRender(song_, FramesOf(2500));
  EXPECT_EQ(Frames(audio, 0, FramesOf(1500)), Frames(reference, 0, FramesOf(1500)));
  EXPECT_TRUE(AllZero(Frames(audio, FramesOf(1500), FramesOf(500))));
  EXPECT_EQ(Frames(audio, FramesOf(2000), FramesOf(1000)), Frames(reference, FramesOf(1500), FramesOf(1000)));
}

TEST_F(BassPlayback, FreeSilencesAtOnceAndEndsTheHandle) {
  const HMUSIC music = LoadSong();
  ASSERT_TRUE(BASS_MusicPlay(music));
  host_.Advance(1000);
  BASS_MusicFree(music);
  host_.Advance(500);
  // The silence is checked from the very frame at which the module was freed, so no tail may be
  // left over.
  EXPECT_TRUE(AllZero(Frames(host_.RenderedAudio(), FramesOf(1000), FramesOf(500))));
  EXPECT_EQ(bass::LoadedMusicCount(), 0);
  EXPECT_FALSE(BASS_MusicPlay(music));
  EXPECT_FALSE(BASS_ChannelStop(music));
}

TEST_F(BassPlayback, NothingIsHeardUntilPlay) {
  const HMUSIC music = LoadSong();
  host_.Advance(300);
  ASSERT_TRUE(BASS_MusicPlay(music));
  host_.Advance(300);
  EXPECT_TRUE(AllZero(Frames(host_.RenderedAudio(), 0, FramesOf(300))));
  // The song is compared from its start, so the 300 ms before play must not have moved its
  // position.
  EXPECT_EQ(Frames(host_.RenderedAudio(), FramesOf(300), FramesOf(300)), ReferenceRender(song_, FramesOf(300)));
}

TEST_F(BassPlayback, VolumeScalesTheOutputLinearly) {
  EXPECT_FALSE(BASS_SetVolume(101));  // refused; stays at 100
  const HMUSIC full = LoadSong();
  ASSERT_TRUE(BASS_MusicPlay(full));
  host_.Advance(400);
  // A copy, because it is compared after the library has been shut down and another host has
  // rendered.
  const std::vector<float> atFull = host_.RenderedAudio();
  bass::Shutdown();

  host::OfflineHost quieter;
  host::SetCurrentHost(&quieter);
  ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr));
  ASSERT_TRUE(BASS_Start());
  ASSERT_TRUE(BASS_SetVolume(50));
  ASSERT_TRUE(BASS_MusicPlay(LoadSong()));
  quieter.Advance(400);
  ASSERT_EQ(quieter.RenderedAudio().size(), atFull.size());
  // Halving a float normally only changes its exponent, so exact comparison works here where
  // another volume might need a tolerance.
  for (size_t i = 0; i < atFull.size(); ++i) ASSERT_EQ(quieter.RenderedAudio()[i], atFull[i] * 0.5f) << i;
  // Closes the output while the local host still exists. TearDown runs only after it has been
  // destroyed.
  bass::Shutdown();
}

TEST_F(BassPlayback, SpectrumIsOfTheNewestRenderedFrames) {
  const HMUSIC music = LoadSong();
  ASSERT_TRUE(BASS_MusicPlay(music));
  host_.Advance(3000);
  constexpr int kFrames = bass::SpectrumAnalyser::kWindowFrames;
  std::vector<float> fft(bass::SpectrumAnalyser::kOutputFloats, -1.0f);
  ASSERT_EQ(BASS_ChannelGetData(music, fft.data(), BASS_DATA_FFT1024S), 4096u);

  // Takes the last window of the render. The offline host has no device queue to subtract, unlike
  // the live output.
  const std::vector<float> heard = Frames(host_.RenderedAudio(), RenderedFrames() - kFrames, kFrames);
  std::vector<float> expected(fft.size());
  bass::SpectrumAnalyser().Analyse(heard.data(), expected.data());
  EXPECT_EQ(fft, expected);
  // Guards against a comparison of two silent spectra.
  EXPECT_GT(*std::max_element(fft.begin(), fft.end()), 0.001f);
}

TEST_F(BassPlayback, SpectrumFallsToZeroOnceTheStoppedSoundHasPassed) {
  const HMUSIC music = LoadSong();
  ASSERT_TRUE(BASS_MusicPlay(music));
  host_.Advance(2000);
  // Stopping does not clear the spectrum at once: it is taken from rendered frames, so the sound
  // has to leave the window first.
  ASSERT_TRUE(BASS_ChannelStop(music));
  std::vector<float> fft(bass::SpectrumAnalyser::kOutputFloats, -1.0f);
  host_.Advance(10);  // 441 frames: part of the window is still sound
  BASS_ChannelGetData(music, fft.data(), BASS_DATA_FFT1024S);
  EXPECT_GT(*std::max_element(fft.begin(), fft.end()), 0.0f);
  host_.Advance(30);  // more than 1024 frames of silence
  BASS_ChannelGetData(music, fft.data(), BASS_DATA_FFT1024S);
  EXPECT_TRUE(AllZero(fft));
}

TEST_F(BassPlayback, LoadsByProgramNameFromOffsetAndFromMemory) {
  // The program names files with backslashes; a module may sit inside a larger file.
  const std::filesystem::path dir = std::filesystem::path(SCN_BINARY_DIR) / "bass_playback_load" /
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::create_directories(dir / "muza");
  std::ifstream in(song_, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(bass_fixture::WriteFile((dir / "muza" / "01.xm").string(), bytes));
  // The module is placed at byte 100 with 50 foreign bytes after it, so the load must respect both
  // the offset and the length.
  std::vector<std::uint8_t> padded(100 + bytes.size() + 50, 0xEE);
  std::copy(bytes.begin(), bytes.end(), padded.begin() + 100);
  ASSERT_TRUE(bass_fixture::WriteFile((dir / "padded.bin").string(), padded));

  // The folder on disk is "muza", so this name tests ignoring case as well as turning backslashes
  // into separators.
  const std::string byName = dir.string() + "\\MUZA\\01.xm";
  const std::string padded_path = (dir / "padded.bin").string();
  // All three are loaded before the first one plays, so they exist side by side and each must keep
  // its own song position.
  const HMUSIC musics[] = {
      BASS_MusicLoad(FALSE, byName.c_str(), 0, 0, BASS_MUSIC_CALCLEN),
      BASS_MusicLoad(FALSE, padded_path.c_str(), 100, static_cast<DWORD>(bytes.size()), BASS_MUSIC_CALCLEN),
      BASS_MusicLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), BASS_MUSIC_CALCLEN),
  };
  const std::vector<float> reference = ReferenceRender(song_, FramesOf(200));
  for (const HMUSIC music : musics) {
    ASSERT_NE(music, 0u);
    // The host's render keeps growing, so each module is compared from the frame at which it
    // began.
    const size_t first = RenderedFrames();
    ASSERT_TRUE(BASS_MusicPlay(music));
    host_.Advance(200);
    BASS_MusicFree(music);
    EXPECT_EQ(Frames(host_.RenderedAudio(), first, FramesOf(200)), reference) << bass::MusicName(music);
  }
}

TEST_F(BassPlayback, PrefetchedModulePlaysAsOneLoadedInLine) {
  bass::PrefetchMusicFile(song_.c_str());
  bass::PrefetchMusicFile(song_.c_str());  // parsed once
  const std::vector<float> reference = ReferenceRender(song_, FramesOf(300));
  // The first load takes the parsed module, the second reads the file itself.
  for (int load = 0; load < 2; ++load) {
    const HMUSIC music = LoadSong();
    ASSERT_NE(music, 0u) << load;
    // A prefetched module must carry the same name as one read at load time.
    EXPECT_EQ(bass::MusicName(music), song_);
    const size_t first = RenderedFrames();
    ASSERT_TRUE(BASS_MusicPlay(music));
    host_.Advance(300);
    BASS_MusicFree(music);
    EXPECT_EQ(Frames(host_.RenderedAudio(), first, FramesOf(300)), reference) << load;
  }
  EXPECT_EQ(bass::LoadedMusicCount(), 0);
}

TEST_F(BassPlayback, PrefetchNeedsAnOpenOutputAndAnUnusedOneGoesWithIt) {
  // SetUp has already opened the output, so it is closed first to try a prefetch without one.
  bass::Shutdown();
  bass::PrefetchMusicFile(song_.c_str());  // no output: nothing
  OpenOutput();
  EXPECT_EQ(bass::LoadedMusicCount(), 0);
  // Parsed and never loaded: the closing output waits for it and releases it (the
  // sanitizer build's leak checker would report it otherwise).
  bass::PrefetchMusicFile(song_.c_str());
  bass::Shutdown();
  OpenOutput();
  // After an output has closed over an unused prefetch, a new one must still load the same file.
  EXPECT_NE(LoadSong(), 0u);
}

TEST_F(BassPlayback, TwoHundredLoadPlayFreeCyclesReleaseEverything) {
  // Leaks would be reported by the sanitizer build's leak checker at exit.
  for (int cycle = 0; cycle < 200; ++cycle) {
    const HMUSIC music = LoadSong();
    ASSERT_NE(music, 0u) << cycle;
    ASSERT_TRUE(BASS_MusicPlay(music));
    // 5 ms is about 220 frames, enough for each cycle to decode some sound before the module is
    // released.
    host_.Advance(5);
    BASS_ChannelStop(music);
    BASS_MusicFree(music);
  }
  EXPECT_EQ(bass::LoadedMusicCount(), 0);
}

// A real module with a restart position: played once, it must not go round again.
TEST_F(BassOffline, ModulePlaysOnceAndThenFallsSilent) {
  const std::string song = bass_test::TestdataModule("songs/sv_ttt.xm");
  if (song.empty()) GTEST_SKIP() << "test data absent: xm/songs/sv_ttt.xm";
  OpenOutput();
  const double seconds = bass_test::ReferenceSeconds(song);
  ASSERT_GT(seconds, 60.0);
  const HMUSIC music = BASS_MusicLoad(FALSE, song.c_str(), 0, 0, BASS_MUSIC_CALCLEN);
  ASSERT_TRUE(BASS_MusicPlay(music));
  const auto endMs = static_cast<uint32_t>(seconds * 1000.0);
  // Whole seconds until at least three have passed after the end: for an end at 61500 ms the loop
  // makes 65 steps and stops at 65000.
  for (uint32_t ms = 0; ms < endMs + 3000; ms += 1000) host_.Advance(1000);

  const std::vector<float>& audio = host_.RenderedAudio();
  // Sound shortly before the expected end shows that the song did not stop early.
  EXPECT_FALSE(AllZero(Frames(audio, FramesOf(endMs - 2000), FramesOf(1000))));
  // libopenmpt fades the last notes out over a short while after the song's end.
  EXPECT_TRUE(AllZero(Frames(audio, FramesOf(endMs + 500), RenderedFrames())));
  EXPECT_FALSE(bass::MusicIsPlaying(music));
  std::vector<float> fft(bass::SpectrumAnalyser::kOutputFloats, -1.0f);
  // A finished module keeps its handle, so the read succeeds and gives zeros rather than the
  // failure value.
  EXPECT_EQ(BASS_ChannelGetData(music, fft.data(), BASS_DATA_FFT1024S), 4096u);
  EXPECT_TRUE(AllZero(fft));
}

TEST_F(BassOffline, PlayAfterTheEndStartsFromTheBeginning) {
  bass_fixture::XmOptions options;
  options.rows = 2;
  ASSERT_LT(bass_fixture::XmSeconds(options), 0.3);  // plus a short fade-out at the end
  const std::vector<std::uint8_t> bytes = bass_fixture::BuildXm(options);
  OpenOutput();
  const HMUSIC music = BASS_MusicLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), 0);
  ASSERT_NE(music, 0u);
  ASSERT_TRUE(BASS_MusicPlay(music));
  // The module and its fade-out fit well inside 600 ms, so it has ended by itself, without a stop,
  // before it is played again.
  host_.Advance(600);
  EXPECT_FALSE(bass::MusicIsPlaying(music));
  ASSERT_TRUE(BASS_MusicPlay(music));
  host_.Advance(600);
  const std::vector<float>& audio = host_.RenderedAudio();
  EXPECT_FALSE(AllZero(Frames(audio, 0, FramesOf(200))));
  EXPECT_TRUE(AllZero(Frames(audio, FramesOf(500), FramesOf(100))));
  // Compares the full 600 ms, fade-out and silence included, so nothing of the first pass may
  // carry over into the second.
  EXPECT_EQ(Frames(audio, FramesOf(600), FramesOf(600)), Frames(audio, 0, FramesOf(600)));
}

}  // namespace
