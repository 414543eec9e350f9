/*
 * Tests D3DX quaternion construction, products, normalisation and slerp against literal values,
 * and checks composed rotations against matrix products through MatrixOf. Components are ordered
 * x, y, z, w, with the axis scaled by the sine of half the angle and w holding the cosine.
 * D3DXQuaternionMultiply applies its first operand first, in step with the matrix product. The
 * slerp tests cover both the true arc and the linear blend that replaces it for nearly equal
 * rotations.
 */
#include <cmath>

#include "tests/d3dx8/math_expect.h"

namespace {

using d3dx_test::kHalfPi;
using d3dx_test::kQuarterX;
using d3dx_test::kQuarterY;
using d3dx_test::kQuarterZ;
using d3dx_test::kSqrtHalf;
using d3dx_test::Near;
constexpr D3DXQUATERNION kIdentity = d3dx_test::kIdentityQuaternion;

// Gives the rotation matrix of q for comparison with matrix results. Since q and -q yield the same
// matrix, checks made through it do not see the overall sign.
D3DXMATRIX MatrixOf(const D3DXQUATERNION& q) {
  D3DXMATRIX m;
  D3DXMatrixRotationQuaternion(&m, &q);
  return m;
}

TEST(D3dxMathQuaternion, Identity) {
  D3DXQUATERNION q(5, 6, 7, 8);
  EXPECT_EQ(D3DXQuaternionIdentity(&q), &q);
  EXPECT_EQ(q, kIdentity);
}

TEST(D3dxMathQuaternion, RotationAxisNormalisesTheAxis) {
  struct Case {
    const char* name;
    D3DXVECTOR3 axis;
    float angle;
    D3DXQUATERNION expected;
  };
  // The half turn has a half angle of 90°: sine 1 times the normalised axis (-1, 0, 0), and cosine
  // 0. For 120° about the diagonal each axis component is sin 60° / √3 = 0.5, and w = cos 60° =
  // 0.5.
  const Case cases[] = {
      {"unit z, quarter", {0, 0, 1}, kHalfPi, kQuarterZ},
      {"long z, quarter", {0, 0, 2}, kHalfPi, kQuarterZ},
      {"long -x, half turn", {-3, 0, 0}, 2 * kHalfPi, {-1, 0, 0, 0}},
      {"diagonal, 120 degrees", {2, 2, 2}, 2.0943951f, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"zero angle", {1, 2, 3}, 0, kIdentity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXQUATERNION q;
    EXPECT_EQ(D3DXQuaternionRotationAxis(&q, &c.axis, c.angle), &q);
    EXPECT_TRUE(Near(q, c.expected));
  }
}

TEST(D3dxMathQuaternion, YawPitchRollSingleAxes) {
  struct Case {
    const char* name;
    float yaw, pitch, roll;
    D3DXQUATERNION expected;
  };
  // With a single angle the result is just the half-angle form: yaw -0.5 gives y = sin(-0.25) =
  // -0.2474 and w = cos 0.25 = 0.9689.
  const Case cases[] = {
      {"none", 0, 0, 0, kIdentity},
      {"yaw about y", kHalfPi, 0, 0, kQuarterY},
      {"pitch about x", 0, kHalfPi, 0, kQuarterX},
      {"roll about z", 0, 0, kHalfPi, kQuarterZ},
      {"negative yaw", -0.5f, 0, 0, {0, -0.24740396f, 0, 0.96891242f}},
      // Pitch first, then yaw: y -> z -> x, x -> x -> -z.
      {"yaw and pitch", kHalfPi, kHalfPi, 0, {0.5f, 0.5f, -0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXQUATERNION q;
    EXPECT_EQ(D3DXQuaternionRotationYawPitchRoll(&q, c.yaw, c.pitch, c.roll), &q);
    EXPECT_TRUE(Near(q, c.expected));
  }
}

TEST(D3dxMathQuaternion, YawPitchRollAppliesRollThenPitchThenYaw) {
  struct Case {
    float yaw, pitch, roll;
  };
  const Case cases[] = {{0.3f, -0.7f, 1.1f}, {2.0f, 0.4f, -2.5f}, {-1.2f, 1.5f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.yaw << ' ' << c.pitch << ' ' << c.roll);
    D3DXQUATERNION q;
    D3DXQuaternionRotationYawPitchRoll(&q, c.yaw, c.pitch, c.roll);
    D3DXMATRIX rz, rx, ry;
    D3DXMatrixRotationZ(&rz, c.roll);
    D3DXMatrixRotationX(&rx, c.pitch);
    D3DXMatrixRotationY(&ry, c.yaw);
    // Read from left to right, the product applies roll, pitch and then yaw. All three angles are
    // non-zero in each case, so another order would give a different matrix.
    EXPECT_TRUE(Near(MatrixOf(q), rz * rx * ry));
  }
}

TEST(D3dxMathQuaternion, MultiplyIsFirstThenSecond) {
  struct Case {
    const char* name;
    D3DXQUATERNION q1, q2, expected;
  };
  // In "general" the vector part is 8·(1, 2, 3) + 4·(5, 6, 7) + (5, 6, 7)×(1, 2, 3) = (32, 32,
  // 56), and w = 4·8 - (5 + 12 + 21) = -6. Its inputs are not unit length, so the product must not
  // be normalised.
  const Case cases[] = {
      // Hamilton product q2·q1.
      {"x then y", kQuarterX, kQuarterY, {0.5f, 0.5f, -0.5f, 0.5f}},
      {"y then x", kQuarterY, kQuarterX, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"identity first", kIdentity, kQuarterZ, kQuarterZ},
      {"general", {1, 2, 3, 4}, {5, 6, 7, 8}, {32, 32, 56, -6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXQUATERNION out;
    EXPECT_EQ(D3DXQuaternionMultiply(&out, &c.q1, &c.q2), &out);
    EXPECT_TRUE(Near(out, c.expected));
  }
}

TEST(D3dxMathQuaternion, MultiplyMatchesMatrixProductAndAliases) {
  D3DXQUATERNION q1;
  D3DXQUATERNION q2;
  D3DXQuaternionRotationYawPitchRoll(&q1, 0.4f, -1.0f, 0.9f);
  D3DXQuaternionRotationYawPitchRoll(&q2, -2.1f, 0.3f, 0.6f);
  D3DXQUATERNION out;
  D3DXQuaternionMultiply(&out, &q1, &q2);
  EXPECT_TRUE(Near(MatrixOf(out), MatrixOf(q1) * MatrixOf(q2)));

  D3DXQUATERNION first = q1;
  D3DXQuaternionMultiply(&first, &first, &q2);
  // Compared exactly, not within a tolerance: writing over an input must not change the result at
  // all.
  EXPECT_EQ(first, out);
  D3DXQUATERNION second = q2;
  D3DXQuaternionMultiply(&second, &q1, &second);
  EXPECT_EQ(second, out);
}

TEST(D3dxMathQuaternion, NormalizeDividesByLength) {
  const D3DXQUATERNION q(1, 2, 2, 4);
  D3DXQUATERNION out;
  EXPECT_EQ(D3DXQuaternionNormalize(&out, &q), &out);
  // The length is √(1 + 4 + 4 + 16) = 5.
  EXPECT_TRUE(Near(out, {0.2f, 0.4f, 0.4f, 0.8f}));

  D3DXQUATERNION alias(0, 0, -3, 0);
  D3DXQuaternionNormalize(&alias, &alias);
  EXPECT_EQ(alias, D3DXQUATERNION(0, 0, -1, 0));

  // A zero quaternion has no direction: the library gives NaN.
  const D3DXQUATERNION zero(0, 0, 0, 0);
  D3DXQuaternionNormalize(&out, &zero);
  // NaN compares unequal even to itself, so neither EXPECT_EQ nor Near could confirm it.
  // D3DXVec3Normalize behaves differently and turns a zero vector into zero.
  EXPECT_TRUE(std::isnan(out.x) && std::isnan(out.w));
}

// One interpolation from q1 at t = 0 to q2 at t = 1, used by both tables of slerp cases below.
struct SlerpCase {
  const char* name;
  D3DXQUATERNION q1, q2;
  float t;
  D3DXQUATERNION expected;
};

// sin and cos of 22.5° and 11.25°: half angles of 45° and 22.5° turns.
constexpr float kSin22 = 0.38268343f, kCos22 = 0.92387953f;
constexpr float kSin11 = 0.19509032f, kCos11 = 0.98078528f;

TEST(D3dxMathQuaternion, SlerpFollowsTheShorterArc) {
  // Signs matter, because Near compares components and not rotations. In "negated end at 1" the
  // result is therefore kQuarterZ, the negative of the q2 passed in, even though t = 1.
  const SlerpCase cases[] = {
      {"start", kIdentity, kQuarterZ, 0, kIdentity},
      {"end", kIdentity, kQuarterZ, 1, kQuarterZ},
      {"half of a quarter turn", kIdentity, kQuarterZ, 0.5f, {0, 0, kSin22, kCos22}},
      {"quarter of a quarter turn", kIdentity, kQuarterZ, 0.25f, {0, 0, kSin11, kCos11}},
      // -kQuarterZ is the same rotation; the negative dot product flips it back.
      {"negated end", kIdentity, {0, 0, -kSqrtHalf, -kSqrtHalf}, 0.5f, {0, 0, kSin22, kCos22}},
      {"negated end at 1", kIdentity, {0, 0, -kSqrtHalf, -kSqrtHalf}, 1, kQuarterZ},
      // Just outside the linear band (1 - d = 0.005): a true half angle.
      {"small angle", kIdentity, {0.1f, 0, 0, 0.99498744f}, 0.5f, {0.05006278f, 0, 0, 0.99874607f}},
  };
  for (const SlerpCase& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXQUATERNION out;
    EXPECT_EQ(D3DXQuaternionSlerp(&out, &c.q1, &c.q2, c.t), &out);
    EXPECT_TRUE(Near(out, c.expected));
  }
}

TEST(D3dxMathQuaternion, SlerpTurnsLinearForNearlyEqualRotations) {
  // q1·q2 = 0.999996, within 0.00001 of 1: weights 1 - t and t, not renormalised, so
  // w at t = 0.5 is 0.999998 where a true slerp gives 0.999999.
  const D3DXQUATERNION near(0.0028284243f, 0, 0, 0.999996f);
  const D3DXQUATERNION negated(-0.0028284243f, 0, 0, -0.999996f);
  // In "half", w is 0.5·1 + 0.5·0.999996 = 0.999998. The negated input must give the same result,
  // so the sign flip has to come before the choice between linear and true slerp.
  const SlerpCase cases[] = {
      {"half", kIdentity, near, 0.5f, {0.0014142122f, 0, 0, 0.999998f}},
      {"quarter", kIdentity, near, 0.25f, {0.00070710608f, 0, 0, 0.999999f}},
      {"negated half", kIdentity, negated, 0.5f, {0.0014142122f, 0, 0, 0.999998f}},
      {"equal", near, near, 0.3f, near},
  };
  for (const SlerpCase& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXQUATERNION out;
    D3DXQuaternionSlerp(&out, &c.q1, &c.q2, c.t);
    EXPECT_TRUE(Near(out, c.expected));
    // Near allows 0.00001 and so cannot tell 0.999998 from the 0.999999 of a true slerp.
    // EXPECT_FLOAT_EQ allows only 4 units in the last place, about 0.00000024 here.
    EXPECT_FLOAT_EQ(out.w, c.expected.w);
  }
  // 1 - d = 0.0008 lies outside the linear band: the true half angle, w = 0.99980.
  const D3DXQUATERNION wider(0.04f, 0, 0, 0.9992f);
  D3DXQUATERNION out;
  D3DXQuaternionSlerp(&out, &kIdentity, &wider, 0.5f);
  // A linear blend would give w = (1 + 0.9992) / 2 = 0.9996 and x = 0.02, both outside what
  // EXPECT_FLOAT_EQ accepts.
  EXPECT_FLOAT_EQ(out.w, 0.99979998f);
  EXPECT_FLOAT_EQ(out.x, 0.020004001f);
}

TEST(D3dxMathQuaternion, SlerpResultMayAliasAnInput) {
  // Each input in turn doubles as the output, so neither may be overwritten while its components
  // are still needed.
  D3DXQUATERNION q1 = kIdentity;
  D3DXQuaternionSlerp(&q1, &q1, &kQuarterZ, 0.5f);
  EXPECT_TRUE(Near(q1, {0, 0, kSin22, kCos22}));
  D3DXQUATERNION q2 = kQuarterZ;
  D3DXQuaternionSlerp(&q2, &kIdentity, &q2, 0.5f);
  EXPECT_TRUE(Near(q2, {0, 0, kSin22, kCos22}));
}

}  // namespace
