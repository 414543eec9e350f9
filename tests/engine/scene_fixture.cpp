/*
 * Builds a scene by hand in heap records and drives it through one frame on a test device. The Add
 * functions create a zero-initialised record, fill it and hang it on the end of one of the scene's
 * lists, then return a reference so that a test can add key tracks with SetKeys. The fixture owns
 * the scene and a temporary working directory: the device is opened first, records are added next,
 * DrawFrame animates and then renders them, and TearDown releases everything in reverse.
 */
#include "tests/engine/scene_fixture.h"

#include <cstring>

#include "app/window_and_device.h"
#include "engine/particle_scene.h"
#include "engine/scene_engine.h"
#include "scene3ds/scene3ds.h"
#include "tests/ijl/image_fixture.h"

namespace enginetest {

namespace {

template <typename Record>
void Append(Record*& head, Record* record) {
  // Walking the address of each link, not the record, lets an empty list take the same path: the
  // link written is then head itself.
  Record** link = &head;
  while (*link != nullptr) link = &(*link)->next;
  *link = record;
}

template <typename Record>
void AppendLinked(Record*& head, Record* record) {
  // The tail must be found before Append runs; afterwards the tail would be the record itself and
  // prev would point back at it. In an empty list prev becomes null.
  Record* last = head;
  while (last != nullptr && last->next != nullptr) last = last->next;
  record->prev = last;
  Append(head, record);
}

template <typename Key, typename Fill>
void Replace(uint32_t& keyCount, Key*& keys, size_t count, Fill fill) {
  // The old array is deleted first, which is harmless for a null pointer. The new one is
  // value-initialised, so fields that the fill leaves alone are zero. The fill takes its pointer
  // by value and may advance it without moving the track's own.
  delete[] keys;
  keyCount = static_cast<uint32_t>(count);
  keys = new Key[count]();
  fill(keys);
}

}  // namespace

char* NameBuffer(const char* text) {
  char* buffer = new char[15]();
  // At most 14 characters are copied into 15 zeroed bytes, so a longer name is cut and the
  // terminator stays in place.
  std::strncpy(buffer, text, 14);
  return buffer;
}

MeshObject& AddMesh(Scene& scene, const char* name, std::vector<D3DXVECTOR3> vertices, std::vector<uint16_t> faces) {
  auto* mesh = new MeshObject();
  mesh->name = NameBuffer(name);
  mesh->nodeId = static_cast<uint16_t>(scene.meshCount);
  mesh->parentId = 0xFFFF;
  // The prefix alone is not enough: "emitter" gives 0 and "emitter1" gives 1. The test reads the
  // full name, not the cut copy.
  mesh->isEmitter = std::strncmp(name, "emitter", 7) == 0 && std::strlen(name) > 7 ? 1 : 0;
  const size_t count = vertices.size();
  mesh->vertexCount = static_cast<int32_t>(count);
  // Three indices make a face, so the six of a quad give 2.
  mesh->faceCount = static_cast<int32_t>(faces.size() / 3);
  if (count > 0) {
    mesh->vertices = new D3DXVECTOR3[count];
    mesh->normals = new D3DXVECTOR3[count]();
    mesh->texCoords = new float[count][2]();
    for (size_t i = 0; i < count; ++i) {
      mesh->vertices[i] = vertices[i];
      // Each vertex gets its own coordinates, in steps that floats hold exactly: vertex 2 has
      // (0.5, 0.75).
      mesh->texCoords[i][0] = 0.25f * static_cast<float>(i);
      mesh->texCoords[i][1] = 1.0f - 0.125f * static_cast<float>(i);
    }
  }
  if (!faces.empty()) {
    mesh->faces = new uint16_t[faces.size()];
    std::memcpy(mesh->faces, faces.data(), faces.size() * sizeof(uint16_t));
  }
  AppendLinked(scene.meshes, mesh);
  ++scene.meshCount;
  scene.emitterCount += mesh->isEmitter;
  return *mesh;
}

MeshObject& AddDummy(Scene& scene, const char* name) {
  MeshObject& dummy = AddMesh(scene, name, {}, {});
  // Undoes the increment made in AddMesh; the record itself stays in the mesh list.
  --scene.meshCount;  // keyframer dummies are not counted
  return dummy;
}

Material& AddMaterial(Scene& scene, const char* name) {
  auto* material = new Material();
  material->name = NameBuffer(name);
  Append(scene.materials, material);
  return *material;
}

OmniLight& AddOmniLight(Scene& scene, const char* name, D3DXVECTOR3 position, D3DXVECTOR3 colour) {
  auto* light = new OmniLight();
  light->name = NameBuffer(name);
  // Here the three letters suffice, with nothing required after them.
  light->isFlare = std::strncmp(name, "flr", 3) == 0 ? 1 : 0;
  light->position = position;
  light->colour = colour;
  AppendLinked(scene.omniLights, light);
  ++scene.omniLightCount;
  return *light;
}

SpotLight& AddSpotLight(Scene& scene, const char* name, D3DXVECTOR3 position, D3DXVECTOR3 target) {
  auto* light = new SpotLight();
  light->name = NameBuffer(name);
  light->position = position;
  light->target = target;
  AppendLinked(scene.spotLights, light);
  return *light;
}

Camera& AddCamera(Scene& scene, const char* name, D3DXVECTOR3 position, D3DXVECTOR3 target) {
  auto* camera = new Camera();
  camera->name = NameBuffer(name);
  camera->position = position;
  camera->target = target;
  AppendLinked(scene.cameras, camera);
  ++scene.cameraCount;
  return *camera;
}

void SetKeys(VectorTrack& track, std::initializer_list<std::pair<float, D3DXVECTOR3>> keys) {
  // Only frame and value come from the caller; the other key fields are written as zero.
  Replace(track.keyCount, track.keys, keys.size(), [&](VectorKey* out) {
    for (const auto& [frame, value] : keys) *out++ = VectorKey{frame, value, {}, {}, 0.0f, 0.0f, 0.0f};
  });
}

void SetKeys(ScalarTrack& track, std::initializer_list<std::pair<float, float>> keys) {
  Replace(track.keyCount, track.keys, keys.size(), [&](ScalarKey* out) {
    for (const auto& [frame, value] : keys) *out++ = ScalarKey{frame, value, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  });
}

void SetKeys(RotationTrack& track, std::initializer_list<std::pair<float, D3DXQUATERNION>> keys) {
  Replace(track.keyCount, track.keys, keys.size(), [&](RotationKey* out) {
    for (const auto& [frame, rotation] : keys) *out++ = RotationKey{frame, rotation};
  });
}

MeshObject& AddQuad(Scene& scene, const char* name, float half, float depth) {
  // Corners run bottom left, top left, top right, bottom right as seen from the −z side. Both
  // triangles start at corner 0 and share the diagonal to corner 2; swapping two indices of one
  // would reverse its winding and get it culled.
  return AddMesh(scene, name,
                 {{-half, -half, depth}, {-half, half, depth}, {half, half, depth}, {half, -half, depth}},
                 {0, 2, 1, 0, 3, 2});
}

void EngineTest::OpenEngineDevice(UINT width, UINT height) {
  folder_ = std::make_unique<testsupport::TempDir>();
  inFolder_ = std::make_unique<testsupport::ScopedWorkingDirectory>(folder_->path());
  OpenDevice(width, height);
  // The states are set only if a device was obtained, so a failed open does not dereference null
  // here.
  if (device_ != nullptr) SetDefaultDeviceStates(*device_);
}

void EngineTest::TearDown() {
  // Emitters are released while the scene's records still exist, and both before the base class
  // tears down. The working directory is restored before its folder object is destroyed.
  FreeSceneEmitters(scene_);
  FreeScene3ds(&scene_);
  DeviceTest::TearDown();
  inFolder_.reset();
  folder_.reset();
}

Camera& EngineTest::AddFrontCamera() {
  Camera& camera = AddCamera(scene_, "Front", {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
  SetKeys(camera.fovTrack, {{0.0f, 89.0f}});
  // The count has already grown, so the camera just added is selected by a number starting at 1.
  SelectCamera(scene_, scene_.cameraCount);
  // Both sides are cast because integer division would turn 160 by 120 into 1 instead of 1.333.
  scene_.aspectRatio = static_cast<float>(width_) / static_cast<float>(height_);
  return camera;
}

void EngineTest::DrawFrame(float t) {
  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  device_->BeginScene();
  // Device states outlast a frame, so blending is put back to plain overwriting before the scene
  // draws; otherwise the last frame's blend factors would carry over.
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  AnimateScene(*device_, scene_, t);
  RenderScene(*device_, scene_);
  device_->EndScene();
}

void EngineTest::WriteSolidBmp(const std::string& name, int width, int height, uint32_t rgb) const {
  ijltest::Picture picture;
  picture.width = width;
  picture.height = height;
  // Alpha is forced to opaque: 0x00FF8000 is stored as 0xFFFF8000.
  picture.pixels.assign(static_cast<size_t>(width * height), 0xFF000000 | rgb);
  folder_->Write(name, ijltest::BmpBytes(picture, ijltest::BmpOptions{}));
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    // Searching backwards from position 0 can match only at the start of the line. An empty prefix
    // matches every line, and order and duplicates are kept.
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

}  // namespace enginetest
