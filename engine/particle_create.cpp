// Creating an emitter: its texture, arrays and vertex buffer, and every particle at
// a random point of the birth rectangle.
#include <algorithm>
#include <cstdio>

#include "engine/particle_emitter.h"
#include "engine/particle_random.h"
#include "platform/d3dx8/d3dx8_tex.h"
#include "scene3ds/scene.h"

namespace {

// Never drawn: every particle is born at the first update, before the first draw.
constexpr D3DCOLOR kUnbornColour = 0x5FFF0040;

// The largest x and z of the mesh's vertices, but at least −1000 each.
void MeasureBirthRectangle(ParticleEmitter& emitter) {
  emitter.extentX = -1000.0f;
  emitter.extentZ = -1000.0f;
  const MeshObject& mesh = *emitter.mesh;
  for (int32_t i = 0; i < mesh.vertexCount; ++i) {
    emitter.extentX = std::max(emitter.extentX, mesh.vertices[i].x);
    emitter.extentZ = std::max(emitter.extentZ, mesh.vertices[i].z);
  }
}

// The vertex buffer for particleCount points, or null (with a line on standard error
// when the count was meant to give particles). A count beyond kMaxParticles gets no
// buffer either: tens of millions of particles would stall the show for minutes a frame.
IDirect3DVertexBuffer8* MakeParticleBuffer(IDirect3DDevice8& device, const ParticleEmitter& emitter) {
  if (emitter.particleCount < 1) return nullptr;
  constexpr UINT kMaxCount = kMaxParticles;
  IDirect3DVertexBuffer8* buffer = nullptr;
  if (static_cast<UINT>(emitter.particleCount) <= kMaxCount) {
    const UINT length = static_cast<UINT>(emitter.particleCount) * sizeof(PointVertex);
    device.CreateVertexBuffer(length, 0, kPointVertexFormat, D3DPOOL_MANAGED, &buffer);
  }
  if (buffer == nullptr) {
    std::fprintf(stderr, "%s: no buffer for %d particles; the emitter shows none\n", emitter.mesh->name,
                 static_cast<int>(emitter.particleCount));
  }
  return buffer;
}

}  // namespace

void CreateEmitter(IDirect3DDevice8& device, ParticleEmitter& emitter) {
  if (emitter.textureName[0] != '\0') D3DXCreateTextureFromFileA(&device, emitter.textureName, &emitter.texture);
  MeasureBirthRectangle(emitter);
  // A mesh without vertices has no first vertex; its particles are born at height 0.
  const float birthHeight = emitter.mesh->vertexCount > 0 ? emitter.mesh->vertices[0].y : 0.0f;

  emitter.vertexBuffer = MakeParticleBuffer(device, emitter);
  if (emitter.vertexBuffer == nullptr) {
    emitter.particleCount = 0;
    return;
  }
  const auto count = static_cast<size_t>(emitter.particleCount);
  emitter.spawnPoints.resize(count);
  emitter.velocities.assign(count, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  emitter.lives.assign(count, -1.0f);

  BYTE* bytes = nullptr;
  if (emitter.vertexBuffer->Lock(0, 0, &bytes, D3DLOCK_DISCARD) != D3D_OK) return;
  auto* points = reinterpret_cast<PointVertex*>(bytes);
  for (size_t j = 0; j < count; ++j) {
    const float x = RandomParticleFraction() * emitter.extentX;
    const float z = RandomParticleFraction() * emitter.extentZ;
    emitter.spawnPoints[j] = D3DXVECTOR3(x, birthHeight, z);
    points[j] = PointVertex{x, birthHeight, z, kUnbornColour};
  }
  emitter.vertexBuffer->Unlock();
}
