// Tolerant comparisons of D3DX maths results against known values, and common values.
#pragma once

#include <gtest/gtest.h>

#include "platform/d3dx8/d3dx8_math.h"

namespace d3dx_test {

// Allowed difference: 1e-5, relative to the expected value once that exceeds 1.
constexpr float kTolerance = 1e-5f;

::testing::AssertionResult Near(float actual, float expected);
::testing::AssertionResult Near(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected);
::testing::AssertionResult Near(const D3DXQUATERNION& actual, const D3DXQUATERNION& expected);
::testing::AssertionResult Near(const D3DXMATRIX& actual, const D3DXMATRIX& expected);

constexpr float kSqrtHalf = 0.70710678f;
constexpr float kHalfPi = 1.5707963f;

inline const D3DXMATRIX kIdentityMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
constexpr D3DXQUATERNION kIdentityQuaternion(0, 0, 0, 1);
// Quarter turns about the axes: (sin 45°·axis, cos 45°).
constexpr D3DXQUATERNION kQuarterX(kSqrtHalf, 0, 0, kSqrtHalf);
constexpr D3DXQUATERNION kQuarterY(0, kSqrtHalf, 0, kSqrtHalf);
constexpr D3DXQUATERNION kQuarterZ(0, 0, kSqrtHalf, kSqrtHalf);

}  // namespace d3dx_test
