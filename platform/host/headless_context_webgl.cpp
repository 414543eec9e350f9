// The headless context of the web build: a WebGL 2 context (OpenGL ES 3.0) on a
// canvas of its own, made and left hidden in the page, so that the offline host and
// the device draw in a browser as they do on the desktop, into framebuffer objects
// only. Under node, with no page, Create fails as a build without a context does.
// The header's EGL display handle stays unused here.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include <emscripten/em_js.h>
#include <emscripten/html5_webgl.h>

#include <cstdint>

#include "platform/host/headless_context.h"

namespace {

// Makes the hidden canvas if there is none; false without a page.
EM_JS(int, MakeHeadlessCanvas, (), {
  if (typeof document == 'undefined') return 0;
  if (!document.getElementById('scn-headless')) {
    var canvas = document.createElement('canvas');
    canvas.id = 'scn-headless';
    canvas.width = 1;
    canvas.height = 1;
    canvas.style.display = 'none';
    document.body.appendChild(canvas);
  }
  return 1;
});

}  // namespace

namespace host {

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string& error) {
  if (MakeHeadlessCanvas() == 0) {
    error = "no web page to make a WebGL 2 context in";
    return nullptr;
  }
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The device draws into its own framebuffers: the canvas needs none of these.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#scn-headless", &attributes);
  if (context <= 0) {
    error = "cannot create a WebGL 2 context";
    return nullptr;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    emscripten_webgl_destroy_context(context);
    error = "cannot make the WebGL 2 context current";
    return nullptr;
  }
  std::unique_ptr<HeadlessContext> made(new HeadlessContext());
  made->context_ = reinterpret_cast<void*>(static_cast<intptr_t>(context));
  return made;
}

HeadlessContext::~HeadlessContext() {
  emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(context_)));
}

}  // namespace host
