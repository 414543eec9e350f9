// A headless OpenGL 3.3 core context: EGL on Mesa's surfaceless platform, with no
// window system and no surface (headless_context.cpp); in the web build a WebGL 2
// context on a hidden canvas of the page (headless_context_webgl.cpp). The offline
// host creates one; while it lives, its context is current on the creating thread
// and the GL functions draw into framebuffer objects only.
#pragma once

#include <memory>
#include <string>

namespace host {

class HeadlessContext {
 public:
  // Opens the surfaceless display, creates a 3.3 core context and makes it current
  // with no surface. Returns null and fills `error` when any step fails (no Mesa EGL,
  // no surfaceless platform, no 3.3 core support).
  static std::unique_ptr<HeadlessContext> Create(std::string& error);
  ~HeadlessContext();

  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

 private:
  HeadlessContext() = default;
  void* display_ = nullptr;  // EGLDisplay; on the web, the number of the context's canvas
  void* context_ = nullptr;  // EGLContext; on the web, the WebGL context's handle
};

}  // namespace host
