// One update of an emitter: the spread keys, then every particle moved, and those
// whose life ran out born again at the mesh's current position.
#include "core/input_state.h"
#include "engine/particle_emitter.h"
#include "engine/particle_random.h"
#include "scene3ds/scene.h"

namespace {

constexpr float kSpreadStep = 0.01f;

D3DCOLOR BirthColour(const ParticleEmitter& emitter, float t) {
  if (emitter.visibleFrom < t && t < emitter.visibleUntil) {
    return D3DCOLOR_ARGB(emitter.alpha, emitter.red, emitter.green, emitter.blue);
  }
  return 0;  // transparent black: adds nothing
}

// A new life, colour, position and velocity for particle i.
void BearParticle(ParticleEmitter& emitter, size_t i, PointVertex& point, D3DCOLOR colour) {
  const D3DXMATRIX& world = emitter.mesh->worldMatrix;
  emitter.lives[i] = RandomParticleFraction() * emitter.lifeRange;
  point.colour = colour;
  D3DXVECTOR3 position;
  D3DXVec3TransformCoord(&position, &emitter.spawnPoints[i], &world);
  point.x = position.x;
  point.y = position.y;
  point.z = position.z;
  const float leanX = RandomParticleFraction() * emitter.spread;
  const float leanZ = RandomParticleFraction() * emitter.spread;
  const D3DXVECTOR3 direction(leanX, 1.0f, leanZ);
  D3DXVec3TransformNormal(&emitter.velocities[i], &direction, &world);
}

}  // namespace

void UpdateEmitter(ParticleEmitter& emitter, float t, const InputState& input) {
  if (input.keys[kSpreadUpKey] != 0) emitter.spread += kSpreadStep;
  if (input.keys[kSpreadDownKey] != 0) emitter.spread -= kSpreadStep;
  if (emitter.vertexBuffer == nullptr) return;

  BYTE* bytes = nullptr;
  if (emitter.vertexBuffer->Lock(0, 0, &bytes, D3DLOCK_DISCARD) != D3D_OK) return;
  auto* points = reinterpret_cast<PointVertex*>(bytes);
  const D3DCOLOR colour = BirthColour(emitter, t);
  for (size_t i = 0; i < static_cast<size_t>(emitter.particleCount); ++i) {
    PointVertex& point = points[i];
    const D3DXVECTOR3& velocity = emitter.velocities[i];
    point.x += velocity.x * emitter.speed;
    point.y += velocity.y * emitter.speed;
    point.z += velocity.z * emitter.speed;
    if (!(emitter.lives[i] >= 0.0f)) BearParticle(emitter, i, point, colour);
    emitter.lives[i] -= 1.0f;
  }
  emitter.vertexBuffer->Unlock();
}
