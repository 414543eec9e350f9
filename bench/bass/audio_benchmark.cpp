// The cost of the audio path: decoding and mixing one second of a 32-channel module
// with the spectrum fetched once per frame at 60 frames per second, and one
// spectrum call on its own. Goal: decoding plus analysis under 1% of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/bass_control.h"
#include "platform/bass/spectrum.h"
#include "platform/host/offline_host.h"
#include "tests/bass/xm_fixture.h"

namespace {

constexpr int kFramesPerSecond = 60;

// A 32-channel module that keeps every channel sounding for far longer than a run.
std::vector<std::uint8_t> ThirtyTwoChannelModule() {
  bass_fixture::XmOptions options;
  options.channels = 32;
  options.rows = 64;
  options.orders = 200;  // 25 minutes
  return bass_fixture::BuildXm(options);
}

// An open output on the offline host with the module playing.
class PlayingShow {
 public:
  PlayingShow() : bytes_(ThirtyTwoChannelModule()) {
    host_.KeepRenderedAudio(false);
    host::SetCurrentHost(&host_);
    BASS_Init(-1, 44100, 0, nullptr);
    BASS_Start();
    BASS_SetVolume(100);
    music_ = BASS_MusicLoad(TRUE, bytes_.data(), 0, static_cast<DWORD>(bytes_.size()), BASS_MUSIC_CALCLEN);
    BASS_MusicPlay(music_);
  }
  ~PlayingShow() {
    bass::Shutdown();
    host::SetCurrentHost(nullptr);
  }
  PlayingShow(const PlayingShow&) = delete;
  PlayingShow& operator=(const PlayingShow&) = delete;

  host::OfflineHost& host() { return host_; }
  HMUSIC music() const { return music_; }

 private:
  host::OfflineHost host_;
  std::vector<std::uint8_t> bytes_;
  HMUSIC music_ = 0;
};

void BM_DecodeAndAnalyseOneSecond32Channels(benchmark::State& state) {
  PlayingShow show;
  if (show.music() == 0) {
    state.SkipWithError("module did not load");
    return;
  }
  std::vector<float> fft(bass::SpectrumAnalyser::kOutputFloats);
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
      show.host().Advance(frame % 3 == 0 ? 16 : 17);  // 50 ms per three frames
      BASS_ChannelGetData(show.music(), fft.data(), BASS_DATA_FFT1024S);
    }
    benchmark::DoNotOptimize(fft.data());
  }
  if (!bass::MusicIsPlaying(show.music())) state.SkipWithError("module ended during the run");
  // CPU seconds per second of sound, in percent of one core: time / (iterations / 100).
  state.counters["core_percent"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeAndAnalyseOneSecond32Channels)->Unit(benchmark::kMillisecond);

void BM_ChannelGetDataFft1024s(benchmark::State& state) {
  PlayingShow show;
  show.host().Advance(500);
  std::vector<float> fft(bass::SpectrumAnalyser::kOutputFloats);
  for (auto _ : state) {
    BASS_ChannelGetData(show.music(), fft.data(), BASS_DATA_FFT1024S);
    benchmark::DoNotOptimize(fft.data());
  }
}
BENCHMARK(BM_ChannelGetDataFft1024s)->Unit(benchmark::kMicrosecond);

void BM_SpectrumAnalyse(benchmark::State& state) {
  std::vector<float> window(2 * bass::SpectrumAnalyser::kWindowFrames);
  for (size_t i = 0; i < window.size(); ++i) window[i] = static_cast<float>(std::sin(0.37 * static_cast<double>(i)));
  std::vector<float> fft(bass::SpectrumAnalyser::kOutputFloats);
  bass::SpectrumAnalyser analyser;
  for (auto _ : state) {
    analyser.Analyse(window.data(), fft.data());
    benchmark::DoNotOptimize(fft.data());
  }
}
BENCHMARK(BM_SpectrumAnalyse)->Unit(benchmark::kMicrosecond);

}  // namespace
