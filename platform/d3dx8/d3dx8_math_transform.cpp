// The composed matrices of the D3DX maths: view, projection and the
// scale-rotate-translate transformation.
#include <cmath>

#include "platform/d3dx8/d3dx8_math.h"

namespace {

// m := m·T(v).
void AppendTranslation(D3DXMATRIX& m, const D3DXVECTOR3& v) {
  D3DXMATRIX t;
  D3DXMatrixTranslation(&t, v.x, v.y, v.z);
  D3DXMatrixMultiply(&m, &m, &t);
}

// m := m·R(q), or m·R(q)⁻¹ (the transpose of a rotation) when inverse is set.
void AppendRotation(D3DXMATRIX& m, const D3DXQUATERNION& q, bool inverse) {
  D3DXMATRIX r;
  D3DXMatrixRotationQuaternion(&r, &q);
  // The transpose equals the inverse only while q is a unit quaternion.
  if (inverse) D3DXMatrixTranspose(&r, &r);
  D3DXMatrixMultiply(&m, &m, &r);
}

}  // namespace

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  D3DXVECTOR3 z = *at - *eye;
  D3DXVec3Normalize(&z, &z);
  D3DXVECTOR3 x;
  D3DXVec3Cross(&x, up, &z);
  // The cross product's length varies with the angle between up and z, hence the second
  // normalisation. If up is parallel to z and the product is exactly zero, x and y both end up as
  // zero vectors.
  D3DXVec3Normalize(&x, &x);
  D3DXVECTOR3 y;
  // Needs no normalising: z and x are already unit length and perpendicular.
  D3DXVec3Cross(&y, &z, &x);
  *out = D3DXMATRIX(x.x, y.x, z.x, 0,
                    x.y, y.y, z.y, 0,
                    x.z, y.z, z.z, 0,
                    -D3DXVec3Dot(&x, eye), -D3DXVec3Dot(&y, eye), -D3DXVec3Dot(&z, eye), 1);
  return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf) {
  // A field of view of 90° gives tan 45° = 1 and yScale 1; with an aspect of 2, xScale is 0.5.
  const float yScale = 1.0f / std::tan(fovy * 0.5f);
  const float xScale = yScale / aspect;
  // With zn = 1 and zf = 5 this is 1.25: view depth 1 gives (1.25 - 1.25) / 1 = 0, and depth 5
  // gives (6.25 - 1.25) / 5 = 1.
  const float depth = zf / (zf - zn);
  *out = D3DXMATRIX(xScale, 0, 0, 0,
                    0, yScale, 0, 0,
                    0, 0, depth, 1,
                    0, 0, -zn * depth, 0);
  return out;
}

D3DXMATRIX* D3DXMatrixTransformation(D3DXMATRIX* out, const D3DXVECTOR3* scalingCentre,
                                     const D3DXQUATERNION* scalingRotation, const D3DXVECTOR3* scaling,
                                     const D3DXVECTOR3* rotationCentre, const D3DXQUATERNION* rotation,
                                     const D3DXVECTOR3* translation) {
  // With row vectors, each matrix appended on the right acts after those before it, so the steps
  // below stand in the order they are applied.
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  if (scaling != nullptr) {
    if (scalingCentre != nullptr) AppendTranslation(m, -*scalingCentre);
    // Undoing the rotation first brings the rotated scaling axes onto the coordinate axes, where a
    // diagonal scaling works; the rotation is put back afterwards.
    if (scalingRotation != nullptr) AppendRotation(m, *scalingRotation, true);
    D3DXMATRIX s;
    D3DXMatrixScaling(&s, scaling->x, scaling->y, scaling->z);
    D3DXMatrixMultiply(&m, &m, &s);
    if (scalingRotation != nullptr) AppendRotation(m, *scalingRotation, false);
    if (scalingCentre != nullptr) AppendTranslation(m, *scalingCentre);
  }
  if (rotation != nullptr) {
    // A quarter turn about Z around (1, 0, 0) takes (2, 0, 0) to (1, 0, 0), then (0, 1, 0), then
    // (1, 1, 0).
    if (rotationCentre != nullptr) AppendTranslation(m, -*rotationCentre);
    AppendRotation(m, *rotation, false);
    if (rotationCentre != nullptr) AppendTranslation(m, *rotationCentre);
  }
  if (translation != nullptr) AppendTranslation(m, *translation);
  *out = m;
  return out;
}
