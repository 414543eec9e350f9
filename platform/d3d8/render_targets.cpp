#include "platform/d3d8/render_targets.h"

#include <cstdio>

#include "platform/d3d8/conventions.h"
#include "platform/d3d8/resources.h"
#include "platform/host/letterbox.h"

namespace d3d8 {
namespace {

GLuint CreateColourTexture(GlStateCache& gl, UINT width, UINT height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  gl.BindTexture(kUploadUnit, texture);
  AllocateColourLevel(0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  // Only level 0 is allocated; with GL's default maximum level, a mipmapping filter would find the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return texture;
}

std::unique_ptr<IDirect3DSurface8> MakeSurface(SurfaceKind kind, UINT width, UINT height, D3DFORMAT format,
                                               DWORD usage, const char* name) {
  auto info = std::make_unique<SurfaceInfo>();
  info->kind = kind;
  info->desc.Format = format;
  info->desc.Type = D3DRTYPE_SURFACE;
  info->desc.Usage = usage;
  info->desc.Pool = D3DPOOL_DEFAULT;
  // Four bytes a pixel whatever the format: 640 x 480 gives 1,228,800.
  info->desc.Size = width * height * 4;
  info->desc.Width = width;
  info->desc.Height = height;
  info->name = name;
  return std::make_unique<IDirect3DSurface8>(std::move(info));
}

}  // namespace

RenderTargets::RenderTargets(GlStateCache& gl, UINT width, UINT height, D3DFORMAT format, bool autoDepth)
    : gl_(gl) {
  for (GLuint& texture : backTextures_) texture = CreateColourTexture(gl_, width, height);
  backBuffer_ = MakeSurface(SurfaceKind::kBackBuffer, width, height, format, D3DUSAGE_RENDERTARGET, "backbuffer");
  if (autoDepth) {
    autoDepth_ = MakeSurface(SurfaceKind::kDepthStencil, width, height, D3DFMT_D24S8, D3DUSAGE_DEPTHSTENCIL,
                             "depthstencil");
    // Depth only: the layer has no stencil states, so the D24S8 surface keeps its 24
    // depth bits and no stencil, and a depth write need not keep stencil bits intact
    // (a software rasteriser's depth test is about 6 % faster for it).
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    // Bind takes the depth attachment from here, and the destructor deletes it.
    autoDepth_->Info().renderbuffer = renderbuffer;
  }
  // colour_ is non-null from here on, which lets Set accept a null colour; depth_ stays null
  // without an automatic depth buffer.
  colour_ = backBuffer_.get();
  depth_ = autoDepth_.get();
  GlStateCache::CheckErrors("RenderTargets");
}

RenderTargets::~RenderTargets() {
  // The state cache must drop each name before GL deletes it, since GL may hand the same number
  // out again for a new object.
  for (const Framebuffer& entry : framebuffers_) {
    gl_.ForgetFramebuffer(entry.framebuffer);
    glDeleteFramebuffers(1, &entry.framebuffer);
  }
  for (GLuint texture : backTextures_) gl_.ForgetTexture(texture);
  glDeleteTextures(2, backTextures_);
  if (standIn_ != 0) {
    gl_.ForgetTexture(standIn_);
    glDeleteTextures(1, &standIn_);
  }
  if (autoDepth_ != nullptr) glDeleteRenderbuffers(1, &autoDepth_->Info().renderbuffer);
}

// Checks both surfaces before changing anything, so a refused call leaves the old pair current. A
// 640 x 480 target with a 512 x 512 depth surface fails because 512 < 640. A null depth is
// accepted and means drawing without one.
HRESULT RenderTargets::Set(IDirect3DSurface8* colour, IDirect3DSurface8* depth) {
  IDirect3DSurface8* newColour = colour != nullptr ? colour : colour_;
  const SurfaceInfo& c = newColour->Info();
  if (c.kind == SurfaceKind::kDepthStencil || (c.desc.Usage & D3DUSAGE_RENDERTARGET) == 0) {
    return D3DERR_INVALIDCALL;
  }
  if (depth != nullptr) {
    const SurfaceInfo& d = depth->Info();
    if (d.kind != SurfaceKind::kDepthStencil || d.desc.Width < c.desc.Width || d.desc.Height < c.desc.Height) {
      return D3DERR_INVALIDCALL;
    }
  }
  if (standInFor_ != nullptr && (newColour != standInFor_ || depth != depth_)) CopyOutOfStandIn();
  colour_ = newColour;
  depth_ = depth;
  current_ = 0;
  return D3D_OK;
}

bool RenderTargets::NeedsStandIn() const {
  if (!kAttachmentsOfOneSize || depth_ == nullptr) return false;
  const D3DSURFACE_DESC& c = colour_->Info().desc;
  const D3DSURFACE_DESC& d = depth_->Info().desc;
  return c.Width != d.Width || c.Height != d.Height;
}

GLuint RenderTargets::StandIn(UINT width, UINT height) {
  if (standIn_ != 0 && (standInWidth_ != width || standInHeight_ != height)) {
    // Framebuffers are looked up by texture name, so entries for the old texture must go first; a
    // reused name would otherwise match one of them.
    DeleteFramebuffersOf(standIn_);
    gl_.ForgetTexture(standIn_);
    glDeleteTextures(1, &standIn_);
    standIn_ = 0;
  }
  if (standIn_ == 0) {
    standIn_ = CreateColourTexture(gl_, width, height);
    standInWidth_ = width;
    standInHeight_ = height;
  }
  return standIn_;
}

void RenderTargets::Blit(GLuint from, GLuint to, UINT width, UINT height) {
  // A blit is clipped by the scissor rectangle, which would cut the copy short.
  gl_.SetScissor(false, 0, 0, 0, 0);
  gl_.BindFramebuffer(to);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  const auto w = static_cast<GLint>(width);
  const auto h = static_cast<GLint>(height);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, to);  // read and draw agree again, as the shadow has it
  GlStateCache::CheckErrors("RenderTargets::Blit");
}

void RenderTargets::TakeIntoStandIn(bool keepPixels) {
  const SurfaceInfo& target = colour_->Info();
  const GLuint standIn = StandIn(depth_->Info().desc.Width, depth_->Info().desc.Height);
  if (keepPixels) {
    Blit(FramebufferFor(ColourTexture(colour_, false), static_cast<GLint>(target.level), 0),
         FramebufferFor(standIn, 0, 0), target.desc.Width, target.desc.Height);
  }
  // From here the target's own texture is out of date until CopyOutOfStandIn runs.
  standInFor_ = colour_;
}

void RenderTargets::CopyOutOfStandIn() {
  const SurfaceInfo& target = standInFor_->Info();
  Blit(FramebufferFor(standIn_, 0, 0),
       FramebufferFor(ColourTexture(standInFor_, false), static_cast<GLint>(target.level), 0), target.desc.Width,
       target.desc.Height);
  standInFor_ = nullptr;
}

// Only the back buffer has a presented twin: with drawIndex_ 0, drawing uses texture 0 and
// presented reads use texture 1. A depth surface yields 0, which Read reports as failure.
GLuint RenderTargets::ColourTexture(IDirect3DSurface8* surface, bool presented) const {
  const SurfaceInfo& info = surface->Info();
  if (info.kind == SurfaceKind::kBackBuffer) return backTextures_[presented ? 1 - drawIndex_ : drawIndex_];
  if (info.kind == SurfaceKind::kTextureLevel) return info.texture->Storage().glTexture;
  return 0;
}

// A miss creates the framebuffer and leaves it bound, so callers bind what they need afterwards. A
// depth of 0 means no depth attachment.
GLuint RenderTargets::FramebufferFor(GLuint colour, GLint level, GLuint depth) {
  for (const Framebuffer& entry : framebuffers_) {
    if (entry.colour == colour && entry.level == level && entry.depth == depth) return entry.framebuffer;
  }
  Framebuffer entry{colour, level, depth, 0};
  glGenFramebuffers(1, &entry.framebuffer);
  gl_.BindFramebuffer(entry.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, level);
  if (depth != 0) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) std::fprintf(stderr, "d3d8: framebuffer incomplete (0x%04X)\n", status);
  // Kept even when incomplete, so the message appears once per combination and not at each bind.
  framebuffers_.push_back(entry);
  return entry.framebuffer;
}

void RenderTargets::Bind(bool withDepth, bool overwritesColour) {
  if (current_ == 0) {
    GLuint colour = ColourTexture(colour_, false);
    auto level = static_cast<GLint>(colour_->Info().level);
    if (NeedsStandIn()) {
      if (standInFor_ != colour_) TakeIntoStandIn(!overwritesColour);
      colour = standIn_;
      level = 0;
    }
    current_ = FramebufferFor(colour, level, depth_ != nullptr ? depth_->Info().renderbuffer : 0);
    currentColourOnly_ = depth_ != nullptr ? FramebufferFor(colour, level, 0) : current_;
  }
  gl_.BindFramebuffer(withDepth ? current_ : currentColourOnly_);
}

void RenderTargets::SwapBackBuffers() {
  drawIndex_ = 1 - drawIndex_;
  ++presentCount_;
  // The back buffer now means the other texture, so its cached framebuffer is stale. A texture
  // target does not depend on drawIndex_ and keeps its framebuffer.
  if (colour_->Info().kind == SurfaceKind::kBackBuffer) current_ = 0;
}

void RenderTargets::BlitPresentedToWindow(int drawableWidth, int drawableHeight) {
  const D3DSURFACE_DESC& desc = backBuffer_->Info().desc;
  const int width = static_cast<int>(desc.Width);
  const int height = static_cast<int>(desc.Height);
  const host::Letterbox box = host::FitBackBuffer(width, height, drawableWidth, drawableHeight);
  // Looked up before the window is bound, since creating a framebuffer changes the binding.
  const GLuint source = FramebufferFor(ColourTexture(backBuffer_.get(), true), 0, 0);
  gl_.BindFramebuffer(0);
  // Scissor and colour mask both limit glClear; left on, they could keep the bars around the
  // picture from turning black.
  gl_.SetScissor(false, 0, 0, 0, 0);
  gl_.SetColorMask(true, true, true, true);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const int left = static_cast<int>(box.offsetX);
  const int top = static_cast<int>(box.offsetY);
  // With scale 2.25 and offsetX 240, a 640-pixel width spans 240 to 1680. Fractions are cut off.
  const int right = left + static_cast<int>(box.scale * static_cast<float>(width));
  const int bottom = top + static_cast<int>(box.scale * static_cast<float>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  // Rows run top first in the back buffer and bottom first in the window.
  glBlitFramebuffer(0, 0, width, height, left, drawableHeight - top, right, drawableHeight - bottom,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl_.ForgetFramebuffer(0);
  gl_.BindFramebuffer(source);  // read and draw agree again
  current_ = 0;
  GlStateCache::CheckErrors("BlitPresentedToWindow");
}

bool RenderTargets::Read(IDirect3DSurface8* surface, bool presented, std::vector<uint32_t>& argb) {
  if (surface == nullptr || (presented && presentCount_ == 0)) return false;
  if (surface == standInFor_) CopyOutOfStandIn();
  const SurfaceInfo& info = surface->Info();
  const GLuint texture = ColourTexture(surface, presented);
  if (texture == 0) return false;
  const D3DSURFACE_DESC& desc = info.desc;
  argb.resize(static_cast<size_t>(desc.Width) * desc.Height);  // every pixel is read over
  gl_.BindFramebuffer(FramebufferFor(texture, static_cast<GLint>(info.level), 0));
  ReadColourPixels(static_cast<GLsizei>(desc.Width), static_cast<GLsizei>(desc.Height), argb.data());
  current_ = 0;
  if (desc.Format == D3DFMT_X8R8G8B8) {
    // For example 0x00102030 becomes 0xFF102030.
    for (uint32_t& pixel : argb) pixel |= 0xFF000000u;  // the X byte reads as opaque
  }
  GlStateCache::CheckErrors("RenderTargets::Read");
  return true;
}

void RenderTargets::DeleteFramebuffersOf(GLuint colour) {
  for (auto it = framebuffers_.begin(); it != framebuffers_.end();) {
    if (it->colour == colour) {
      gl_.ForgetFramebuffer(it->framebuffer);
      glDeleteFramebuffers(1, &it->framebuffer);
      it = framebuffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderTargets::ForgetTexture(IDirect3DTexture8* texture) {
  DeleteFramebuffersOf(texture->Storage().glTexture);
  if (colour_->Info().texture == texture) colour_ = backBuffer_.get();
  if (standInFor_ != nullptr && standInFor_->Info().texture == texture) standInFor_ = nullptr;
  current_ = 0;
}

}  // namespace d3d8
