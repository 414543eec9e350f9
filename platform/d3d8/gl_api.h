// The OpenGL the layer draws with, and every difference between its two kinds in one
// place: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2)
// under emscripten. The rest of the layer is written once against what both have;
// where ES lacks something, the constant or function here says what the layer does
// instead.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define SCN_GL_ES 1
#else
#include <epoxy/gl.h>
#define SCN_GL_ES 0
#endif

namespace d3d8 {

class GlStateCache;

constexpr bool kGlEs = SCN_GL_ES != 0;

// Whether the current context is one the layer can draw with (3.3 core, or ES 3.0).
bool HasUsableGlContext();

// The first lines of every generated shader: the GLSL version, and under ES the
// default precisions, which ES requires in the fragment stage.
extern const char kGlslVersionHeader[];

// Vertex colours. D3DCOLOR bytes are B, G, R, A. Desktop GL reads them as (r, g, b, a)
// through the attribute size GL_BGRA; ES has no such size, so its vertex shader
// declares the bytes as they lie and swaps red and blue itself. kGlslColourInputs
// declares aDiffuse and aSpecular for the vertex shader at locations 3 and 4.
#if SCN_GL_ES
constexpr GLint kColourAttributeSize = 4;
#else
constexpr GLint kColourAttributeSize = GL_BGRA;
#endif
extern const char kGlslColourInputs[];

// Texels. The layer keeps 0xAARRGGBB words; desktop GL takes and gives them as they
// are (GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV), ES only as R, G, B, A bytes, so
// there the words are converted on the CPU on the way in and out.
//   AllocateColourLevel   storage for one level of the bound GL_TEXTURE_2D, no texels;
//   UploadColourTexels    a rectangle of it from `argb`, whose rows are rowLength long;
//   ReadColourPixels      the bound read framebuffer's width × height pixels into `argb`;
//   ReadTextureTexels     one level of a texture into `argb` (desktop: glGetTexImage;
//                         ES: through a framebuffer with the level attached).
void AllocateColourLevel(GLint level, GLsizei width, GLsizei height);
void UploadColourTexels(GLint level, GLint x, GLint y, GLsizei width, GLsizei height, const uint32_t* argb,
                        GLsizei rowLength);
void ReadColourPixels(GLsizei width, GLsizei height, uint32_t* argb);
void ReadTextureTexels(GlStateCache& gl, GLuint texture, GLint level, GLsizei width, GLsizei height, uint32_t* argb);

// X8R8G8B8 textures sample alpha as 1: desktop GL swizzles the bound texture's alpha
// to one; ES has no texture swizzle, so the fragment shader replaces the texel's
// alpha (the shader key marks such a stage).
constexpr bool kOpaqueAlphaInShader = kGlEs;
void SampleAlphaAsOne();

// Indexed draws with a base vertex: desktop GL draws them as they are; ES has no
// base-vertex draw, so the layer offsets the attribute pointers by base × stride
// instead and draws with a base of 0.
constexpr bool kBaseVertexDraws = !kGlEs;
void DrawIndexed(GLenum mode, GLsizei count, size_t firstIndexByte, GLint baseVertex);

// Buffers are uploaded through GL_COPY_WRITE_BUFFER, which leaves the vertex arrays'
// bindings alone. WebGL fixes a buffer's kind at its first binding, and a buffer first
// bound there can never hold indices; so under ES a new index buffer is first bound
// as one, with no vertex array bound. Nothing to do on the desktop.
void FirstBindIndexBuffer(GlStateCache& gl, GLuint buffer);

// Frame pacing: WebGL's fences can only be polled (the longest wait is 0), and the
// browser paces the frames itself, so under ES Present only flushes.
constexpr bool kTimedFenceWait = !kGlEs;

// Fill modes. The layer records them with desktop GL's names; ES has no polygon mode,
// so there wireframe is drawn as GL_LINES from the triangles' edges, points as points.
#if SCN_GL_ES
constexpr GLenum kFillPoint = 0x1B00;
constexpr GLenum kFillLine = 0x1B01;
constexpr GLenum kFillSolid = 0x1B02;
#else
constexpr GLenum kFillPoint = GL_POINT;
constexpr GLenum kFillLine = GL_LINE;
constexpr GLenum kFillSolid = GL_FILL;
#endif
constexpr bool kFillModeByIndices = kGlEs;
void SetPolygonMode(GLenum mode);

// A framebuffer's attachments: desktop GL draws into a colour target smaller than its
// depth surface as it is; WebGL 2 refuses attachments of different sizes, so there
// such a target is drawn into a stand-in of the depth surface's size, whose corner is
// copied into the target (render_targets.cpp).
constexpr bool kAttachmentsOfOneSize = kGlEs;

// Flat shading takes the first vertex's colour. Desktop GL is told so once; ES always
// takes the last vertex's, so there a flat draw's indices are rotated so that each
// primitive's first vertex comes last.
constexpr bool kFlatByIndices = kGlEs;
void UseFirstVertexForFlatShading();

}  // namespace d3d8
