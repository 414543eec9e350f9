/*
 * Turns a stereo window into magnitudes one channel at a time: each pass windows the samples,
 * transforms them and fills every second output float. Both passes reuse the same scratch arrays,
 * so an analyser can serve only one call at a time.
 */
#include "platform/bass/spectrum.h"

#include <kiss_fftr.h>

#include <array>
#include <cmath>
#include <new>

namespace bass {

struct SpectrumAnalyser::Fft {
  Fft() : cfg(kiss_fftr_alloc(kWindowFrames, 0, nullptr, nullptr)) {
    if (cfg == nullptr) throw std::bad_alloc();
    // Periodic Hann window: its sum is exactly N / 2, so a bin-centred sine of
    // amplitude A gives |X_k| = A × N / 4 and the scaled magnitude A / 2.
    const double pi = 3.14159265358979323846;
    for (int n = 0; n < kWindowFrames; ++n) {
      hann[n] = static_cast<float>(0.5 * (1.0 - std::cos(2.0 * pi * n / kWindowFrames)));
    }
  }
  ~Fft() { kiss_fftr_free(cfg); }
  Fft(const Fft&) = delete;
  Fft& operator=(const Fft&) = delete;

  void AnalyseChannel(const float* stereo, int channel, float* out) {
    for (int n = 0; n < kWindowFrames; ++n) windowed[n] = stereo[2 * n + channel] * hann[n];
    kiss_fftr(cfg, windowed.data(), bins.data());
    const float scale = 2.0f / kWindowFrames;
    for (int k = 0; k < kBins; ++k) {
      // A bin-centred sine of amplitude 1 has |X_k| = 256, and 256 × 2 / 1024 gives 0.5.
      out[2 * k + channel] = std::sqrt(bins[k].r * bins[k].r + bins[k].i * bins[k].i) * scale;
    }
  }

  kiss_fftr_cfg cfg;
  std::array<float, kWindowFrames> hann{};
  std::array<float, kWindowFrames> windowed{};
  // The real FFT writes N / 2 + 1 = 513 bins, so the extra element is needed although only 0..511
  // are reported.
  std::array<kiss_fft_cpx, kBins + 1> bins{};
};

SpectrumAnalyser::SpectrumAnalyser() : fft_(std::make_unique<Fft>()) {}

SpectrumAnalyser::~SpectrumAnalyser() = default;

void SpectrumAnalyser::Analyse(const float* stereo, float* out) {
  fft_->AnalyseChannel(stereo, 0, out);
  fft_->AnalyseChannel(stereo, 1, out);
}

}  // namespace bass
