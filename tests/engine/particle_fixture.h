// Emitter tests' fixtures: an emitter mesh built in memory, a working directory of
// its own for the settings and texture files, the headless device, and a way to make
// the generator's next value a chosen one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/input_state.h"
#include "engine/particle_emitter.h"
#include "scene3ds/scene.h"
#include "tests/d3d8/device_fixture.h"
#include "tests/support/temp_dir.h"

namespace particle_test {

// A MeshObject with its own name and vertices; the world matrix starts as identity.
class EmitterMesh {
 public:
  EmitterMesh(const std::string& name, std::vector<D3DXVECTOR3> vertices);
  EmitterMesh(const EmitterMesh&) = delete;
  EmitterMesh& operator=(const EmitterMesh&) = delete;

  MeshObject& mesh() { return mesh_; }

 private:
  std::vector<char> name_;
  std::vector<D3DXVECTOR3> vertices_;
  MeshObject mesh_;
};

// The generator state from which the next crt::rand() returns `value` (0..32767).
uint32_t SeedGivingNext(int value);
// The fraction (value − 16384) / 16384 that an emitter makes of a generator value.
float FractionOf(int value);
// How many generator values were drawn between two states (up to `limit`; −1 beyond).
int DrawsBetween(uint32_t from, uint32_t to, int limit = 100000);

// Settings text with the twelve tokens in the file's order.
struct Settings {
  int count = 4;
  float spread = 0.0f;
  float lifeRange = 100.0f;
  float speed = 1.0f;
  float pointSize = 10.0f;
  int red = 255, green = 255, blue = 255, alpha = 255;
  float visibleFrom = -1.0e9f;
  float visibleUntil = 1.0e9f;
  std::string texture = "none.bmp";
  std::string Text() const;
};

// Runs in a fresh working directory; restores the generator's state afterwards.
class ParticleFilesTest : public ::testing::Test {
 protected:
  ParticleFilesTest();
  ~ParticleFilesTest() override;

  void WriteFile(const std::string& relative, const std::string& bytes) { dir_.Write(relative, bytes); }

  testsupport::TempDir dir_;
  testsupport::ScopedWorkingDirectory cwd_{dir_.path()};
  uint32_t savedRandState_ = 0;
};

// The same, with the headless device.
class ParticleDeviceTest : public d3d8_test::DeviceTest {
 protected:
  ParticleDeviceTest();
  ~ParticleDeviceTest() override;
  void SetUp() override { OpenDevice(64, 64); }

  // Writes `settings` as "<mesh name>.cfg", reads them and creates the emitter.
  void MakeEmitter(ParticleEmitter& emitter, MeshObject& mesh, const Settings& settings);
  // The emitter's vertex buffer as it stands (locks and unlocks it).
  std::vector<PointVertex> Points(const ParticleEmitter& emitter);
  // UpdateEmitter with no key held.
  void Update(ParticleEmitter& emitter, float t) { UpdateEmitter(emitter, t, noKeys_); }

  testsupport::TempDir dir_;
  testsupport::ScopedWorkingDirectory cwd_{dir_.path()};
  InputState noKeys_{};
  uint32_t savedRandState_ = 0;
};

}  // namespace particle_test
