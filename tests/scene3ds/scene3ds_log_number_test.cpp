// The log's fast number text is printf's "%f" text, digit for digit.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include "scene3ds/log_number.h"

namespace {

TEST(LogNumber, SameTextAsPrintf) {
  const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, 0.0000005, 0.0000015, 0.0000025, -0.0000005, 1.0 / 3.0,
                           123456.789, -98765.4321, 3600.0, 0.1f, 1e-7, 1e20, FLT_MAX, -FLT_MAX, DBL_MAX,
                           FLT_MIN, 2.5e-6, 999999.9999995, std::nextafter(0.5, 1.0) * 1e-6,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (double value : values) {
    char expected[400];
    std::snprintf(expected, sizeof expected, "%f", value);
    EXPECT_STREQ(FixedSix(value).c_str(), expected) << "value " << value;
  }
  // Every float a key can hold in a range, with the rounding of the sixth decimal.
  for (float f = -2.0f; f <= 2.0f; f += 0.0009765625f * 0.37f) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%f", static_cast<double>(f));
    ASSERT_STREQ(FixedSix(f).c_str(), expected) << "float " << f;
  }
}

}  // namespace
