/*
 * Gives the rest of the layer one set of calls over two kinds of OpenGL; SCN_GL_ES picks one of
 * the two bodies of each at compile time. The texel and draw functions work on whatever texture,
 * framebuffer or buffers the caller has bound, except ReadTextureTexels, which binds its own
 * object through GlStateCache so that the shadow stays in step. A function with nothing to do
 * under one kind has an empty body there, so callers need no conditional code around the call.
 */
#include "platform/d3d8/gl_api.h"

#include <cstring>
#include <vector>

#include "platform/d3d8/gl_state_cache.h"

namespace d3d8 {

#if SCN_GL_ES

namespace {

// 0xAARRGGBB words ↔ R, G, B, A bytes. On the little-endian machines emscripten
// targets, a word's bytes are B, G, R, A, so the conversion swaps the first and third.
uint32_t SwapRedBlue(uint32_t word) {
  // Alpha and green stay where they are while the outer two colour bytes trade places: 0xFF112233
  // becomes 0xFF332211. Applying it twice gives the word back, so uploads and read-backs share it.
  return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
}

}  // namespace

bool HasUsableGlContext() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // glGetString gives null when no context is current, so that is tested before the comparison.
  // Only the first 11 characters are compared, which lets any 3.x version of ES through.
  return version != nullptr && std::strncmp(version, "OpenGL ES 3", 11) == 0;
}

const char kGlslVersionHeader[] = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

const char kGlslColourInputs[] =
    "layout(location = 3) in vec4 aDiffuseBytes;\n"
    "layout(location = 4) in vec4 aSpecularBytes;\n"
    "#define aDiffuse (aDiffuseBytes.bgra)\n"
    "#define aSpecular (aSpecularBytes.bgra)\n";

void AllocateColourLevel(GLint level, GLsizei width, GLsizei height) {
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

void UploadColourTexels(GLint level, GLint x, GLint y, GLsizei width, GLsizei height, const uint32_t* argb,
                        GLsizei rowLength) {
  // The converted copy is packed tightly, width words to a row, so the upload needs no row length.
  // Only the source steps by rowLength: for a 2-wide rectangle in rows of 8, row 1 is read from
  // argb[8] and written to rgba[2].
  std::vector<uint32_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (GLsizei row = 0; row < height; ++row) {
    const uint32_t* from = argb + static_cast<size_t>(row) * static_cast<size_t>(rowLength);
    uint32_t* to = rgba.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
    for (GLsizei i = 0; i < width; ++i) to[i] = SwapRedBlue(from[i]);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void ReadColourPixels(GLsizei width, GLsizei height, uint32_t* argb) {
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, argb);
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Converted in place, so `argb` must have room for width × height words and needs no second
  // buffer.
  for (size_t i = 0; i < count; ++i) argb[i] = SwapRedBlue(argb[i]);
}

void ReadTextureTexels(GlStateCache& gl, GLuint texture, GLint level, GLsizei width, GLsizei height, uint32_t* argb) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  gl.BindFramebuffer(framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
  ReadColourPixels(width, height, argb);
  // GL falls back to framebuffer 0 when the bound one is deleted, and this makes the shadow say
  // the same. The caller's earlier framebuffer is not restored, so it has to be bound again before
  // drawing.
  gl.ForgetFramebuffer(framebuffer);
  glDeleteFramebuffers(1, &framebuffer);
}

void SampleAlphaAsOne() {}

// The offset counts bytes into the bound index buffer, not indices: with 16-bit indices, a draw
// from index 6 passes 12.
void DrawIndexed(GLenum mode, GLsizei count, size_t firstIndexByte, GLint /*baseVertex*/) {
  glDrawElements(mode, count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(firstIndexByte));
}

void FirstBindIndexBuffer(GlStateCache& gl, GLuint buffer) {
  // The index buffer binding belongs to the vertex array bound at the time, so without this step
  // the bind below would replace the index buffer of whichever array was last used.
  gl.BindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void SetPolygonMode(GLenum /*mode*/) {}

void UseFirstVertexForFlatShading() {}

#else

bool HasUsableGlContext() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // epoxy_gl_version returns ten times the major version plus the minor one, so 33 stands for 3.3.
  return version != nullptr && epoxy_gl_version() >= 33;
}

const char kGlslVersionHeader[] = "#version 330 core\n";

const char kGlslColourInputs[] =
    "layout(location = 3) in vec4 aDiffuse;\n"
    "layout(location = 4) in vec4 aSpecular;\n";

void AllocateColourLevel(GLint level, GLsizei width, GLsizei height) {
  // The unsized internal format keeps the texels in the words' own byte order, so
  // uploads and read-backs are plain copies (conventions.h, 6).
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
}

void UploadColourTexels(GLint level, GLint x, GLint y, GLsizei width, GLsizei height, const uint32_t* argb,
                        GLsizei rowLength) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Lets GL step over the rest of each source row, so a rectangle can be taken straight from a
  // wider image. The setting is global and outlasts the call, hence the return to 0, which means
  // tightly packed rows, after the upload.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void ReadColourPixels(GLsizei width, GLsizei height, uint32_t* argb) {
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
}

// glGetTexImage always returns the whole level, so the size goes unused and `argb` must hold all
// of that level's texels.
void ReadTextureTexels(GlStateCache& gl, GLuint texture, GLint level, GLsizei /*width*/, GLsizei /*height*/,
                       uint32_t* argb) {
  gl.BindTexture(kUploadUnit, texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
}

// The swizzle is stored in the texture object bound to the active unit, so it stays with that
// texture through later binds.
void SampleAlphaAsOne() { glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE); }

void DrawIndexed(GLenum mode, GLsizei count, size_t firstIndexByte, GLint baseVertex) {
  glDrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(firstIndexByte),
                           baseVertex);
}

void FirstBindIndexBuffer(GlStateCache& /*gl*/, GLuint /*buffer*/) {}

void SetPolygonMode(GLenum mode) { glPolygonMode(GL_FRONT_AND_BACK, mode); }

void UseFirstVertexForFlatShading() { glProvokingVertex(GL_FIRST_VERTEX_CONVENTION); }

#endif

}  // namespace d3d8
