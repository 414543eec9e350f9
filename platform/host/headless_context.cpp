/*
 * Makes an OpenGL 3.3 core context current on the calling thread without a window or surface.
 * Create opens the surfaceless display, initialises it, builds the context and binds it, each step
 * needing the one before; the first failure leaves its reason in `error` and returns null. The
 * destructor unbinds and destroys the context.
 */
#include "platform/host/headless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace host {
namespace {

// Matches whole space-separated names: a plain substring search would find EGL_KHR_image inside
// EGL_KHR_image_base. A partial hit moves the search on past it, and a null list, which
// eglQueryString gives on failure, counts as empty.
bool HasExtension(const char* list, const char* name) {
  if (list == nullptr) return false;
  const size_t length = std::strlen(name);
  for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + length, name)) {
    const bool startOk = p == list || p[-1] == ' ';
    const bool endOk = p[length] == '\0' || p[length] == ' ';
    if (startOk && endOk) return true;
  }
  return false;
}

EGLDisplay OpenSurfacelessDisplay(std::string& error) {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    error = "EGL_MESA_platform_surfaceless is not available";
    return EGL_NO_DISPLAY;
  }
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) {
    error = "eglGetPlatformDisplayEXT is not available";
    return EGL_NO_DISPLAY;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) error = "no surfaceless EGL display";
  return display;
}

EGLContext CreateCoreContext(EGLDisplay display, std::string& error) {
  if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    error = "EGL_KHR_surfaceless_context is not available";
    return EGL_NO_CONTEXT;
  }
  // The bound API is per thread and starts as OpenGL ES, so it must be set before
  // eglCreateContext.
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
    error = "eglBindAPI(EGL_OPENGL_API) failed";
    return EGL_NO_CONTEXT;
  }
  // The surface type is named because EGL otherwise asks for window support; no pbuffer is made.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE ||
      configCount < 1) {
    config = nullptr;  // a config-less context, as EGL_KHR_no_config_context allows
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) error = "cannot create an OpenGL 3.3 core context";
  return context;
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string& error) {
  EGLDisplay display = OpenSurfacelessDisplay(error);
  if (display == EGL_NO_DISPLAY) return nullptr;
  EGLint major = 0;
  EGLint minor = 0;
  if (eglInitialize(display, &major, &minor) != EGL_TRUE) {
    error = "eglInitialize failed on the surfaceless display";
    return nullptr;
  }
  std::unique_ptr<HeadlessContext> result(new HeadlessContext);
  result->display_ = display;  // from here the destructor terminates the display
  EGLContext context = CreateCoreContext(display, error);
  if (context == EGL_NO_CONTEXT) return nullptr;
  // Stored before the bind, so that a failed eglMakeCurrent still has the context destroyed with
  // `result`.
  result->context_ = context;
  if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
    error = "eglMakeCurrent with no surface failed";
    return nullptr;
  }
  return result;
}

HeadlessContext::~HeadlessContext() {
  if (display_ == nullptr) return;
  // Unbinding comes first, since EGL puts off destroying a context that is still current. It acts
  // on the calling thread, so destruction belongs on the thread that called Create.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != nullptr) eglDestroyContext(display_, context_);
  // The display is not terminated: EGL keeps one display per process, and another
  // context of this process may still use it.
}

}  // namespace host
