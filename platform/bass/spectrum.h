// The spectrum of a 1024-frame stereo window: one real FFT per channel (kissfft),
// Hann-windowed, magnitudes |X_k| × 2 / N, written interleaved per bin.
#pragma once

#include <memory>

namespace bass {

class SpectrumAnalyser {
 public:
  static constexpr int kWindowFrames = 1024;       // N, samples per channel
  static constexpr int kBins = kWindowFrames / 2;  // bins 0..N/2-1 are reported
  static constexpr int kOutputFloats = kBins * 2;  // left and right per bin

  SpectrumAnalyser();
  ~SpectrumAnalyser();
  SpectrumAnalyser(const SpectrumAnalyser&) = delete;
  SpectrumAnalyser& operator=(const SpectrumAnalyser&) = delete;

  // stereo: kWindowFrames interleaved frames (left, right), oldest first, in -1..1.
  // out: kOutputFloats values, left 0, right 0, left 1, right 1, ...
  void Analyse(const float* stereo, float* out);

 private:
  struct Fft;
  std::unique_ptr<Fft> fft_;
};

}  // namespace bass
