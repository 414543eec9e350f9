// Scenes built in the test as the reader builds them (names in 15-byte buffers,
// geometry and key arrays from new[]), released with FreeScene3ds; and a headless
// device with the program's default states, whose working directory is a fresh
// temporary folder for the maps and "point.bmp".
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "scene3ds/scene.h"
#include "tests/d3d8/device_fixture.h"
#include "tests/support/temp_dir.h"

namespace enginetest {

// --- records appended to the scene's lists, in file order ---
MeshObject& AddMesh(Scene& scene, const char* name, std::vector<D3DXVECTOR3> vertices, std::vector<uint16_t> faces);
// A mesh of no vertices, as the keyframer's dummy nodes are.
MeshObject& AddDummy(Scene& scene, const char* name);
Material& AddMaterial(Scene& scene, const char* name);
OmniLight& AddOmniLight(Scene& scene, const char* name, D3DXVECTOR3 position, D3DXVECTOR3 colour);
SpotLight& AddSpotLight(Scene& scene, const char* name, D3DXVECTOR3 position, D3DXVECTOR3 target);
Camera& AddCamera(Scene& scene, const char* name, D3DXVECTOR3 position, D3DXVECTOR3 target);
char* NameBuffer(const char* text);  // 15 bytes, zero-filled

// --- key tracks (replacing what the track held) ---
void SetKeys(VectorTrack& track, std::initializer_list<std::pair<float, D3DXVECTOR3>> keys);
void SetKeys(ScalarTrack& track, std::initializer_list<std::pair<float, float>> keys);
void SetKeys(RotationTrack& track, std::initializer_list<std::pair<float, D3DXQUATERNION>> keys);

// A square of side 2 × half in the plane z = depth facing −z (towards a camera on
// the −z side looking along +z): two triangles whose normals point to −z, drawn
// counter-clockwise on screen, which the scene's clockwise culling keeps.
MeshObject& AddQuad(Scene& scene, const char* name, float half, float depth);

class EngineTest : public d3d8_test::DeviceTest {
 protected:
  void SetUp() override { OpenEngineDevice(128, 128); }
  void OpenEngineDevice(UINT width, UINT height);
  void TearDown() override;

  // A camera at (0, 0, −10) looking along +z with a 90° field of view (fov track 89),
  // selected, and the scene's aspect ratio set.
  Camera& AddFrontCamera();
  // Clears to black, animates at t and renders inside BeginScene/EndScene.
  void DrawFrame(float t);

  // Call-trace lines made while `run` runs.
  template <typename Run>
  std::vector<std::string> TraceOf(Run run) {
    device_->ClearCallTrace();
    device_->EnableCallTrace(true);
    run();
    device_->EnableCallTrace(false);
    return device_->CallTrace();
  }

  // Writes a BMP picture of one colour (0xAARRGGBB, alpha ignored) into the folder.
  void WriteSolidBmp(const std::string& name, int width, int height, uint32_t rgb) const;

  std::vector<std::string> Messages() const { return host_->Messages(); }

  Scene scene_;
  std::unique_ptr<testsupport::TempDir> folder_;
  std::unique_ptr<testsupport::ScopedWorkingDirectory> inFolder_;
};

// Lines of `lines` that begin with `prefix`.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix);

}  // namespace enginetest
