/*
 * Builds emitters in memory for the tests and makes their random draws predictable. A test wraps
 * vertices in a mesh, has settings written to disk and read back into an emitter, seeds the
 * generator, updates, and then reads the vertex buffer. The generator's state is shared by
 * everything that draws from it, so both fixtures save it on construction and put it back on
 * destruction.
 */
#include "tests/engine/particle_fixture.h"

#include <sstream>
#include <utility>

#include "platform/crt/crt.h"

namespace particle_test {

EmitterMesh::EmitterMesh(const std::string& name, std::vector<D3DXVECTOR3> vertices)
    : name_(name.begin(), name.end()), vertices_(std::move(vertices)) {
  // The terminator goes in before data() is taken, since push_back may move the storage.
  name_.push_back('\0');
  mesh_.name = name_.data();
  mesh_.isEmitter = 1;
  mesh_.vertexCount = static_cast<int32_t>(vertices_.size());
  mesh_.vertices = vertices_.empty() ? nullptr : vertices_.data();
  D3DXMatrixIdentity(&mesh_.worldMatrix);
}

uint32_t SeedGivingNext(int value) {
  // The generator steps s' = s · 214013 + 2531011 (mod 2^32) and returns bits 16..30
  // of s'. Choose s' = value << 16 and step back with the multiplier's inverse.
  uint32_t inverse = 214013u;  // Newton's iteration for the inverse modulo 2^32
  // An odd number is its own inverse modulo 8, so 3 low bits start out right; each round doubles
  // that: 6, 12, 24, 48, past the 32 needed.
  for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
  const uint32_t next = static_cast<uint32_t>(value) << 16;
  return (next - 2531011u) * inverse;
}

float FractionOf(int value) { return static_cast<float>(value - 16384) / 16384.0f; }

int DrawsBetween(uint32_t from, uint32_t to, int limit) {
  for (int draws = 0; draws <= limit; ++draws) {
    // Compared before stepping, so equal states give 0 and exactly `limit` draws still count.
    if (from == to) return draws;
    from = from * 214013u + 2531011u;
  }
  return -1;
}

std::string Settings::Text() const {
  std::ostringstream text;
  text << count << ' ' << spread << ' ' << lifeRange << ' ' << speed << ' ' << pointSize << '\n'
       << red << ' ' << green << ' ' << blue << ' ' << alpha << '\n'
       << visibleFrom << ' ' << visibleUntil << '\n'
       << texture << '\n';
  return text.str();
}

ParticleFilesTest::ParticleFilesTest() : savedRandState_(crt::RandState()) {}

ParticleFilesTest::~ParticleFilesTest() { crt::srand(savedRandState_); }

ParticleDeviceTest::ParticleDeviceTest() : savedRandState_(crt::RandState()) {}

ParticleDeviceTest::~ParticleDeviceTest() { crt::srand(savedRandState_); }

void ParticleDeviceTest::MakeEmitter(ParticleEmitter& emitter, MeshObject& mesh, const Settings& settings) {
  // The file must exist before ReadEmitterSettings, which finds it through the name of
  // emitter.mesh.
  dir_.Write(std::string(mesh.name) + ".cfg", settings.Text());
  emitter.mesh = &mesh;
  ReadEmitterSettings(emitter);
  CreateEmitter(*device_, emitter);
}

std::vector<PointVertex> ParticleDeviceTest::Points(const ParticleEmitter& emitter) {
  std::vector<PointVertex> points;
  if (emitter.vertexBuffer == nullptr) return points;
  BYTE* bytes = nullptr;
  EXPECT_EQ(emitter.vertexBuffer->Lock(0, 0, &bytes, 0), D3D_OK);
  const auto* first = reinterpret_cast<const PointVertex*>(bytes);
  points.assign(first, first + emitter.particleCount);
  emitter.vertexBuffer->Unlock();
  return points;
}

}  // namespace particle_test
