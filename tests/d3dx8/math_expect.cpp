/*
 * Compares scalars, vectors, quaternions and matrices with expected values within a tolerance and
 * reports the outcome as a gtest assertion result. Each Near overload flattens its arguments into
 * plain float arrays and passes them to CompareAll, which checks them in order with Close. The
 * first mismatch ends the check, and its message names that component and prints both arrays
 * whole.
 */
#include "tests/d3dx8/math_expect.h"

#include <algorithm>
#include <cmath>

namespace d3dx_test {
namespace {

bool Close(float actual, float expected) {
  // The allowance grows with the expected value but never falls below 1e-5: expecting 84 allows
  // about 0.00084, expecting 0 allows 0.00001. A NaN on either side makes the comparison false, so
  // it counts as a mismatch.
  return std::fabs(actual - expected) <= kTolerance * std::max(1.0f, std::fabs(expected));
}

template <unsigned N>
::testing::AssertionResult CompareAll(const float (&actual)[N], const float (&expected)[N]) {
  for (unsigned i = 0; i < N; ++i) {
    if (!Close(actual[i], expected[i])) {
      auto failure = ::testing::AssertionFailure() << "component " << i << ": got " << actual[i]
                                                   << ", expected " << expected[i] << "\n  got:     ";
      for (float f : actual) failure << f << ' ';
      failure << "\n  expected: ";
      for (float f : expected) failure << f << ' ';
      return failure;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult Near(float actual, float expected) {
  const float a[1] = {actual};
  const float e[1] = {expected};
  return CompareAll(a, e);
}

::testing::AssertionResult Near(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected) {
  const float a[3] = {actual.x, actual.y, actual.z};
  const float e[3] = {expected.x, expected.y, expected.z};
  return CompareAll(a, e);
}

::testing::AssertionResult Near(const D3DXQUATERNION& actual, const D3DXQUATERNION& expected) {
  const float a[4] = {actual.x, actual.y, actual.z, actual.w};
  const float e[4] = {expected.x, expected.y, expected.z, expected.w};
  return CompareAll(a, e);
}

::testing::AssertionResult Near(const D3DXMATRIX& actual, const D3DXMATRIX& expected) {
  float a[16];
  float e[16];
  for (unsigned i = 0; i < 16; ++i) {
    // Flattened row by row, so "component 6" in a failure message means row 1, column 2.
    a[i] = actual.m[i / 4][i % 4];
    e[i] = expected.m[i / 4][i % 4];
  }
  return CompareAll(a, e);
}

}  // namespace d3dx_test
