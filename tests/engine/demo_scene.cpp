/*
 * Renders the demo scene without a visible window and gives its frames as pixels or PNG files.
 * Opening makes the content folder the working directory, then creates the device, loads the
 * scene, builds it on that device and last applies the engine settings. Drawing a frame sets the
 * shared clock, animates, places the turntable parts and renders; the pixel readers then take
 * whatever the back buffer holds. Teardown runs the other way, with scene resources freed while
 * the device still exists.
 */
#include "tests/engine/demo_scene.h"

#include <random>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"  // stb's PNG writer, seen only at -O3
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "app/window_and_device.h"
#include "engine/particle_scene.h"
#include "engine/scene_engine.h"
#include "player/engine_settings.h"
#include "scene3ds/scene3ds.h"
#include "tools/assetgen/content_set.h"
#include "tools/assetgen/data_folder.h"
#include "tests/support/headless_present.h"

namespace enginedemo {

namespace {

constexpr float kSceneStart = 300.0f;
constexpr float kRecordSpinRate = 0.015f;

}  // namespace

// Releases the device before the Direct3D object, both while the host is still alive, because
// host_ is destroyed only after this body. The null checks cover an Open that stopped halfway.
HeadlessDevice::~HeadlessDevice() {
  if (device_ != nullptr) device_->Release();
  if (d3d_ != nullptr) d3d_->Release();
  if (host_ != nullptr) host::SetCurrentHost(nullptr);
}

bool HeadlessDevice::Open(unsigned width, unsigned height) {
  host_ = std::make_unique<host::OfflineHost>();
  host::SetCurrentHost(host_.get());
  if (!host_->OpenWindow(host::WindowDesc{"engine", static_cast<int>(width), static_cast<int>(height), false})) {
    error_ = "no headless OpenGL 3.3 context (EGL surfaceless) on this machine";
    return false;
  }
  d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
  D3DPRESENT_PARAMETERS p = HeadlessPresentParameters(width, height);
  if (d3d_ == nullptr ||
      d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                         &device_) != D3D_OK) {
    error_ = "the headless device cannot be created";
    return false;
  }
  return true;
}

DemoScene::DemoScene() = default;

// The scene goes first, since headless_ and its device outlive this body. The old working
// directory is restored before the temporary folder, which was the current one, is removed; a
// failed removal is ignored.
DemoScene::~DemoScene() {
  FreeSceneEmitters(scene_);
  FreeScene3ds(&scene_);
  if (!previousDirectory_.empty()) std::filesystem::current_path(previousDirectory_);
  std::error_code ignored;
  if (ownsFolder_) std::filesystem::remove_all(folder_, ignored);
}

void DemoScene::WriteContent() {
  std::random_device random;
  folder_ = std::filesystem::temp_directory_path() / ("engine-demo-" + std::to_string(random()));
  std::filesystem::create_directories(folder_);
  // Set before the content is written, so a partly written folder is still removed. A folder given
  // by the caller leaves this false and is kept.
  ownsFolder_ = true;
  assetgen::DataFolder data(folder_);
  assetgen::WriteContentSet(data);
}

bool DemoScene::Open(unsigned width, unsigned height, const std::string& dataDir) {
  if (dataDir.empty()) {
    WriteContent();
  } else {
    // Made absolute before the working directory changes, as the log path is built from it later.
    folder_ = std::filesystem::absolute(dataDir);
  }
  previousDirectory_ = std::filesystem::current_path();
  std::filesystem::current_path(folder_);

  if (!headless_.Open(width, height)) {
    error_ = headless_.error();
    return false;
  }
  width_ = width;
  height_ = height;
  SetDefaultDeviceStates(device());

  if (LoadScene3ds("!models\\Scene.3ds", &scene_, (folder_ / "engine.log").string().c_str()) != 1) {
    error_ = "\"!models\\Scene.3ds\" cannot be read in " + folder_.string();
    return false;
  }
  SelectCamera(scene_, 1);
  scene_.aspectRatio = static_cast<float>(width) / static_cast<float>(static_cast<int32_t>(height));
  BuildScene(device(), scene_, "!models\\");
  FindTurntableMeshes(turntable_, scene_.meshes);
  // The turntable points at this object's own clock, so the tick stored by DrawFrame reaches it.
  turntable_.clock = &clock_;
  EngineSettings settings;
  ReadEngineSettings(settings);
  ApplyEngineSettings(settings, scene_);
  return true;
}

void DemoScene::DrawFrame(float t, float armPosition) {
  clock_.ticks = t;
  device().Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  device().BeginScene();
  device().SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device().SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  // At t = 900 the scene is animated at 600 and the record stands at angle 13.5.
  AnimateScene(device(), scene_, t - kSceneStart);
  UpdateRecordTransform(turntable_, t * kRecordSpinRate);
  UpdateTonearmTransform(turntable_, armPosition);
  RenderScene(device(), scene_);
  device().EndScene();
}

std::vector<uint32_t> DemoScene::Pixels() {
  std::vector<uint32_t> argb;
  device().ReadBackBuffer(argb);
  return argb;
}

bool DemoScene::WritePng(const std::string& path) {
  const std::vector<uint32_t> argb = Pixels();
  std::vector<uint8_t> rgb(argb.size() * 3);
  for (size_t i = 0; i < argb.size(); ++i) {
    // Drops alpha and reorders to bytes: 0xFF204060 becomes 0x20, 0x40, 0x60.
    rgb[3 * i] = static_cast<uint8_t>(argb[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(argb[i]);
  }
  const int w = static_cast<int>(width_);
  const int h = static_cast<int>(height_);
  return !argb.empty() && stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

}  // namespace enginedemo
