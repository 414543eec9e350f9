// The demo disk's main scene on a headless device, loaded and built as the loading
// step does it ("!models\Scene.3ds", camera 1, the display's aspect ratio, the
// texture folder "!models\", the turntable meshes, "Engine.cfg"), and drawn as the
// frame draws it after tick 300. Shared by the engine's demo test, its frame tool
// and its benchmark; needs no test framework.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "platform/d3d8/d3d8.h"
#include "platform/host/offline_host.h"
#include "player/turntable.h"
#include "scene3ds/scene.h"

namespace enginedemo {

// An offline host with its headless context and a width × height device with
// automatic depth, released with the object.
class HeadlessDevice {
 public:
  HeadlessDevice() = default;
  ~HeadlessDevice();
  HeadlessDevice(const HeadlessDevice&) = delete;
  HeadlessDevice& operator=(const HeadlessDevice&) = delete;

  // False, with the reason in error(), when no context or device can be made.
  bool Open(unsigned width, unsigned height);

  IDirect3DDevice8& device() { return *device_; }
  host::OfflineHost& host() { return *host_; }
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<host::OfflineHost> host_;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  std::string error_;
};

class DemoScene {
 public:
  DemoScene();
  ~DemoScene();
  DemoScene(const DemoScene&) = delete;
  DemoScene& operator=(const DemoScene&) = delete;

  // Writes the demo content set (without the music) into a fresh temporary folder
  // when `dataDir` is empty, or uses `dataDir` as it is; makes it the working
  // directory, opens a width × height headless device with the program's default
  // states, and loads and builds the main scene. False, with the reason in error(),
  // when no headless context or device can be made or the scene file cannot be read.
  bool Open(unsigned width, unsigned height, const std::string& dataDir = "");

  // One frame's scene work at show tick t (> 300): clear, AnimateScene at t − 300,
  // the record at angle t × 0.015 and the tonearm at `armPosition`, RenderScene. The
  // frame is left in the back buffer (see Pixels); nothing is presented.
  void DrawFrame(float t, float armPosition = 0.0f);

  // The back buffer, 0xAARRGGBB, top row first.
  std::vector<uint32_t> Pixels();
  // Writes the back buffer as a PNG file.
  bool WritePng(const std::string& path);

  Scene& scene() { return scene_; }
  IDirect3DDevice8& device() { return headless_.device(); }
  const Turntable& turntable() const { return turntable_; }
  // Messages shown while loading (a missing map shows "Error!!!!").
  const std::vector<std::string>& messages() { return headless_.host().Messages(); }
  const std::string& error() const { return error_; }
  unsigned width() const { return width_; }
  unsigned height() const { return height_; }

 private:
  void WriteContent();

  std::filesystem::path folder_;  // the working directory while open
  bool ownsFolder_ = false;
  std::filesystem::path previousDirectory_;
  HeadlessDevice headless_;
  Scene scene_;
  Turntable turntable_;
  FrameClock clock_;
  unsigned width_ = 0;
  unsigned height_ = 0;
  std::string error_;
};

}  // namespace enginedemo
