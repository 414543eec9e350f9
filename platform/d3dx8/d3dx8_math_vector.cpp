// Vector functions of the D3DX maths.
#include <cmath>

#include "platform/d3dx8/d3dx8_math.h"

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  return a->x * b->x + a->y * b->y + a->z * b->z;
}

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(D3DXVec3Dot(v, v)); }

// The order of the operands matters: swapping them negates the result, and D3DXMatrixLookAtLH
// relies on it for its axes.
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  *out = D3DXVECTOR3(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
  return out;
}

D3DXVECTOR3* D3DXVec3Add(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  *out = *a + *b;
  return out;
}

D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  *out = *a - *b;
  return out;
}

D3DXVECTOR3* D3DXVec3Scale(D3DXVECTOR3* out, const D3DXVECTOR3* v, float s) {
  *out = *v * s;
  return out;
}

// With a component going from 2 to 6, s = 0.25 gives 3. Rounding in b - a can leave the result at
// s = 1 slightly off b.
D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b, float s) {
  *out = *a + (*b - *a) * s;
  return out;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  // Components so small that their squares underflow to 0 in single precision also give length 0,
  // and so the zero vector.
  const float length = D3DXVec3Length(v);
  *out = length == 0.0f ? D3DXVECTOR3(0.0f, 0.0f, 0.0f) : *v / length;
  return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* mat) {
  const auto& m = mat->m;
  // For a matrix with last column (0, 0, 0, 1), w is 1 and the division changes nothing; with
  // D3DXMatrixPerspectiveFovLH's matrix w is the view depth, and this is the perspective divide.
  const float w = v->x * m[0][3] + v->y * m[1][3] + v->z * m[2][3] + m[3][3];
  *out = D3DXVECTOR3((v->x * m[0][0] + v->y * m[1][0] + v->z * m[2][0] + m[3][0]) / w,
                     (v->x * m[0][1] + v->y * m[1][1] + v->z * m[2][1] + m[3][1]) / w,
                     (v->x * m[0][2] + v->y * m[1][2] + v->z * m[2][2] + m[3][2]) / w);
  return out;
}

// The result takes on the matrix's scale, so a unit vector has to be normalised again after a
// scaling matrix.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* mat) {
  const auto& m = mat->m;
  *out = D3DXVECTOR3(v->x * m[0][0] + v->y * m[1][0] + v->z * m[2][0],
                     v->x * m[0][1] + v->y * m[1][1] + v->z * m[2][1],
                     v->x * m[0][2] + v->y * m[1][2] + v->z * m[2][2]);
  return out;
}
