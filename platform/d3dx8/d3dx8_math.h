// D3DX 8 maths: the vector, quaternion and matrix types and the functions the program
// calls, with the original library's conventions.
//
// - Row vectors and row-major matrices: a point p is transformed as p' = p·M, and
//   A·B applies A first. m[r][c] is row r, column c (_11.._44 = m[0][0]..m[3][3]).
// - Left-handed coordinates; a positive rotation angle turns clockwise when looking
//   from the axis tip toward the origin (RotationZ(90°) maps +X to +Y).
// - Angles are radians. Everything is computed in single precision.
// - Every function takes its result pointer first and returns it. The result may be
//   the same object as any input (the inputs are read before it is written).
// - Pointers must be valid unless an item says that NULL is allowed.
// - One thread; nothing allocates.
#pragma once

#include "platform/d3d8/d3d8_types.h"

constexpr float D3DX_PI = 3.141592654f;

// Degrees to radians, as the library's macro: degree · (π / 180).
constexpr float D3DXToRadian(float degree) { return degree * (D3DX_PI / 180.0f); }

// ---- Types ----------------------------------------------------------------------
// The default constructors leave the fields uninitialised, as the library's do;
// value-initialisation (`D3DXVECTOR3 v{};`) gives zeros.

struct D3DXVECTOR2 {
  float x;
  float y;

  D3DXVECTOR2() = default;
  constexpr D3DXVECTOR2(float vx, float vy) : x(vx), y(vy) {}

  D3DXVECTOR2& operator+=(const D3DXVECTOR2& v) { return *this = *this + v; }
  D3DXVECTOR2& operator-=(const D3DXVECTOR2& v) { return *this = *this - v; }
  D3DXVECTOR2& operator*=(float s) { return *this = *this * s; }
  D3DXVECTOR2 operator-() const { return {-x, -y}; }
  D3DXVECTOR2 operator+(const D3DXVECTOR2& v) const { return {x + v.x, y + v.y}; }
  D3DXVECTOR2 operator-(const D3DXVECTOR2& v) const { return {x - v.x, y - v.y}; }
  D3DXVECTOR2 operator*(float s) const { return {x * s, y * s}; }
  friend D3DXVECTOR2 operator*(float s, const D3DXVECTOR2& v) { return v * s; }
  bool operator==(const D3DXVECTOR2& v) const = default;
};

struct D3DXVECTOR3 : D3DVECTOR {
  D3DXVECTOR3() = default;
  constexpr D3DXVECTOR3(float vx, float vy, float vz) : D3DVECTOR{vx, vy, vz} {}
  constexpr D3DXVECTOR3(const D3DVECTOR& v) : D3DVECTOR(v) {}  // implicit, as in D3DX

  D3DXVECTOR3& operator+=(const D3DXVECTOR3& v) { return *this = *this + v; }
  D3DXVECTOR3& operator-=(const D3DXVECTOR3& v) { return *this = *this - v; }
  D3DXVECTOR3& operator*=(float s) { return *this = *this * s; }
  D3DXVECTOR3& operator/=(float s) { return *this = *this / s; }
  D3DXVECTOR3 operator-() const { return {-x, -y, -z}; }
  D3DXVECTOR3 operator+(const D3DXVECTOR3& v) const { return {x + v.x, y + v.y, z + v.z}; }
  D3DXVECTOR3 operator-(const D3DXVECTOR3& v) const { return {x - v.x, y - v.y, z - v.z}; }
  D3DXVECTOR3 operator*(float s) const { return {x * s, y * s, z * s}; }
  D3DXVECTOR3 operator/(float s) const { return {x / s, y / s, z / s}; }
  friend D3DXVECTOR3 operator*(float s, const D3DXVECTOR3& v) { return v * s; }
  // Exact comparison of the three components.
  bool operator==(const D3DXVECTOR3& v) const { return x == v.x && y == v.y && z == v.z; }
};

struct D3DXVECTOR4 {
  float x;
  float y;
  float z;
  float w;

  D3DXVECTOR4() = default;
  constexpr D3DXVECTOR4(float vx, float vy, float vz, float vw) : x(vx), y(vy), z(vz), w(vw) {}

  D3DXVECTOR4 operator+(const D3DXVECTOR4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
  D3DXVECTOR4 operator-(const D3DXVECTOR4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
  D3DXVECTOR4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  bool operator==(const D3DXVECTOR4& v) const = default;
};

// Rotation quaternion: vector part (x, y, z), scalar part w; identity is (0, 0, 0, 1).
struct D3DXQUATERNION {
  float x;
  float y;
  float z;
  float w;

  D3DXQUATERNION() = default;
  constexpr D3DXQUATERNION(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}

  bool operator==(const D3DXQUATERNION& q) const = default;
};

struct D3DXMATRIX : D3DMATRIX {
  D3DXMATRIX() = default;
  constexpr D3DXMATRIX(const D3DMATRIX& mat) : D3DMATRIX(mat) {}  // implicit, as in D3DX
  // Entries row by row: f11 f12 f13 f14 is the first row.
  D3DXMATRIX(float f11, float f12, float f13, float f14,
             float f21, float f22, float f23, float f24,
             float f31, float f32, float f33, float f34,
             float f41, float f42, float f43, float f44);

  float& operator()(unsigned row, unsigned col) { return m[row][col]; }
  float operator()(unsigned row, unsigned col) const { return m[row][col]; }

  // this·mat (this applied first), as D3DXMatrixMultiply.
  D3DXMATRIX operator*(const D3DXMATRIX& mat) const;
  D3DXMATRIX& operator*=(const D3DXMATRIX& mat);
  // Exact comparison of all sixteen entries.
  bool operator==(const D3DXMATRIX& mat) const;
};

static_assert(sizeof(D3DXVECTOR2) == 8 && sizeof(D3DXVECTOR3) == 12 && sizeof(D3DXVECTOR4) == 16);
static_assert(sizeof(D3DXQUATERNION) == 16 && sizeof(D3DXMATRIX) == 64);

// ---- Vectors --------------------------------------------------------------------

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b);
float D3DXVec3Length(const D3DXVECTOR3* v);
// a × b = (a.y·b.z − a.z·b.y, a.z·b.x − a.x·b.z, a.x·b.y − a.y·b.x).
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b);
D3DXVECTOR3* D3DXVec3Add(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b);
// a − b.
D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b);
D3DXVECTOR3* D3DXVec3Scale(D3DXVECTOR3* out, const D3DXVECTOR3* v, float s);
// a + s·(b − a): a at s = 0, b at s = 1; s is not clamped.
D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b, float s);
// v divided by its length; the zero vector stays zero.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v);
// The point (x, y, z, 1)·M with x, y, z divided by the resulting w (w = 0 gives
// infinities or NaN, as the library).
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* mat);
// The direction (x, y, z, 0)·M: the upper 3×3 only, no translation, and no inverse
// transpose (a normal under non-uniform scaling is not kept perpendicular).
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* mat);

// ---- Quaternions ----------------------------------------------------------------

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out);
// Rotation by angle (radians) about axis; the axis is normalised first.
D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle);
// Yaw about Y, pitch about X, roll about Z (radians), applied roll first, then pitch,
// then yaw: the rotation of the matrix RotationZ(roll)·RotationX(pitch)·RotationY(yaw).
D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* out, float yaw, float pitch, float roll);
// The rotation q1 followed by q2: the Hamilton product q2·q1, so that
// RotationQuaternion(out) = RotationQuaternion(q1)·RotationQuaternion(q2).
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* q1,
                                       const D3DXQUATERNION* q2);
// q divided by its length; a zero quaternion gives NaN components, as the library.
D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q);
// Spherical interpolation from q1 (t = 0) to q2 (t = 1) along the shorter arc: q2 is
// negated when q1·q2 < 0. When 1 − |q1·q2| ≤ 0.00001 the weights are the linear 1 − t
// and t instead; the result is not renormalised. t is not clamped.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* q1,
                                    const D3DXQUATERNION* q2, float t);

// ---- Matrices -------------------------------------------------------------------

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
// a·b: a is applied first.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* mat);
// The inverse of mat. determinant, when not NULL, receives det(mat). Returns NULL and
// leaves out unchanged when the determinant is exactly zero.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* mat);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
// diag(sx, sy, sz, 1).
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
// Rotations by angle (radians) about the X, Y and Z axes.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
// Rotation by angle (radians) about axis; the axis is normalised first.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle);
// The rotation of q, which must be a unit quaternion (no normalisation here).
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q);
// View matrix of a camera at eye looking at at, with up giving the upward direction:
// z = norm(at − eye), x = norm(up × z), y = z × x; rows are [x.i y.i z.i 0] for
// i = x, y, z and [−x·eye −y·eye −z·eye 1].
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up);
// Projection for a vertical field of view fovy (radians), aspect = width / height and
// the near and far planes zn < zf: view depth zn maps to 0 and zf to 1, w = view z.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf);
// Scaling, then rotation, then translation, each part optional:
//   out = T(−sc)·Rsr⁻¹·S·Rsr·T(sc) · T(−rc)·R·T(rc) · T(translation)
// i.e. scale by scaling along the axes rotated by scalingRotation about the point
// scalingCentre, rotate by rotation about rotationCentre, then translate.
// Every pointer may be NULL, meaning: no centre (origin), no rotation, no scaling, no
// translation. A NULL scaling also drops scalingCentre and scalingRotation, and a NULL
// rotation drops rotationCentre. The quaternions must be unit quaternions.
D3DXMATRIX* D3DXMatrixTransformation(D3DXMATRIX* out, const D3DXVECTOR3* scalingCentre,
                                     const D3DXQUATERNION* scalingRotation, const D3DXVECTOR3* scaling,
                                     const D3DXVECTOR3* rotationCentre, const D3DXQUATERNION* rotation,
                                     const D3DXVECTOR3* translation);
