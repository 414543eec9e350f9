/*
 * Implements the biquad filter and the conversion to 16-bit frames. Each factory derives raw
 * coefficients through Prepare, and the constructor normalises them for Process, which carries the
 * filter's history from call to call.
 */
#include "tools/assetgen/music/dsp.h"

#include <algorithm>
#include <cmath>

namespace assetgen::music {
namespace {

struct Coefficients {
  double cosW;
  double alpha;
};

// Needs hz between 0 and half the rate, and q above zero. A larger q gives a smaller alpha and so
// a narrower resonance.
Coefficients Prepare(double rate, double hz, double q) {
  const double w = 2.0 * kPi * hz / rate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

// Dividing by a0 once here saves a division on each sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double rate, double hz, double q) {
  const auto [c, alpha] = Prepare(rate, hz, q);
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double rate, double hz, double q) {
  const auto [c, alpha] = Prepare(rate, hz, q);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double rate, double hz, double q) {
  const auto [c, alpha] = Prepare(rate, hz, q);
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Call it once per sample, in order. The older history value is overwritten first, or it would
// receive the new sample.
double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

std::vector<int16_t> ToFrames(const std::vector<double>& signal, double peak) {
  double largest = 0.0;
  for (double v : signal) largest = std::max(largest, std::fabs(v));
  // A peak of 0.95 puts the largest sample at 31129; silence takes a scale of 0 and avoids
  // dividing by zero.
  const double scale = largest > 0.0 ? peak * 32767.0 / largest : 0.0;
  std::vector<int16_t> frames(signal.size());
  std::transform(signal.begin(), signal.end(), frames.begin(), [scale](double v) {
    return static_cast<int16_t>(std::lround(std::clamp(v * scale, -32767.0, 32767.0)));
  });
  return frames;
}

}  // namespace assetgen::music
