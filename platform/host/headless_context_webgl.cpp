// The headless context of the web build: a WebGL 2 context (OpenGL ES 3.0) on a
// hidden canvas of its own, so that the offline host and the device draw in a browser
// as they do on the desktop, into framebuffer objects only. A canvas has one context
// for its whole life, so each context gets a new canvas and starts from GL's defaults,
// as the device's state shadow expects; the canvas goes with its context. Under node,
// with no page, Create fails as a build without a context does.
#include <emscripten/em_js.h>
#include <emscripten/html5_webgl.h>

#include <cstdint>
#include <string>

#include "platform/host/headless_context.h"

namespace {

// Adds the hidden canvas "scn-headless-N" to the page; false without a page.
EM_JS(int, AddHeadlessCanvas, (int number), {
  if (typeof document == 'undefined') return 0;
  var canvas = document.createElement('canvas');
  canvas.id = 'scn-headless-' + number;
  canvas.width = 1;
  canvas.height = 1;
  canvas.style.display = 'none';
  document.body.appendChild(canvas);
  return 1;
});

// Gives the canvas's context back to the browser at once and takes the canvas away.
EM_JS(void, RemoveHeadlessCanvas, (int number), {
  var canvas = document.getElementById('scn-headless-' + number);
  if (!canvas) return;
  var gl = canvas.getContext('webgl2');
  var lose = gl && gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  canvas.remove();
});

int lastCanvas = 0;

}  // namespace

namespace host {

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string& error) {
  const int number = ++lastCanvas;
  if (AddHeadlessCanvas(number) == 0) {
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
  const std::string target = "#scn-headless-" + std::to_string(number);
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(target.c_str(), &attributes);
  if (context <= 0) {
    RemoveHeadlessCanvas(number);
    error = "cannot create a WebGL 2 context";
    return nullptr;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    emscripten_webgl_destroy_context(context);
    RemoveHeadlessCanvas(number);
    error = "cannot make the WebGL 2 context current";
    return nullptr;
  }
  std::unique_ptr<HeadlessContext> made(new HeadlessContext());
  made->display_ = reinterpret_cast<void*>(static_cast<intptr_t>(number));
  made->context_ = reinterpret_cast<void*>(static_cast<intptr_t>(context));
  return made;
}

HeadlessContext::~HeadlessContext() {
  emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(context_)));
  RemoveHeadlessCanvas(static_cast<int>(reinterpret_cast<intptr_t>(display_)));
}

}  // namespace host
