/*
 * Renders percussion as floating-point signals, one frame at a time. The one-shots multiply
 * oscillators or filtered noise by exponential decays over the time t, then pass through FadeTail.
 * RenderNoiseLoop has neither decay nor fade, because its end must join its start. Peak levels are
 * not evened out here; the instrument code does that when it converts a signal with ToFrames.
 */
#include "tools/assetgen/music/drum_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/music/dsp.h"
#include "tools/assetgen/music/rng.h"

namespace assetgen::music {
namespace {

// Drops the fraction: 0.4 s at 16726 Hz is 6690.4, so 6690 frames.
size_t FrameCount(double seconds, double rate) { return static_cast<size_t>(seconds * rate); }

// A short fade at the very end so that a one-shot stops on zero.
void FadeTail(std::vector<double>& signal, double rate) {
  // The minimum keeps the fade inside signals shorter than 4 ms; an empty signal gives zero steps.
  const size_t fade = std::min(signal.size(), FrameCount(0.004, rate));
  for (size_t i = 0; i < fade; ++i) {
    // Counts backwards from the end: the last frame is multiplied by 0, and the gain rises towards
    // 1 for earlier frames.
    signal[signal.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
  }
}

}  // namespace

std::vector<double> RenderKick(const KickRecipe& recipe, double rate) {
  std::vector<double> out(FrameCount(recipe.seconds, rate));
  double phase = 0.0;
  // Dividing by this maps a signal level of 1 back to 1 whatever the drive. The drive must not be
  // zero, or the division below has no valid result.
  const double normalise = std::tanh(recipe.drive);
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / rate;
    // Glides from startHz down to endHz. With the default recipe it is 160 Hz at the start and
    // about 89 Hz after 35 ms.
    const double hz = recipe.endHz + (recipe.startHz - recipe.endHz) * std::exp(-t / recipe.pitchTau);
    // The phase is summed frame by frame because the frequency changes; sin(2 * pi * hz * t) would
    // bend the pitch wrongly.
    phase += 2.0 * kPi * hz / rate;
    const double body = std::sin(phase) * std::exp(-t / recipe.decayTau);
    // Runs at 4.7 times the body's phase, so it follows the same glide, and dies away within a few
    // milliseconds.
    const double click = recipe.click * std::sin(phase * 4.7) * std::exp(-t / 0.004);
    out[n] = std::tanh(recipe.drive * (body + click)) / normalise;
  }
  FadeTail(out, rate);
  return out;
}

std::vector<double> RenderSnare(const SnareRecipe& recipe, double rate, uint32_t seed) {
  std::vector<double> out(FrameCount(recipe.seconds, rate));
  Rng rng(seed);
  Biquad band = Biquad::BandPass(rate, recipe.brightHz, 0.6);
  Biquad high = Biquad::HighPass(rate, 400.0, 0.7);
  double phase = 0.0;
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / rate;
    // The tone starts 40 percent sharp and settles within tens of milliseconds: 185 Hz begins at
    // 259 Hz.
    phase += 2.0 * kPi * recipe.toneHz * (1.0 + 0.4 * std::exp(-t / 0.01)) / rate;
    const double tone = (std::sin(phase) + 0.4 * std::sin(phase * 1.77)) * std::exp(-t / recipe.toneTau);
    // A band around brightHz carries the noise, with a little unfiltered noise for width. The
    // high-pass then thins out what lies below 400 Hz, where the tone sits.
    const double noise = high.Process(band.Process(rng.Signed()) * 2.0 + rng.Signed() * 0.3);
    out[n] = tone * 0.7 + noise * recipe.noiseLevel * std::exp(-t / recipe.noiseTau);
  }
  FadeTail(out, rate);
  return out;
}

std::vector<double> RenderClap(double rate, uint32_t seed) {
  std::vector<double> out(FrameCount(0.3, rate));
  Rng rng(seed);
  Biquad band = Biquad::BandPass(rate, 1300.0, 1.2);
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / rate;
    // Three quick bursts, then the longer tail of the room.
    double envelope = 0.0;
    // Bursts start at 0, 11 and 22 ms. Taking the maximum instead of the sum keeps the envelope at
    // or below 1 where they overlap.
    for (int burst = 0; burst < 3; ++burst) {
      const double since = t - burst * 0.011;
      if (since >= 0.0) envelope = std::max(envelope, std::exp(-since / 0.004));
    }
    // The tail begins with the third burst at 0.8 and overtakes it after about 1 ms, because it
    // decays far more slowly.
    if (t >= 0.022) envelope = std::max(envelope, 0.8 * std::exp(-(t - 0.022) / 0.07));
    out[n] = band.Process(rng.Signed()) * envelope;
  }
  FadeTail(out, rate);
  return out;
}

std::vector<double> RenderHat(const HatRecipe& recipe, double rate, uint32_t seed) {
  // Six detuned square waves, as in classic analogue hats, mixed with noise.
  static constexpr double kSquareHz[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  std::vector<double> out(FrameCount(recipe.seconds, rate));
  Rng rng(seed);
  Biquad band = Biquad::BandPass(rate, 9000.0, 0.9);
  Biquad high = Biquad::HighPass(rate, 6500.0, 0.7);
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / rate;
    double metal = 0.0;
    // The factor of 2 makes each square wave complete two cycles per 1/hz, so the entry 205.3
    // sounds at 410.6 Hz.
    for (double hz : kSquareHz) metal += std::fmod(t * hz * 2.0, 1.0) < 0.5 ? 1.0 : -1.0;
    // The divisor 6.0 is the number of table entries and keeps the cluster within -1 to 1; change
    // the two together.
    const double source = recipe.metallic * metal / 6.0 + (1.0 - recipe.metallic) * rng.Signed();
    out[n] = high.Process(band.Process(source)) * std::exp(-t / recipe.decayTau);
  }
  FadeTail(out, rate);
  return out;
}

std::vector<double> RenderNoiseLoop(int frames, double rate, uint32_t seed) {
  Rng rng(seed);
  Biquad high = Biquad::HighPass(rate, 3000.0, 0.7);
  // Run the filter over the noise twice and keep the second pass: the loop's end
  // then flows into its start without a filter transient.
  std::vector<double> noise(static_cast<size_t>(frames));
  // The noise is drawn once and stored, since both passes must filter the same values for the loop
  // to close.
  for (double& v : noise) v = rng.Signed();
  std::vector<double> out(noise.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t n = 0; n < noise.size(); ++n) out[n] = high.Process(noise[n]);
  }
  return out;
}

}  // namespace assetgen::music
