/*
 * Tests D3DX matrix construction, products, transposes, inverses and rotations against literal
 * matrices. Vectors are rows here, so a translation sits in the last row and the left factor of a
 * product acts first. Results of small-integer arithmetic are compared exactly, while those that
 * involve trigonometry or division go through Near. Several tests also pass the output as an
 * input, and check that the function returns the output pointer.
 */
#include "tests/d3dx8/math_expect.h"

namespace {

using d3dx_test::kHalfPi;
using d3dx_test::kIdentityMatrix;
using d3dx_test::kSqrtHalf;
using d3dx_test::Near;

const D3DXMATRIX kCounting(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
// The two products of this pair differ, so swapped operands cannot go unnoticed. Element (0, 0) of
// kCounting·kSparse is 1·2 + 2·0 + 3·1 + 4·0 = 5; in the other order it is 2·1 + 0·5 + 1·9 + 0·13
// = 11.
const D3DXMATRIX kSparse(2, 0, 1, 0, 0, 1, 0, 3, 1, 0, 0, 1, 0, 2, 1, 0);
// kCounting·kSparse and kSparse·kCounting.
const D3DXMATRIX kCountingSparse(5, 10, 5, 9, 17, 22, 13, 25, 29, 34, 21, 41, 41, 46, 29, 57);
const D3DXMATRIX kSparseCounting(11, 14, 17, 20, 44, 48, 52, 56, 14, 16, 18, 20, 19, 22, 25, 28);

TEST(D3dxMathMatrix, ConstructorIsRowByRow) {
  EXPECT_EQ(kCounting(0, 0), 1.0f);
  EXPECT_EQ(kCounting(0, 3), 4.0f);
  EXPECT_EQ(kCounting(1, 2), 7.0f);
  EXPECT_EQ(kCounting(3, 0), 13.0f);
  // The member names count from one and operator() from zero: _23 and (1, 2) are the same element,
  // the seventh constructor argument.
  EXPECT_EQ(kCounting._23, 7.0f);
  EXPECT_EQ(kCounting._41, 13.0f);
  D3DXMATRIX m = kCounting;
  // A write through operator() must show up in the named member, so both have to refer to the same
  // storage.
  m(2, 1) = -1.0f;
  EXPECT_EQ(m._32, -1.0f);
  EXPECT_FALSE(m == kCounting);
}

TEST(D3dxMathMatrix, IdentityTranslationScaling) {
  // Every call overwrites a matrix that already holds other values, so an element left unwritten
  // would show. The scaling call, for instance, starts with (2, -3, 4) still in the last row.
  D3DXMATRIX m = kCounting;
  EXPECT_EQ(D3DXMatrixIdentity(&m), &m);
  EXPECT_EQ(m, kIdentityMatrix);
  EXPECT_EQ(*D3DXMatrixTranslation(&m, 2, -3, 4), D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, -3, 4, 1));
  EXPECT_EQ(*D3DXMatrixScaling(&m, 2, -3, 4), D3DXMATRIX(2, 0, 0, 0, 0, -3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1));
}

TEST(D3dxMathMatrix, MultiplyAppliesFirstOperandFirst) {
  D3DXMATRIX out;
  EXPECT_EQ(D3DXMatrixMultiply(&out, &kCounting, &kSparse), &out);
  EXPECT_EQ(out, kCountingSparse);
  D3DXMatrixMultiply(&out, &kSparse, &kCounting);
  EXPECT_EQ(out, kSparseCounting);
  EXPECT_EQ(kCounting * kSparse, kCountingSparse);
  D3DXMATRIX product = kCounting;
  product *= kSparse;
  EXPECT_EQ(product, kCountingSparse);

  // Translate, then scale: the translation is scaled too.
  D3DXMATRIX t, s;
  D3DXMatrixTranslation(&t, 1, 2, 3);
  D3DXMatrixScaling(&s, 2, 4, 8);
  // Row 3 of t is (1, 2, 3, 1), which s turns into (2, 8, 24, 1). In the reverse order the
  // translation is added after the scaling and stays (1, 2, 3).
  EXPECT_EQ(t * s, D3DXMATRIX(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 2, 8, 24, 1));
  EXPECT_EQ(s * t, D3DXMATRIX(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1));
}

TEST(D3dxMathMatrix, MultiplyResultMayAliasEitherOperand) {
  // Both operands must be read before the output replaces them; storing each element as soon as it
  // is computed would feed new values into later sums.
  D3DXMATRIX first = kCounting;
  D3DXMatrixMultiply(&first, &first, &kSparse);
  EXPECT_EQ(first, kCountingSparse);
  D3DXMATRIX second = kSparse;
  D3DXMatrixMultiply(&second, &kCounting, &second);
  EXPECT_EQ(second, kCountingSparse);
  D3DXMATRIX both = kSparse;
  D3DXMatrixMultiply(&both, &both, &both);
  // Row 0 of kSparse squared is 2·(2, 0, 1, 0) + 1·(1, 0, 0, 1) = (5, 0, 2, 1).
  EXPECT_EQ(both, D3DXMATRIX(5, 0, 2, 1, 0, 7, 3, 3, 2, 2, 2, 0, 1, 2, 0, 7));
}

TEST(D3dxMathMatrix, Transpose) {
  D3DXMATRIX m = kCounting;
  // In place, elements have to be swapped in pairs: copying the 5 at (1, 0) over the 2 at (0, 1)
  // first would lose the 2.
  EXPECT_EQ(D3DXMatrixTranspose(&m, &m), &m);
  EXPECT_EQ(m, D3DXMATRIX(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
}

TEST(D3dxMathMatrix, InverseOfInvertibleMatrices) {
  struct Case {
    const char* name;
    D3DXMATRIX m;
    float determinant;
    D3DXMATRIX inverse;
  };
  // For "translate then scale" the determinant is 2·4·8 = 64. Its inverse undoes the scaling by
  // 1/2, 1/4 and 1/8, which leaves -2/2, -8/4 and -24/8 as the last row: (-1, -2, -3).
  const Case cases[] = {
      {"identity", kIdentityMatrix, 1, kIdentityMatrix},
      {"translate then scale",
       {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 2, 8, 24, 1},
       64,
       {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -1, -2, -3, 1}},
      {"rotation z 90", {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1,
       {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"general",
       {2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 1, 1, 0, 1, 5},
       84,
       {13.0f / 21, -19.0f / 84, 5.0f / 84, -1.0f / 84,
        -5.0f / 21, 19.0f / 42, -5.0f / 42, 1.0f / 42,
        2.0f / 21, -11.0f / 84, 25.0f / 84, -5.0f / 84,
        -1.0f / 7, 1.0f / 14, -1.0f / 14, 3.0f / 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX out;
    float det = 0;
    EXPECT_EQ(D3DXMatrixInverse(&out, &det, &c.m), &out);
    EXPECT_TRUE(Near(det, c.determinant));
    EXPECT_TRUE(Near(out, c.inverse));
    // Multiplying back checks the result without relying on the listed inverse.
    EXPECT_TRUE(Near(c.m * out, kIdentityMatrix));
    // No determinant wanted, and the result over the input.
    D3DXMATRIX alias = c.m;
    EXPECT_EQ(D3DXMatrixInverse(&alias, nullptr, &alias), &alias);
    EXPECT_TRUE(Near(alias, c.inverse));
  }
}

TEST(D3dxMathMatrix, InverseOfSingularMatrixIsNull) {
  // Row 2 is the sum of rows 0 and 1; a zero row; a zero matrix.
  const D3DXMATRIX singular[] = {
      {1, 2, 3, 4, 5, 6, 7, 8, 6, 8, 10, 12, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const D3DXMATRIX& m : singular) {
    // A singular input must return null, report a determinant of 0 and leave the output alone. The
    // starting values make each visible: out must still equal kCounting, and the 7 in det must
    // have been replaced.
    D3DXMATRIX out = kCounting;
    float det = 7;
    EXPECT_EQ(D3DXMatrixInverse(&out, &det, &m), nullptr);
    EXPECT_EQ(det, 0.0f);
    EXPECT_EQ(out, kCounting);
    EXPECT_EQ(D3DXMatrixInverse(&out, nullptr, &m), nullptr);
  }
}

TEST(D3dxMathMatrix, AxisRotations) {
  constexpr float c = 0.95533649f;  // cos 0.3
  constexpr float s = 0.29552021f;  // sin 0.3
  struct Case {
    const char* name;
    D3DXMATRIX* (*rotate)(D3DXMATRIX*, float);
    float angle;
    D3DXMATRIX expected;
  };
  // With row vectors, rows 0 to 2 are the images of the x, y and z axes: "z 0.3" sends x to (cos
  // 0.3, sin 0.3, 0). Negating the angle flips only the sines, which gives the transpose.
  const Case cases[] = {
      {"x 0.3", D3DXMatrixRotationX, 0.3f, {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1}},
      {"y 0.3", D3DXMatrixRotationY, 0.3f, {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}},
      {"z 0.3", D3DXMatrixRotationZ, 0.3f, {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"z -0.3", D3DXMatrixRotationZ, -0.3f, {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    D3DXMATRIX m;
    EXPECT_EQ(cs.rotate(&m, cs.angle), &m);
    EXPECT_TRUE(Near(m, cs.expected));
  }
}

TEST(D3dxMathMatrix, QuarterTurnsMoveTheAxes) {
  // Left-handed, clockwise seen from the axis tip: z maps x to y, x maps y to z,
  // y maps z to x.
  struct Case {
    const char* name;
    D3DXMATRIX* (*rotate)(D3DXMATRIX*, float);
    D3DXVECTOR3 from, to;
  };
  const Case cases[] = {
      {"z", D3DXMatrixRotationZ, {1, 0, 0}, {0, 1, 0}},
      {"x", D3DXMatrixRotationX, {0, 1, 0}, {0, 0, 1}},
      {"y", D3DXMatrixRotationY, {0, 0, 1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX m;
    c.rotate(&m, kHalfPi);
    D3DXVECTOR3 v;
    D3DXVec3TransformCoord(&v, &c.from, &m);
    // kHalfPi is a rounded value, so its cosine need not come out as exactly 0; the tolerance
    // absorbs that.
    EXPECT_TRUE(Near(v, c.to));
  }
}

TEST(D3dxMathMatrix, RotationAxisNormalisesTheAxis) {
  struct Case {
    const char* name;
    D3DXVECTOR3 axis;
    float angle;
    D3DXMATRIX expected;
  };
  // The length of the axis must not reach the matrix: (0, 0, 5) gives the same quarter turn as a
  // unit z. A quarter turn about -y is one of -90° about y, so it takes x to z and z to -x.
  const Case cases[] = {
      {"long z, quarter", {0, 0, 5}, kHalfPi, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"long -y, quarter", {0, -0.5f, 0}, kHalfPi, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}},
      // 120° about the diagonal cycles the axes x -> y -> z -> x.
      {"long diagonal, 120", {3, 3, 3}, 2.0943951f, {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
      {"x, 0.3", {0.25f, 0, 0}, 0.3f,
       {1, 0, 0, 0, 0, 0.95533649f, 0.29552021f, 0, 0, -0.29552021f, 0.95533649f, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX m;
    EXPECT_EQ(D3DXMatrixRotationAxis(&m, &c.axis, c.angle), &m);
    EXPECT_TRUE(Near(m, c.expected));
  }
}

TEST(D3dxMathMatrix, RotationQuaternion) {
  struct Case {
    const char* name;
    D3DXQUATERNION q;
    D3DXMATRIX expected;
  };
  // The quaternion holds half the turn's angle, so w = cos 90° = 0 in "x half" means 180°, which
  // negates y and z.
  const Case cases[] = {
      {"identity", {0, 0, 0, 1}, kIdentityMatrix},
      {"z quarter", {0, 0, kSqrtHalf, kSqrtHalf}, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"x half", {1, 0, 0, 0}, {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}},
      // x quarter, then y quarter: x -> -z, y -> x, z -> -y.
      {"x then y", {0.5f, 0.5f, -0.5f, 0.5f}, {0, 0, -1, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX m;
    EXPECT_EQ(D3DXMatrixRotationQuaternion(&m, &c.q), &m);
    EXPECT_TRUE(Near(m, c.expected));
  }
}

TEST(D3dxMathMatrix, RotationQuaternionAgreesWithRotationAxis) {
  // The axis has length √5.25, so the two routes agree only if both normalise it and turn the same
  // way. An error common to both would pass here; the literal cases in the tests above fix the
  // direction itself.
  const D3DXVECTOR3 axis(1, -2, 0.5f);
  D3DXQUATERNION q;
  D3DXQuaternionRotationAxis(&q, &axis, 1.3f);
  D3DXMATRIX fromQuaternion, fromAxis;
  D3DXMatrixRotationQuaternion(&fromQuaternion, &q);
  D3DXMatrixRotationAxis(&fromAxis, &axis, 1.3f);
  EXPECT_TRUE(Near(fromQuaternion, fromAxis));
}

}  // namespace
