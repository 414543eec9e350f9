// Resource creation and render targets.
#include <string>

#include "platform/d3d8/conventions.h"
#include "platform/d3d8/device_core.h"
#include "platform/d3d8/gl_convert.h"

namespace {

// Creates the device's buffers and textures and switches its render targets. Each creation checks
// its arguments, fills a storage object with its GL object and a running number, and wraps it in
// an interface object. The core's lists own these objects and the caller gets a bare pointer.
// Creation is traced last because the line names the new object, so a refused creation leaves no
// line, while SetRenderTarget is traced before it is tried.
const char* FormatName(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8: return "D3DFMT_A8R8G8B8";
    case D3DFMT_X8R8G8B8: return "D3DFMT_X8R8G8B8";
    case D3DFMT_INDEX16: return "D3DFMT_INDEX16";
    default: return "D3DFMT_OTHER";
  }
}

// Counts the levels down to 1x1 by halving the longer side: 256x64 halves eight times, 256 to 1,
// which gives 9 levels.
UINT FullChainLevels(UINT width, UINT height) {
  UINT levels = 1;
  for (UINT size = width > height ? width : height; size > 1; size >>= 1) ++levels;
  return levels;
}

// The bytes kept on the CPU side start as zeros and are uploaded at once, so both copies agree
// from the start. The caller still has to fill in the id and the vertex or index format.
std::unique_ptr<d3d8::BufferStorage> MakeBuffer(d3d8::DeviceCore& core, UINT length, DWORD usage, D3DPOOL pool,
                                                bool isIndex) {
  auto b = std::make_unique<d3d8::BufferStorage>();
  b->core = &core;
  b->usage = usage;
  b->pool = pool;
  b->isIndex = isIndex;
  b->bytes.assign(length, 0);
  glGenBuffers(1, &b->glBuffer);
  // glGenBuffers only reserves a name, and the buffer object comes into being at its first bind.
  // Index buffers get that bind here, before the upload.
  if (isIndex) d3d8::FirstBindIndexBuffer(core.gl, b->glBuffer);
  core.UploadBuffer(*b);
  return b;
}

// GL storage for every level, rows top first; X8R8G8B8 samples alpha as 1.
GLuint MakeGlTexture(d3d8::DeviceCore& core, const d3d8::TextureStorage& t) {
  GLuint name = 0;
  glGenTextures(1, &name);
  // The allocation and parameter calls below act on the bound texture, so the bind must come
  // first.
  core.gl.BindTexture(d3d8::kUploadUnit, name);
  for (UINT level = 0; level < t.levelCount; ++level) {
    d3d8::AllocateColourLevel(static_cast<GLint>(level), static_cast<GLsizei>(t.LevelWidth(level)),
                              static_cast<GLsizei>(t.LevelHeight(level)));
  }
  // GL's default maximum level is 1000. With a shorter chain the texture would be incomplete under
  // mipmapped filtering and would not sample properly; three levels need a maximum of 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(t.levelCount - 1));
  if (t.format == D3DFMT_X8R8G8B8) d3d8::SampleAlphaAsOne();
  d3d8::GlStateCache::CheckErrors("CreateTexture");
  return name;
}

// The surface only borrows its texture pointer. Its size counts 4 bytes a pixel, which fits both
// formats CreateTexture accepts: a 64x32 level gives 8192 bytes.
std::unique_ptr<IDirect3DSurface8> MakeLevelSurface(const d3d8::TextureStorage& t, IDirect3DTexture8* texture,
                                                    UINT level) {
  auto info = std::make_unique<d3d8::SurfaceInfo>();
  info->kind = d3d8::SurfaceKind::kTextureLevel;
  info->texture = texture;
  info->level = level;
  info->desc = D3DSURFACE_DESC{t.format, D3DRTYPE_SURFACE, t.usage, t.pool,
                               t.LevelWidth(level) * t.LevelHeight(level) * 4, D3DMULTISAMPLE_NONE,
                               t.LevelWidth(level), t.LevelHeight(level)};
  info->name = t.Name() + ".level" + std::to_string(level);
  return std::make_unique<IDirect3DSurface8>(std::move(info));
}

}  // namespace

HRESULT IDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer8** buffer) {
  d3d8::DeviceCore& core = *core_;
  if (buffer == nullptr || length == 0) return D3DERR_INVALIDCALL;
  auto storage = MakeBuffer(core, length, usage, pool, false);
  storage->fvf = fvf;
  storage->id = ++core.vertexBuffersMade;
  // The list holds pointers, so when it grows the buffers themselves stay put and the address
  // given to the caller remains valid.
  core.vertexBuffers.push_back(std::make_unique<IDirect3DVertexBuffer8>(std::move(storage)));
  *buffer = core.vertexBuffers.back().get();
  core.Trace([&] {
    return "CreateVertexBuffer(" + std::to_string(length) + ", " + d3d8::trace::Hex(usage) + ", " +
           d3d8::trace::Hex(fvf) + ", " + std::to_string(pool) + ") = " + (*buffer)->Storage().Name();
  });
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DIndexBuffer8** buffer) {
  d3d8::DeviceCore& core = *core_;
  // A zero length returns before *buffer is written, whereas a refused format returns with it set
  // to null.
  if (buffer == nullptr || length == 0) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  // Only 16-bit indices exist here, in line with the MaxVertexIndex of 0xFFFF that LayerCaps
  // reports.
  if (format != D3DFMT_INDEX16) {
    d3d8::ReportUnsupported("index format", format);
    return D3DERR_INVALIDCALL;
  }
  auto storage = MakeBuffer(core, length, usage, pool, true);
  storage->format = format;
  storage->id = ++core.indexBuffersMade;
  core.indexBuffers.push_back(std::make_unique<IDirect3DIndexBuffer8>(std::move(storage)));
  *buffer = core.indexBuffers.back().get();
  core.Trace([&] {
    return "CreateIndexBuffer(" + std::to_string(length) + ", " + d3d8::trace::Hex(usage) + ", " +
           FormatName(format) + ", " + std::to_string(pool) + ") = " + (*buffer)->Storage().Name();
  });
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DTexture8** texture) {
  d3d8::DeviceCore& core = *core_;
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (width == 0 || height == 0 || width > d3d8::kMaxTextureSize || height > d3d8::kMaxTextureSize) {
    return D3DERR_INVALIDCALL;
  }
  if (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) {
    d3d8::ReportUnsupported("texture format", format);
    return D3DERR_INVALIDCALL;
  }
  // Zero levels asks for the full chain, and a larger request is cut to it: at 256x256, 0 or 12
  // gives 9 levels and 3 gives 3.
  const UINT fullChain = FullChainLevels(width, height);
  auto t = std::make_unique<d3d8::TextureStorage>();
  t->core = &core;
  t->id = ++core.texturesMade;
  t->width = width;
  t->height = height;
  t->levelCount = levels == 0 || levels > fullChain ? fullChain : levels;
  // A render target gets a single level whatever was asked, so this must follow the line that
  // picks the count.
  if ((usage & D3DUSAGE_RENDERTARGET) != 0) t->levelCount = 1;
  t->usage = usage;
  t->format = format;
  t->pool = pool;
  // MakeGlTexture reads the size, level count and format from the storage, so those must be set by
  // now.
  t->glTexture = MakeGlTexture(core, *t);
  // These lists are indexed by level and must all have levelCount entries.
  t->cpuLevels.resize(t->levelCount);
  t->uploadedOnce.assign(t->levelCount, false);
  t->lockedRects.resize(t->levelCount);
  // The storage is about to move into the interface object, which leaves t null, so its address is
  // kept for the steps below.
  d3d8::TextureStorage* storage = t.get();
  core.textures.push_back(std::make_unique<IDirect3DTexture8>(std::move(t)));
  IDirect3DTexture8* made = core.textures.back().get();
  // Surfaces come last because each one points back to the finished interface object.
  for (UINT level = 0; level < storage->levelCount; ++level) {
    storage->surfaces.push_back(MakeLevelSurface(*storage, made, level));
  }
  *texture = made;
  // The traced level count is the one requested, not the number made.
  core.Trace([&] {
    return "CreateTexture(" + std::to_string(width) + ", " + std::to_string(height) + ", " + std::to_string(levels) +
           ", " + d3d8::trace::Hex(usage) + ", " + FormatName(format) + ", " + std::to_string(pool) + ") = " +
           storage->Name();
  });
  return D3D_OK;
}

// The pointer is borrowed: no reference count is raised, so the caller has nothing to release.
HRESULT IDirect3DDevice8::GetRenderTarget(IDirect3DSurface8** surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = core_->targets.Colour();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetDepthStencilSurface(IDirect3DSurface8** surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = core_->targets.Depth();
  // Without a depth surface the caller gets both a null pointer and an error code.
  return *surface != nullptr ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3DDevice8::SetRenderTarget(IDirect3DSurface8* colour, IDirect3DSurface8* depth) {
  d3d8::DeviceCore& core = *core_;
  core.Trace([&] {
    return "SetRenderTarget(" + (colour != nullptr ? colour->Info().name : std::string("null")) + ", " +
           (depth != nullptr ? depth->Info().name : std::string("null")) + ")";
  });
  const HRESULT result = core.targets.Set(colour, depth);
  // A refused pair leaves the viewport and the dirty bits as they were.
  if (result != D3D_OK) return result;
  // Every successful call resets the viewport, even for the same target, so a caller who wants its
  // own must set it after the target.
  core.ResetViewport();
  core.state.dirty |= d3d8::kDirtyDepth;  // depth may have come or gone
  return D3D_OK;
}
