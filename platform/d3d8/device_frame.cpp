// Frame calls, draws, read-back and the call trace switch.
#include <algorithm>

#include "platform/d3d8/conventions.h"
#include "platform/d3d8/device_core.h"
#include "platform/host/host.h"

// Drives a Direct3D 8 device's frame on OpenGL: clearing, scene brackets, presenting, draws and
// reading pixels back. The methods work on the one DeviceCore the device owns, which holds the
// render targets, the state table, the GL state cache and the call trace. A frame runs BeginScene,
// draws, EndScene, Present, and Present refuses to run while a scene is open. Draw calls only pack
// their arguments into a DrawRequest for the core, while Clear talks to GL itself and so marks the
// state it disturbs for the next draw.
IDirect3DDevice8::IDirect3DDevice8(std::unique_ptr<d3d8::DeviceCore> core) : core_(std::move(core)) {}

IDirect3DDevice8::~IDirect3DDevice8() = default;

// There is no reference count: the first call destroys the device, its core and the buffers and
// textures the core owns. It relies on the device having been made with new, as CreateDevice does.
ULONG IDirect3DDevice8::Release() {
  delete this;
  return 0;
}

// Builds a GL clear mask from the flags, then clears box by box through the scissor, because
// glClear ignores the GL viewport but obeys the scissor.
HRESULT IDirect3DDevice8::Clear(DWORD rectCount, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                                DWORD stencil) {
  d3d8::DeviceCore& core = *core_;
  core.Trace([&] {
    char text[96];
    std::snprintf(text, sizeof text, "Clear(%lu, %s, 0x%lX, 0x%08lX, %g, %lu)", static_cast<unsigned long>(rectCount),
                  rects != nullptr ? "rects" : "null", static_cast<unsigned long>(flags),
                  static_cast<unsigned long>(color), static_cast<double>(z), static_cast<unsigned long>(stencil));
    return std::string(text);
  });
  // Asking for depth or stencil without a depth surface refuses the whole call, colour included,
  // before any GL state changes.
  if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && core.targets.Depth() == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  GLbitfield mask = 0;
  if ((flags & D3DCLEAR_TARGET) != 0) {
    const auto rgba = d3d8::ColorToRgba(color);
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    // glClear obeys the colour mask, so a mask left by an earlier draw would keep some channels
    // uncleared.
    core.gl.SetColorMask(true, true, true, true);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if ((flags & D3DCLEAR_ZBUFFER) != 0) {
    glClearDepthf(std::clamp(z, 0.0f, 1.0f));
    core.gl.SetDepth(false, GL_LESS, true);  // Clear ignores ZWRITEENABLE
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if ((flags & D3DCLEAR_STENCIL) != 0) {
    glClearStencil(static_cast<GLint>(stencil & 0xFFu));
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  if (mask == 0 || core.drawingSkipped) return D3D_OK;
  const D3DVIEWPORT8& vp = core.state.viewport;
  const LONG left = static_cast<LONG>(vp.X);
  const LONG top = static_cast<LONG>(vp.Y);
  const LONG right = left + static_cast<LONG>(vp.Width);
  const LONG bottom = top + static_cast<LONG>(vp.Height);
  const D3DRECT whole{left, top, right, bottom};
  const DWORD boxes = rects != nullptr && rectCount > 0 ? rectCount : 1;
  // With a viewport spanning 100 to 300, a rectangle from 50 to 200 becomes 100 to 200. One from 0
  // to 80 becomes 100 to 80, an inverted box that the clearing loop skips.
  const auto box = [&](DWORD i) {  // rectangle i within the viewport
    const D3DRECT& r = rects != nullptr && rectCount > 0 ? rects[i] : whole;
    return D3DRECT{std::max(r.x1, left), std::max(r.y1, top), std::min(r.x2, right), std::min(r.y2, bottom)};
  };
  const D3DSURFACE_DESC& target = core.targets.Colour()->Info().desc;
  // True only when a single box covers the whole target; several boxes that cover it between them
  // do not count. Bind is told so only if colour is being cleared too, the case in which no old
  // colour pixel survives.
  bool coversTarget = false;
  for (DWORD i = 0; i < boxes; ++i) {
    const D3DRECT b = box(i);
    coversTarget |= b.x1 <= 0 && b.y1 <= 0 && b.x2 >= static_cast<LONG>(target.Width) &&
                    b.y2 >= static_cast<LONG>(target.Height);
  }
  core.targets.Bind(true, (mask & GL_COLOR_BUFFER_BIT) != 0 && coversTarget);
  for (DWORD i = 0; i < boxes; ++i) {
    const D3DRECT b = box(i);
    // glScissor raises an error for a negative width or height, so boxes that miss the viewport
    // must not reach it.
    if (b.x1 >= b.x2 || b.y1 >= b.y2) continue;
    core.gl.SetScissor(true, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);  // rows run top first (conventions.h, 2)
    glClear(mask);
  }
  core.gl.SetScissor(false, 0, 0, 0, 0);
  // The colour mask and depth settings forced above may differ from the state table, so both
  // groups are marked for the next draw to set again.
  core.state.dirty |= d3d8::kDirtyBlend | d3d8::kDirtyDepth;
  d3d8::GlStateCache::CheckErrors("Clear");
  return D3D_OK;
}

// Scenes do not nest: a second BeginScene fails and leaves the first one open. No GL work happens
// here; the flag is what EndScene and Present test.
HRESULT IDirect3DDevice8::BeginScene() {
  core_->Trace([] { return std::string("BeginScene()"); });
  if (core_->inScene) return D3DERR_INVALIDCALL;
  core_->inScene = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::EndScene() {
  core_->Trace([] { return std::string("EndScene()"); });
  if (!core_->inScene) return D3DERR_INVALIDCALL;
  core_->inScene = false;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                                  const RGNDATA* dirtyRegion) {
  d3d8::DeviceCore& core = *core_;
  core.Trace([] { return std::string("Present()"); });
  // Only a whole-frame present to the device's own window is taken, so any rectangle, other window
  // or dirty region is refused.
  if (core.inScene || sourceRect != nullptr || destRect != nullptr || destWindow != nullptr ||
      dirtyRegion != nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // The swap comes before the copy to the window, which shows the buffer just presented. It also
  // runs without a window or with drawing skipped.
  core.targets.SwapBackBuffers();
  host::Host& host = host::CurrentHost();
  if (host.HasWindow() && !core.drawingSkipped) {
    int width = 0;
    int height = 0;
    host.DrawableSize(width, height);
    core.targets.BlitPresentedToWindow(width, height);
    host.SwapWindow();
  }
  core.pacer.FramePresented();
  return D3D_OK;
}

// The request's indexed flag is left at its default here.
HRESULT IDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  core_->Trace([&] { return d3d8::trace::DrawPrimitive(type, startVertex, primitiveCount); });
  d3d8::DrawRequest request;
  request.type = type;
  request.primitiveCount = primitiveCount;
  request.startVertex = startVertex;
  return core_->Draw(request);
}

// The base vertex is not an argument: SetIndices stored it in the state table.
HRESULT IDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount,
                                               UINT startIndex, UINT primitiveCount) {
  core_->Trace([&] {
    return d3d8::trace::DrawIndexedPrimitive(type, minIndex, vertexCount, startIndex, primitiveCount);
  });
  d3d8::DrawRequest request;
  request.type = type;
  request.primitiveCount = primitiveCount;
  request.indexed = true;
  request.startIndex = startIndex;
  request.minIndex = minIndex;
  request.vertexCount = vertexCount;
  return core_->Draw(request);
}

HRESULT IDirect3DDevice8::GetDeviceCaps(D3DCAPS8* caps) {
  if (caps == nullptr) return D3DERR_INVALIDCALL;
  *caps = d3d8::LayerCaps();
  return D3D_OK;
}

bool IDirect3DDevice8::ReadPresentedFrame(std::vector<uint32_t>& argb) {
  return core_->targets.Read(core_->targets.BackBuffer(), true, argb);
}

bool IDirect3DDevice8::ReadBackBuffer(std::vector<uint32_t>& argb) {
  return core_->targets.Read(core_->targets.BackBuffer(), false, argb);
}

uint64_t IDirect3DDevice8::PresentCount() const { return core_->targets.PresentCount(); }

bool IDirect3DDevice8::ReadSurface(IDirect3DSurface8* surface, std::vector<uint32_t>& argb) {
  return core_->targets.Read(surface, false, argb);
}

// While on, Clear succeeds without clearing, and Present still swaps buffers and paces the frame
// but leaves the window alone.
void IDirect3DDevice8::SkipDrawing(bool on) { core_->drawingSkipped = on; }

void IDirect3DDevice8::EnableCallTrace(bool on) { core_->trace.Enable(on); }

// The reference leads into the device's core, so it must not be used after Release.
const std::vector<std::string>& IDirect3DDevice8::CallTrace() const { return core_->trace.Lines(); }

void IDirect3DDevice8::ClearCallTrace() { core_->trace.Clear(); }
