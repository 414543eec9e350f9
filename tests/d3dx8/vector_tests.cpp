/*
 * Tests the D3DXVECTOR3 operators, the D3DXVec3 functions and D3DXToRadian against small worked
 * values. Results that are exact in float are compared with EXPECT_EQ, rounded ones within a
 * tolerance. D3DXVec3TransformCoord treats its input as the row (x, y, z, 1) and divides by the
 * resulting w, whereas D3DXVec3TransformNormal uses only the upper left 3×3 part of the matrix.
 */
#include <cmath>

#include "tests/d3dx8/math_expect.h"

namespace {

using d3dx_test::Near;

TEST(D3dxMathVector, OperatorsWorkComponentWise) {
  const D3DXVECTOR3 a(1, 2, 3);
  const D3DXVECTOR3 b(4, -5, 6);
  EXPECT_EQ(a + b, D3DXVECTOR3(5, -3, 9));
  EXPECT_EQ(a - b, D3DXVECTOR3(-3, 7, -3));
  EXPECT_EQ(a * 2.0f, D3DXVECTOR3(2, 4, 6));
  EXPECT_EQ(2.0f * a, D3DXVECTOR3(2, 4, 6));
  EXPECT_EQ(b / 2.0f, D3DXVECTOR3(2, -2.5f, 3));
  EXPECT_EQ(-a, D3DXVECTOR3(-1, -2, -3));
  EXPECT_FALSE(a == D3DXVECTOR3(1, 2, 4));

  const D3DVECTOR plain{7, 8, 9};
  EXPECT_EQ(D3DXVECTOR3(plain), D3DXVECTOR3(7, 8, 9));
  D3DXVECTOR3 c = a;
  c += b;
  c *= 2.0f;
  // ((1, 2, 3) + (4, -5, 6))·2 = (10, -6, 18); the compound operators change c in place.
  EXPECT_EQ(c, D3DXVECTOR3(10, -6, 18));
  EXPECT_EQ(D3DXVECTOR3{}, D3DXVECTOR3(0, 0, 0));
}

TEST(D3dxMathVector, DotLengthAndCross) {
  const D3DXVECTOR3 a(1, 2, 3);
  const D3DXVECTOR3 b(4, -5, 6);
  EXPECT_FLOAT_EQ(D3DXVec3Dot(&a, &b), 12.0f);
  const D3DXVECTOR3 v(2, 3, 6);
  // √(4 + 9 + 36) = 7.
  EXPECT_FLOAT_EQ(D3DXVec3Length(&v), 7.0f);

  const D3DXVECTOR3 x(1, 0, 0);
  const D3DXVECTOR3 y(0, 1, 0);
  D3DXVECTOR3 out;
  EXPECT_EQ(D3DXVec3Cross(&out, &x, &y), &out);
  EXPECT_EQ(out, D3DXVECTOR3(0, 0, 1));
  D3DXVec3Cross(&out, &y, &x);
  EXPECT_EQ(out, D3DXVECTOR3(0, 0, -1));

  // Aliasing: the result overwrites the first operand.
  D3DXVECTOR3 p(1, 2, 3);
  const D3DXVECTOR3 q(4, 5, 6);
  // The result is (2·6 - 3·5, 3·4 - 1·6, 1·5 - 2·4). If x = -3 were stored in p too early, y would
  // become 3·4 + 3·6 = 30 instead of 6.
  D3DXVec3Cross(&p, &p, &q);
  EXPECT_EQ(p, D3DXVECTOR3(-3, 6, -3));
}

TEST(D3dxMathVector, AddSubtractScaleLerp) {
  const D3DXVECTOR3 a(1, 2, 3);
  const D3DXVECTOR3 b(4, 5, 6);
  D3DXVECTOR3 out;
  EXPECT_EQ(*D3DXVec3Add(&out, &a, &b), D3DXVECTOR3(5, 7, 9));
  EXPECT_EQ(*D3DXVec3Subtract(&out, &a, &b), D3DXVECTOR3(-3, -3, -3));
  const D3DXVECTOR3 c(1, -2, 3);
  EXPECT_EQ(*D3DXVec3Scale(&out, &c, 2.0f), D3DXVECTOR3(2, -4, 6));

  struct Case {
    float s;
    D3DXVECTOR3 expected;
  };
  const D3DXVECTOR3 from(0, 0, 0);
  const D3DXVECTOR3 to(10, -20, 4);
  // The factor is not clamped to 0..1: 1.5 runs half the distance past the end, and -0.5 the same
  // distance back before the start.
  const Case cases[] = {
      {0.0f, from}, {1.0f, to}, {0.25f, {2.5f, -5, 1}}, {1.5f, {15, -30, 6}}, {-0.5f, {-5, 10, -2}}};
  for (const Case& c2 : cases) {
    SCOPED_TRACE(c2.s);
    EXPECT_TRUE(Near(*D3DXVec3Lerp(&out, &from, &to, c2.s), c2.expected));
  }
}

TEST(D3dxMathVector, NormalizeKeepsZero) {
  const D3DXVECTOR3 v(3, 0, -4);
  D3DXVECTOR3 out;
  EXPECT_EQ(D3DXVec3Normalize(&out, &v), &out);
  EXPECT_TRUE(Near(out, {0.6f, 0, -0.8f}));

  D3DXVECTOR3 alias(0, 5, 0);
  D3DXVec3Normalize(&alias, &alias);
  EXPECT_EQ(alias, D3DXVECTOR3(0, 1, 0));

  const D3DXVECTOR3 zero(0, 0, 0);
  // The nines show that zero is really written, not merely left over.
  out = D3DXVECTOR3(9, 9, 9);
  D3DXVec3Normalize(&out, &zero);
  EXPECT_EQ(out, zero);
}

TEST(D3dxMathVector, TransformCoordDividesByW) {
  // (1, 2, 3, 1) times the matrix of 1..16: (51, 58, 65, 72).
  const D3DXMATRIX counting(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  const D3DXVECTOR3 v(1, 2, 3);
  D3DXVECTOR3 out;
  EXPECT_EQ(D3DXVec3TransformCoord(&out, &v, &counting), &out);
  EXPECT_TRUE(Near(out, {51.0f / 72, 58.0f / 72, 65.0f / 72}));

  // Translation (2, 4, 6) with w = x + 1.
  const D3DXMATRIX projective(1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 2, 4, 6, 1);
  D3DXVECTOR3 p(1, 1, 1);
  D3DXVec3TransformCoord(&p, &p, &projective);
  // The point moves to (3, 5, 7) and w = 1 + 1 = 2, which halves each component. As p is also the
  // output, w must be computed from the old x.
  EXPECT_TRUE(Near(p, {1.5f, 2.5f, 3.5f}));
}

TEST(D3dxMathVector, TransformNormalIgnoresTranslationAndW) {
  // The last row and last column are filled with values that would show if they were used: adding
  // the translation, for example, would make x 12 instead of 2.
  const D3DXMATRIX m(2, 0, 0, 5, 0, 3, 0, 6, 0, 0, 4, 7, 10, 20, 30, 8);
  const D3DXVECTOR3 n(1, 1, 1);
  D3DXVECTOR3 out;
  EXPECT_EQ(D3DXVec3TransformNormal(&out, &n, &m), &out);
  EXPECT_EQ(out, D3DXVECTOR3(2, 3, 4));

  const D3DXVECTOR3 v(1, 2, 3);
  const D3DXMATRIX counting(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  D3DXVec3TransformNormal(&out, &v, &counting);
  // x = 1·1 + 2·5 + 3·9 = 38; with the last row added it would be the 51 of the coordinate
  // transform.
  EXPECT_EQ(out, D3DXVECTOR3(38, 44, 50));
}

TEST(D3dxMathVector, ToRadian) {
  EXPECT_TRUE(Near(D3DXToRadian(180.0f), 3.14159265f));
  EXPECT_TRUE(Near(D3DXToRadian(90.0f), d3dx_test::kHalfPi));
  EXPECT_TRUE(Near(D3DXToRadian(1.0f), 0.017453292f));
  EXPECT_EQ(D3DXToRadian(0.0f), 0.0f);
}

}  // namespace
