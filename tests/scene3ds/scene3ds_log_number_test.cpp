// The log's fast number text is printf's "%f" text, digit for digit, and a key line put
// together from it is the bytes printf wrote for it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "scene3ds/log_number.h"

namespace {

std::string Printf(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

// Lines put together in a batch that goes nowhere: a line's text is its view.
std::FILE* NullLog() {
  static std::FILE* const log = std::fopen("/dev/null", "w");
  return log;
}

std::string LineText(float value) {
  LogBatch batch(NullLog());
  return std::string(LogLine(batch).Fixed(value).View());
}

float FromBits(uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(LogNumber, SameTextAsPrintf) {
  const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, 0.0000005, 0.0000015, 0.0000025, -0.0000005, 1.0 / 3.0,
                           123456.789, -98765.4321, 3600.0, 0.1f, 1e-7, 1e20, FLT_MAX, -FLT_MAX, DBL_MAX,
                           FLT_MIN, 2.5e-6, 999999.9999995, std::nextafter(0.5, 1.0) * 1e-6,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (double value : values) {
    EXPECT_STREQ(FixedSix(value).c_str(), Printf(value).c_str()) << "value " << value;
  }
  // Every float a key can hold in a range, with the rounding of the sixth decimal.
  for (float f = -2.0f; f <= 2.0f; f += 0.0009765625f * 0.37f) {
    ASSERT_STREQ(FixedSix(f).c_str(), Printf(f).c_str()) << "float " << f;
  }
}

TEST(LogNumber, FloatTextIsPrintfsForEdgeValues) {
  const float values[] = {
      0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.1f, -0.1f, 3600.0f, 1.0f / 3.0f,
      // halves of the sixth decimal held exactly: they round to the even digit
      0.0078125f, 0.0234375f, -0.0078125f, 0.0000005f, 0.0000015f, 0.0000025f, 1.0000005f,
      // the smallest and largest of each kind
      FLT_MIN, -FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN, FLT_MAX, -FLT_MAX, FLT_EPSILON,
      // around the whole numbers the fast path takes (2^43) and where it hands over
      8388608.0f, 16777216.0f, 8796093022208.0f, 17592186044416.0f, 1.8e13f, 1e19f, -1e19f,
      999999.94f, 0.99999994f, -0.00000049f, 0.00000051f,
      std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()};
  for (float value : values) {
    EXPECT_EQ(LineText(value), Printf(static_cast<double>(value))) << "bits " << std::hex << [&] {
      uint32_t bits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      return bits;
    }();
  }
}

TEST(LogNumber, FloatTextIsPrintfsAcrossEveryExponent) {
  // A fixed pseudo-random walk over bit patterns: every exponent and sign, many mantissas.
  uint32_t state = 12345u;
  for (int i = 0; i < 300000; ++i) {
    state = state * 1664525u + 1013904223u;
    const float value = FromBits(state);
    ASSERT_EQ(LineText(value), Printf(static_cast<double>(value))) << "bits " << std::hex << state;
  }
}

TEST(LogNumber, FloatTextIsPrintfsForEveryFractionAndWholeNumberKind) {
  // k / 2^20 is exact in a float, and its millionths round to every value from 0 to
  // 999,999 as k runs: each six-decimal fraction the digit writer can be given.
  for (uint32_t k = 0; k < (1u << 20); ++k) {
    const float value = std::ldexp(static_cast<float>(k), -20);
    ASSERT_EQ(LineText(value), Printf(static_cast<double>(value))) << "k " << k;
  }
  // Whole parts of every length, around each power of ten and through the small ones.
  std::vector<float> wholes;
  for (int n = 0; n < 20000; ++n) wholes.push_back(static_cast<float>(n));
  for (int n = 20000; n < (1 << 24); n += 997) wholes.push_back(static_cast<float>(n));
  for (float power = 10.0f; power < 1e19f; power *= 10.0f) {
    for (float near : {std::nextafter(power, 0.0f), power, std::nextafter(power, 2 * power)}) {
      wholes.push_back(near);
      wholes.push_back(near + 0.75f);
    }
  }
  for (float value : wholes) {
    ASSERT_EQ(LineText(value), Printf(static_cast<double>(value))) << "value " << value;
    ASSERT_EQ(LineText(-value), Printf(static_cast<double>(-value))) << "value " << -value;
  }
}

TEST(LogNumber, KeyLinesAreThePrintfLines) {
  struct Row {
    float frame, a, b, c, d;
  };
  const Row rows[] = {{0.0f, 0.0f, -0.0f, 1.0f, -1.0f},
                      {1200.0f, 0.0078125f, -3.25e-7f, 12345.678f, FLT_MAX},
                      {-5.0f, std::numeric_limits<float>::infinity(), FLT_TRUE_MIN, 0.5f, -2.5e10f}};
  for (const Row& r : rows) {
    char expected[1024];
    std::snprintf(expected, sizeof expected, "Frame:  %f   X:  %f      Y:  %f      Z:  %f  \n ",
                  static_cast<double>(r.frame), static_cast<double>(r.a), static_cast<double>(r.b),
                  static_cast<double>(r.c));
    LogBatch batch(NullLog());
    LogLine vector(batch);
    vector.Text("Frame:  ").Fixed(r.frame).Text("   X:  ").Fixed(r.a).Text("      Y:  ").Fixed(r.b);
    vector.Text("      Z:  ").Fixed(r.c).Text("  \n ");
    EXPECT_EQ(vector.View(), expected);
    std::snprintf(expected, sizeof expected, " FRAME: %f , W: %f , X: %f  Y: %f  Z: %f \n", static_cast<double>(r.frame),
                  static_cast<double>(r.a), static_cast<double>(r.b), static_cast<double>(r.c), static_cast<double>(r.d));
    LogLine rotation(batch);
    rotation.Text(" FRAME: ").Fixed(r.frame).Text(" , W: ").Fixed(r.a).Text(" , X: ").Fixed(r.b);
    rotation.Text("  Y: ").Fixed(r.c).Text("  Z: ").Fixed(r.d).Text(" \n");
    EXPECT_EQ(rotation.View(), expected);
  }
}

TEST(LogNumber, ALineStopsAtItsCapacity) {
  // A line with too little room left for a number gets the number's first characters
  // (the text printf gives), up to its capacity of 512, and nothing after them.
  for (const size_t filled : {size_t{480}, size_t{500}, size_t{511}, size_t{512}}) {
    LogBatch batch(NullLog());
    LogLine line(batch);
    line.Text(std::string(filled, '.'));
    line.Fixed(-12345.678f).Text(" tail");
    const std::string expected = std::string(filled, '.') + Printf(-12345.678f) + " tail";
    EXPECT_EQ(line.View(), expected.substr(0, 512)) << filled;
  }
}

TEST(LogNumber, ABatchWritesItsLinesInOrderWhateverTheirSize) {
  // Lines of 10 to about 490 bytes fill the batch past its 16 KB many times over, so
  // that it hands its text on at every kind of fill: none may be lost or reordered.
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::string expected;
  {
    LogBatch batch(file);
    for (int i = 0; i < 3000; ++i) {
      LogLine line(batch);
      line.Text("key ").Fixed(static_cast<float>(i) * 0.5f).Text(std::string(static_cast<size_t>(i % 37) * 13, '-'));
      line.Text("\n");
      expected += std::string(line.View());
    }
  }
  std::rewind(file);
  std::string written;
  char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) written.append(chunk, got);
  std::fclose(file);
  EXPECT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
}

}  // namespace
