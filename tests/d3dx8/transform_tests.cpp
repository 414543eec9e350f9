#include "tests/d3dx8/math_expect.h"

namespace {

using d3dx_test::kHalfPi;
using d3dx_test::kQuarterX;
using d3dx_test::kQuarterZ;
using d3dx_test::Near;

D3DXVECTOR3 Transformed(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

TEST(D3dxMathView, LookAtRows) {
  struct Case {
    const char* name;
    D3DXVECTOR3 eye, at, up;
    D3DXMATRIX expected;
  };
  const Case cases[] = {
      {"down +z from -10", {0, 0, -10}, {0, 0, 0}, {0, 1, 0},
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1}},
      // z = (1, 0, 0), x = norm(up × z) = (0, 0, -1), y = z × x = (0, 1, 0).
      {"along +x, long up", {1, 2, 3}, {5, 2, 3}, {0, 2, 0},
       {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 3, -2, -1, 1}},
      // z = (0, -1, 0), x = norm(up × z) = (1, 0, 0), y = z × x = (0, 0, 1).
      {"looking down, up +z", {0, 5, 0}, {0, 0, 0}, {0, 0, 1},
       {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX m;
    EXPECT_EQ(D3DXMatrixLookAtLH(&m, &c.eye, &c.at, &c.up), &m);
    EXPECT_TRUE(Near(m, c.expected));
    // The eye goes to the origin and the target onto the +z axis at its distance.
    D3DXVECTOR3 d = c.at - c.eye;
    EXPECT_TRUE(Near(Transformed(c.eye, m), {0, 0, 0}));
    EXPECT_TRUE(Near(Transformed(c.at, m), {0, 0, D3DXVec3Length(&d)}));
  }
}

TEST(D3dxMathView, PerspectiveFovEntries) {
  struct Case {
    const char* name;
    float fovy, aspect, zn, zf;
    float xScale, yScale, depth;
  };
  const Case cases[] = {
      {"90 degrees, 2:1", kHalfPi, 2, 1, 101, 0.5f, 1, 1.01f},
      {"60 degrees, 4:3", 1.0471976f, 4.0f / 3, 1, 5000, 1.2990381f, 1.7320508f, 1.00020004f},
      {"60 degrees, near 10", 1.0471976f, 1, 10, 20, 1.7320508f, 1.7320508f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX m;
    EXPECT_EQ(D3DXMatrixPerspectiveFovLH(&m, c.fovy, c.aspect, c.zn, c.zf), &m);
    const D3DXMATRIX expected(c.xScale, 0, 0, 0, 0, c.yScale, 0, 0, 0, 0, c.depth, 1,
                              0, 0, -c.zn * c.depth, 0);
    EXPECT_TRUE(Near(m, expected));
    // Depth zn maps to 0 and zf to 1; a point on the upper edge of the view to y = 1.
    EXPECT_TRUE(Near(Transformed({0, 0, c.zn}, m).z, 0.0f));
    EXPECT_TRUE(Near(Transformed({0, 0, c.zf}, m).z, 1.0f));
    const float edge = c.zf / c.yScale;
    EXPECT_TRUE(Near(Transformed({0, edge, c.zf}, m).y, 1.0f));
  }
}

struct TransformationCase {
  const char* name;
  const D3DXVECTOR3* scalingCentre;
  const D3DXQUATERNION* scalingRotation;
  const D3DXVECTOR3* scaling;
  const D3DXVECTOR3* rotationCentre;
  const D3DXQUATERNION* rotation;
  const D3DXVECTOR3* translation;
  // Points and where they must end up.
  D3DXVECTOR3 points[3];
  D3DXVECTOR3 expected[3];
};

D3DXMATRIX Compose(const TransformationCase& c) {
  D3DXMATRIX m;
  EXPECT_EQ(D3DXMatrixTransformation(&m, c.scalingCentre, c.scalingRotation, c.scaling, c.rotationCentre,
                                     c.rotation, c.translation),
            &m);
  return m;
}

TEST(D3dxMathTransformation, ScaleRotateTranslate) {
  const D3DXVECTOR3 scale(2, 3, 4);
  const D3DXVECTOR3 doubling(2, 1, 1);
  const D3DXVECTOR3 move(10, 20, 30);
  const D3DXVECTOR3 unitX(1, 0, 0);
  const D3DXVECTOR3 fiveZ(0, 0, 5);
  const D3DXVECTOR3 ones(1, 1, 1);
  const D3DXVECTOR3 origin(0, 0, 0);
  const TransformationCase cases[] = {
      {"all null", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
       {{1, 2, 3}, {-4, 5, 6}, {0, 0, 0}}, {{1, 2, 3}, {-4, 5, 6}, {0, 0, 0}}},
      {"scaling", nullptr, nullptr, &scale, nullptr, nullptr, nullptr,
       {{1, 1, 1}, {1, 0, 0}, {0, 0, -1}}, {{2, 3, 4}, {2, 0, 0}, {0, 0, -4}}},
      // Scale, then a quarter turn about z (x -> y, y -> -x), then move.
      {"scale, rotate, translate", &origin, nullptr, &scale, &origin, &kQuarterZ, &move,
       {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{10, 22, 30}, {7, 20, 30}, {10, 20, 34}}},
      // Doubling about the point (1, 1, 1).
      {"scaling centre", &ones, nullptr, &doubling, nullptr, nullptr, nullptr,
       {{2, 1, 1}, {1, 5, 7}, {0, 0, 0}}, {{3, 1, 1}, {1, 5, 7}, {-1, 0, 0}}},
      // Doubling along x rotated a quarter turn about z: it doubles along y.
      {"scaling rotation", nullptr, &kQuarterZ, &doubling, nullptr, nullptr, nullptr,
       {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 2, 0}, {0, 0, 1}}},
      // A quarter turn about x (y -> z, z -> -y) about the point (0, 0, 5).
      {"rotation centre", nullptr, nullptr, nullptr, &fiveZ, &kQuarterX, nullptr,
       {{0, 0, 5}, {0, 1, 5}, {0, 0, 0}}, {{0, 0, 5}, {0, 0, 6}, {0, 5, 5}}},
      // All of it: double along y about (1, 0, 0), turn about x round (0, 0, 5), move.
      {"everything", &unitX, &kQuarterZ, &doubling, &fiveZ, &kQuarterX, &move,
       {{1, 1, 0}, {2, 0, 0}, {0, 0, 0}}, {{11, 25, 37}, {12, 25, 35}, {10, 25, 35}}},
      // Without a scaling its centre and rotation are unused; without a rotation its
      // centre is unused.
      {"centres without their parts", &ones, &kQuarterZ, nullptr, &fiveZ, nullptr, &move,
       {{1, 2, 3}, {0, 0, 0}, {-1, 0, 0}}, {{11, 22, 33}, {10, 20, 30}, {9, 20, 30}}},
  };
  for (const TransformationCase& c : cases) {
    SCOPED_TRACE(c.name);
    const D3DXMATRIX m = Compose(c);
    for (unsigned i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(Near(Transformed(c.points[i], m), c.expected[i]));
    }
    EXPECT_EQ(m(0, 3), 0.0f);
    EXPECT_EQ(m(1, 3), 0.0f);
    EXPECT_EQ(m(2, 3), 0.0f);
    EXPECT_EQ(m(3, 3), 1.0f);
  }
}

TEST(D3dxMathTransformation, EqualsScalingRotationTranslationProduct) {
  const D3DXVECTOR3 origin(0, 0, 0);
  const D3DXVECTOR3 scale(1.5f, -2, 0.5f);
  const D3DXVECTOR3 move(-3, 7, 2);
  D3DXQUATERNION q;
  D3DXQuaternionRotationYawPitchRoll(&q, 0.8f, -0.3f, 2.2f);
  D3DXMATRIX m;
  D3DXMatrixTransformation(&m, &origin, nullptr, &scale, &origin, &q, &move);
  D3DXMATRIX s, r, t;
  D3DXMatrixScaling(&s, scale.x, scale.y, scale.z);
  D3DXMatrixRotationQuaternion(&r, &q);
  D3DXMatrixTranslation(&t, move.x, move.y, move.z);
  EXPECT_TRUE(Near(m, s * r * t));
}

TEST(D3dxMathTransformation, ResultIsWrittenWhole) {
  D3DXMATRIX m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  D3DXMatrixTransformation(&m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(m, d3dx_test::kIdentityMatrix);
}

}  // namespace
