// Render targets: the back buffer (two colour textures that swap at Present, so the
// last presented frame stays readable), the automatic depth-stencil buffer, and the
// framebuffer objects for each colour/depth pair in use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d8/gl_api.h"

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/gl_state_cache.h"

namespace d3d8 {

class RenderTargets {
 public:
  RenderTargets(GlStateCache& gl, UINT width, UINT height, D3DFORMAT format, bool autoDepth);
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  IDirect3DSurface8* BackBuffer() { return backBuffer_.get(); }
  IDirect3DSurface8* AutoDepth() { return autoDepth_.get(); }
  IDirect3DSurface8* Colour() { return colour_; }
  IDirect3DSurface8* Depth() { return depth_; }

  // Makes the pair current (null colour keeps the current one). Fails when the
  // colour surface is no render target or the depth surface is smaller than it.
  HRESULT Set(IDirect3DSurface8* colour, IDirect3DSurface8* depth);
  // Binds the framebuffer of the current pair for drawing. Without `withDepth` it
  // is the colour surface's alone and the depth surface keeps its contents (for
  // draws that neither test nor write depth: device_draw_shortcuts.cpp).
  // `overwritesColour`: what is drawn next writes every pixel of the colour surface
  // (a clear of all of it), so a stand-in need not take the surface's pixels first.
  void Bind(bool withDepth, bool overwritesColour = false);
  // Present: the back buffer just drawn becomes the presented frame.
  void SwapBackBuffers();
  bool HasPresented() const { return presentCount_ > 0; }
  uint64_t PresentCount() const { return presentCount_; }
  // Scales the presented frame into the window's default framebuffer.
  void BlitPresentedToWindow(int drawableWidth, int drawableHeight);
  // Pixels of a colour surface (0xAARRGGBB, top row first); `presented` reads the
  // last presented frame instead of the back buffer.
  bool Read(IDirect3DSurface8* surface, bool presented, std::vector<uint32_t>& argb);
  // A texture is going away: drop the framebuffers that use it, and detach it.
  void ForgetTexture(IDirect3DTexture8* texture);

 private:
  struct Framebuffer {
    GLuint colour = 0;
    GLint level = 0;
    GLuint depth = 0;
    GLuint framebuffer = 0;
  };
  GLuint ColourTexture(IDirect3DSurface8* surface, bool presented) const;
  GLuint FramebufferFor(GLuint colour, GLint level, GLuint depth);
  void DeleteFramebuffersOf(GLuint colour);
  // Where attachments must be of one size (gl_api.h): whether the current pair needs
  // the stand-in, the stand-in of the depth surface's size, and the copies of the
  // target's corner into it and back.
  bool NeedsStandIn() const;
  GLuint StandIn(UINT width, UINT height);
  void TakeIntoStandIn(bool keepPixels);
  void CopyOutOfStandIn();
  void Blit(GLuint from, GLuint to, UINT width, UINT height);

  GlStateCache& gl_;
  std::unique_ptr<IDirect3DSurface8> backBuffer_;
  std::unique_ptr<IDirect3DSurface8> autoDepth_;
  GLuint backTextures_[2] = {0, 0};
  int drawIndex_ = 0;  // back texture drawn into; the other holds the presented frame
  uint64_t presentCount_ = 0;
  IDirect3DSurface8* colour_ = nullptr;
  IDirect3DSurface8* depth_ = nullptr;
  GLuint current_ = 0;  // framebuffer of the current pair; 0 = look it up again
  GLuint currentColourOnly_ = 0;  // the same without the depth surface
  std::vector<Framebuffer> framebuffers_;
  GLuint standIn_ = 0;  // colour texture, made on first need
  UINT standInWidth_ = 0;
  UINT standInHeight_ = 0;
  IDirect3DSurface8* standInFor_ = nullptr;  // the target whose pixels the stand-in holds now
};

}  // namespace d3d8
