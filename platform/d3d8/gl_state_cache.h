// A shadow of the GL state the device sets: each setter compares with the value it
// last gave GL and skips the call when nothing changes. The device owns the context,
// so the shadow is the truth and GL state is never read back. GL errors are checked
// here (CheckErrors) in builds without NDEBUG.
#pragma once

#include <array>

#include "platform/d3d8/gl_api.h"

#include "platform/d3d8/conventions.h"

namespace d3d8 {

constexpr int kTextureUnits = 8;
constexpr int kUploadUnit = kTextureUnits - 1;  // texture unit used to create and upload

class GlStateCache {
 public:
  GlStateCache();

  void UseProgram(GLuint program);
  void BindTexture(int unit, GLuint texture);  // GL_TEXTURE_2D
  void BindSampler(int unit, GLuint sampler);
  void BindVertexArray(GLuint vertexArray);
  void BindFramebuffer(GLuint framebuffer);  // draw and read
  void SetBlend(bool enabled, GLenum source, GLenum destination, GLenum operation);
  void SetColorMask(bool r, bool g, bool b, bool a);
  void SetDepth(bool test, GLenum function, bool write);
  void SetCull(CullSetting cull);
  void SetPolygonMode(GLenum mode);
  void SetViewport(GLint x, GLint y, GLsizei width, GLsizei height);
  void SetScissor(bool enabled, GLint x, GLint y, GLsizei width, GLsizei height);

  // Deleted objects: a later object may reuse the name, so the shadow forgets them.
  void ForgetTexture(GLuint texture);
  void ForgetVertexArray(GLuint vertexArray);
  void ForgetFramebuffer(GLuint framebuffer);

  // Reports and clears pending GL errors (debug builds); `where` names the caller.
  static void CheckErrors(const char* where);

 private:
  void ActiveUnit(int unit);

  GLuint program_ = 0;
  int activeUnit_ = -1;
  std::array<GLuint, kTextureUnits> textures_{};
  std::array<GLuint, kTextureUnits> samplers_{};
  GLuint vertexArray_ = 0;
  GLuint framebuffer_ = 0;
  bool blendEnabled_ = false;
  GLenum blendSource_ = GL_ONE;
  GLenum blendDestination_ = GL_ZERO;
  GLenum blendOperation_ = GL_FUNC_ADD;
  std::array<bool, 4> colorMask_{true, true, true, true};
  bool depthTest_ = false;
  GLenum depthFunction_ = GL_LESS;
  bool depthWrite_ = true;
  CullSetting cull_{};
  GLenum polygonMode_ = kFillSolid;
  std::array<GLint, 4> viewport_{-1, -1, -1, -1};
  bool scissor_ = false;
  std::array<GLint, 4> scissorBox_{-1, -1, -1, -1};
};

}  // namespace d3d8
