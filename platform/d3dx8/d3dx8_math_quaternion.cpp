// Quaternion functions of the D3DX maths.
#include <cmath>

#include "platform/d3dx8/d3dx8_math.h"

namespace {

// Gives the squared length when both arguments are the same, and for two unit quaternions the
// cosine of the angle between them, which the slerp uses.
float Dot(const D3DXQUATERNION& a, const D3DXQUATERNION& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Below this distance from 1 of |q1·q2| the slerp weights turn linear: sin θ is then
// too small to divide by.
constexpr float kSlerpLinearThreshold = 0.00001f;

}  // namespace

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out) {
  *out = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f);
  return out;
}

D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle) {
  D3DXVECTOR3 unit;
  D3DXVec3Normalize(&unit, axis);
  // A quaternion holds half the rotation angle: 90° about Z gives (0, 0, sin 45°, cos 45°) = (0,
  // 0, 0.7071, 0.7071).
  const float s = std::sin(angle * 0.5f);
  *out = D3DXQUATERNION(unit.x * s, unit.y * s, unit.z * s, std::cos(angle * 0.5f));
  return out;
}

D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* out, float yaw, float pitch, float roll) {
  // The three axis quaternions multiplied out in closed form. With pitch and roll 0 the result is
  // (0, sy, 0, cy), the yaw alone.
  const float sy = std::sin(yaw * 0.5f);
  const float cy = std::cos(yaw * 0.5f);
  const float sp = std::sin(pitch * 0.5f);
  const float cp = std::cos(pitch * 0.5f);
  const float sr = std::sin(roll * 0.5f);
  const float cr = std::cos(roll * 0.5f);
  *out = D3DXQUATERNION(sy * cp * sr + cy * sp * cr, sy * cp * cr - cy * sp * sr,
                        cy * cp * sr - sy * sp * cr, cy * cp * cr + sy * sp * sr);
  return out;
}

D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* q1,
                                       const D3DXQUATERNION* q2) {
  // Hamilton product q2·q1: w = w2·w1 − v2·v1, v = w2·v1 + w1·v2 + v2 × v1.
  const D3DXQUATERNION a = *q2;
  const D3DXQUATERNION b = *q1;
  *out = D3DXQUATERNION(a.w * b.x + b.w * a.x + (a.y * b.z - a.z * b.y),
                        a.w * b.y + b.w * a.y + (a.z * b.x - a.x * b.z),
                        a.w * b.z + b.w * a.z + (a.x * b.y - a.y * b.x),
                        a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z));
  return out;
}

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
  const float length = std::sqrt(Dot(*q, *q));
  *out = D3DXQUATERNION(q->x / length, q->y / length, q->z / length, q->w / length);
  return out;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* q1,
                                    const D3DXQUATERNION* q2, float t) {
  float d = Dot(*q1, *q2);
  float sign = 1.0f;
  // q and -q are the same rotation, so a negative cosine means that -q2 lies nearer to q1.
  // Flipping the sign keeps theta at 90° or less.
  if (d < 0.0f) {
    d = -d;
    sign = -1.0f;
  }
  float a = 1.0f - t;
  float b = t;
  // The test also guards acos: if rounding puts d slightly above 1, the difference is negative and
  // the linear weights stay.
  if (1.0f - d > kSlerpLinearThreshold) {
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    // Halfway between unit quaternions with d = 0, theta is 90° and both weights are sin 45° / 1 =
    // 0.7071, which keeps the result at unit length.
    a = std::sin((1.0f - t) * theta) / sinTheta;
    b = std::sin(t * theta) / sinTheta;
  }
  // Applied after the branch, so that the linear weights follow the shorter arc too.
  b *= sign;
  *out = D3DXQUATERNION(a * q1->x + b * q2->x, a * q1->y + b * q2->y, a * q1->z + b * q2->z,
                        a * q1->w + b * q2->w);
  return out;
}
