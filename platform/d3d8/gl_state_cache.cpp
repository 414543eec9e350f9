/*
 * Filters GL calls through a remembered copy of the state. The constructor puts GL into the state
 * that the member initialisers describe, and from then on each setter updates member and GL
 * together. This holds only while code that changes the same state goes through the class, or
 * calls the matching Forget method when it deletes an object. Values that have no effect while
 * their feature is off are neither sent nor recorded until it is on.
 */
#include "platform/d3d8/gl_state_cache.h"

#include <cstdio>

namespace d3d8 {

GlStateCache::GlStateCache() {
  // The state the shadow starts from, set rather than taken for granted: a context
  // may come with another device's state in it (a web page keeps its canvas's one
  // context from run to run). Plus the fixed settings of the layer.
  glUseProgram(0);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The loop leaves the last unit active while activeUnit_ is still -1, so the first call of
  // ActiveUnit always reaches GL.
  for (int unit = 0; unit < kTextureUnits; ++unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindSampler(static_cast<GLuint>(unit), 0);
  }
  // These values must equal the initialisers in the header; if one differed, a setter could skip a
  // call GL needs. Viewport and scissor box are not set here: they start at -1, and since a real
  // width is never negative, the first box given always goes through.
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  glBlendEquation(GL_FUNC_ADD);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  // The qualifier selects the free function from gl_api.h; the bare name would be the member,
  // which would find the mode unchanged and do nothing.
  d3d8::SetPolygonMode(kFillSolid);
  glDisable(GL_SCISSOR_TEST);
  UseFirstVertexForFlatShading();
  CheckErrors("GlStateCache");
}

void GlStateCache::UseProgram(GLuint program) {
  if (program_ == program) return;
  program_ = program;
  glUseProgram(program);
}

void GlStateCache::ActiveUnit(int unit) {
  if (activeUnit_ == unit) return;
  activeUnit_ = unit;
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
}

// `unit` indexes the arrays unchecked and must be from 0 to 7. glBindTexture acts on the active
// unit, so the unit is selected first; glBindSampler, in BindSampler, takes the unit as an
// argument and needs no such step.
void GlStateCache::BindTexture(int unit, GLuint texture) {
  if (textures_[unit] == texture) return;
  ActiveUnit(unit);
  textures_[unit] = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
}

void GlStateCache::BindSampler(int unit, GLuint sampler) {
  if (samplers_[unit] == sampler) return;
  samplers_[unit] = sampler;
  glBindSampler(static_cast<GLuint>(unit), sampler);
}

void GlStateCache::BindVertexArray(GLuint vertexArray) {
  if (vertexArray_ == vertexArray) return;
  vertexArray_ = vertexArray;
  glBindVertexArray(vertexArray);
}

void GlStateCache::BindFramebuffer(GLuint framebuffer) {
  if (framebuffer_ == framebuffer) return;
  framebuffer_ = framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlStateCache::SetBlend(bool enabled, GLenum source, GLenum destination, GLenum operation) {
  if (blendEnabled_ != enabled) {
    blendEnabled_ = enabled;
    if (enabled) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
  }
  // Factors passed with blending off are dropped and not recorded, so the members still match GL.
  // If GL holds (GL_ONE, GL_ZERO) and a disabled call passes others, the next enabled call
  // compares with (GL_ONE, GL_ZERO) and sends what differs.
  if (!enabled) return;
  if (blendSource_ != source || blendDestination_ != destination) {
    blendSource_ = source;
    blendDestination_ = destination;
    glBlendFunc(source, destination);
  }
  if (blendOperation_ != operation) {
    blendOperation_ = operation;
    glBlendEquation(operation);
  }
}

void GlStateCache::SetColorMask(bool r, bool g, bool b, bool a) {
  const std::array<bool, 4> mask{r, g, b, a};
  if (colorMask_ == mask) return;
  colorMask_ = mask;
  glColorMask(r, g, b, a);
}

void GlStateCache::SetDepth(bool test, GLenum function, bool write) {
  if (depthTest_ != test) {
    depthTest_ = test;
    if (test) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
  }
  if (test && depthFunction_ != function) {
    depthFunction_ = function;
    glDepthFunc(function);
  }
  // Tracked even with the test off, unlike the function, because the depth mask also governs
  // whether glClear writes depth.
  if (depthWrite_ != write) {
    depthWrite_ = write;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
  }
}

void GlStateCache::SetCull(CullSetting cull) {
  if (cull_.enabled != cull.enabled) {
    cull_.enabled = cull.enabled;
    if (cull.enabled) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
  }
  // The winding of front faces stays counter-clockwise, as the constructor set it; culling the
  // other winding is done by changing the face.
  if (cull.enabled && cull_.face != cull.face) {
    cull_.face = cull.face;
    glCullFace(cull.face);
  }
}

void GlStateCache::SetPolygonMode(GLenum mode) {
  if (polygonMode_ == mode) return;
  polygonMode_ = mode;
  d3d8::SetPolygonMode(mode);
}

void GlStateCache::SetViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  const std::array<GLint, 4> box{x, y, width, height};
  if (viewport_ == box) return;
  viewport_ = box;
  glViewport(x, y, width, height);
}

void GlStateCache::SetScissor(bool enabled, GLint x, GLint y, GLsizei width, GLsizei height) {
  if (scissor_ != enabled) {
    scissor_ = enabled;
    if (enabled) {
      glEnable(GL_SCISSOR_TEST);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
  }
  const std::array<GLint, 4> box{x, y, width, height};
  // A box given while the scissor is off is left out of scissorBox_ too, so it must be passed
  // again with the call that enables it.
  if (enabled && scissorBox_ != box) {
    scissorBox_ = box;
    glScissor(x, y, width, height);
  }
}

void GlStateCache::ForgetTexture(GLuint texture) {
  // One texture may be bound to several units, so all are searched. Zero is what GL itself binds
  // in place of a deleted texture in the current context.
  for (GLuint& bound : textures_) {
    if (bound == texture) bound = 0;
  }
}

void GlStateCache::ForgetVertexArray(GLuint vertexArray) {
  if (vertexArray_ == vertexArray) vertexArray_ = 0;
}

void GlStateCache::ForgetFramebuffer(GLuint framebuffer) {
  if (framebuffer_ == framebuffer) framebuffer_ = 0;
}

void GlStateCache::CheckErrors([[maybe_unused]] const char* where) {
#ifndef NDEBUG
  // GL can hold more than one error flag and glGetError clears one per call, so it is called until
  // none is left; otherwise a leftover would be blamed on a later caller.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    std::fprintf(stderr, "d3d8: GL error 0x%04X in %s\n", error, where);
  }
#endif
}

}  // namespace d3d8
