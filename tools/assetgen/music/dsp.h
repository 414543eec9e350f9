#pragma once
// Signal helpers for the sample synthesizers: a biquad filter and the conversion of
// a rendered signal to 16-bit sample frames.

#include <cstdint>
#include <vector>

namespace assetgen::music {

constexpr double kPi = 3.14159265358979323846;

// Second-order filter section (RBJ cookbook forms).
class Biquad {
 public:
  static Biquad LowPass(double rate, double hz, double q);
  static Biquad HighPass(double rate, double hz, double q);
  static Biquad BandPass(double rate, double hz, double q);
  double Process(double x);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Scales the signal so that its largest magnitude becomes `peak` (0..1) of full
// scale and rounds it to 16-bit frames. A silent signal stays silent.
std::vector<int16_t> ToFrames(const std::vector<double>& signal, double peak);

}  // namespace assetgen::music
