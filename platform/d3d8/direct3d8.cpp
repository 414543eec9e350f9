// IDirect3D8: the display's modes from the host, the layer's capabilities, and
// device creation on the GL context the host has made current.
#include <cstdio>
#include <cstring>

#include "platform/d3d8/device_core.h"
#include "platform/host/host.h"
#include "platform/win32/win32.h"

namespace d3d8 {
namespace {

// Answers what a program asks before it has a device, then creates the device. Display modes come
// from the host and are translated into Direct3D's terms, while capabilities are a fixed table
// that the device's own GetDeviceCaps returns too. There is one adapter and only the HAL device
// type. CreateDevice needs a GL context to be current already, and the device it returns keeps no
// link to the IDirect3D8 object.
D3DFORMAT FormatOf(const host::DisplayMode& mode) {
  switch (mode.bitsPerPixel) {
    case 32: return mode.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    case 24: return D3DFMT_R8G8B8;
    case 16: return D3DFMT_R5G6B5;
    case 15: return D3DFMT_X1R5G5B5;
    default: return D3DFMT_UNKNOWN;
  }
}

// A refresh rate the host gives as zero or less becomes 60: 640x480 at 32 bits without alpha and
// rate 0 turns into 640, 480, 60, X8R8G8B8.
D3DDISPLAYMODE ToDisplayMode(const host::DisplayMode& mode) {
  return D3DDISPLAYMODE{static_cast<UINT>(mode.width), static_cast<UINT>(mode.height),
                        mode.refreshHz > 0 ? static_cast<UINT>(mode.refreshHz) : 60u, FormatOf(mode)};
}

}  // namespace

D3DCAPS8 LayerCaps() {
  // Starting from zero means that any capability not set below reads as absent.
  D3DCAPS8 caps{};
  caps.DeviceType = D3DDEVTYPE_HAL;
  caps.AdapterOrdinal = D3DADAPTER_DEFAULT;
  caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_DRAWPRIMTLVERTEX;
  // CreateTexture and CreateDevice enforce this same limit, so the two must change together.
  caps.MaxTextureWidth = kMaxTextureSize;
  caps.MaxTextureHeight = kMaxTextureSize;
  caps.MaxTextureBlendStages = kStageCount;
  caps.MaxSimultaneousTextures = kStageCount;
  caps.MaxActiveLights = kMaxActiveLights;
  // The two matrices are those SetTransform takes as WORLD and WORLD1.
  caps.MaxVertexBlendMatrices = 2;
  caps.MaxPointSize = kMaxPointSize;
  caps.MaxPrimitiveCount = 0xFFFFF;
  caps.MaxVertexIndex = 0xFFFF;
  return caps;
}

}  // namespace d3d8

// A different SDK version gives null rather than an error code, so callers must test the pointer.
IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
  return sdkVersion == D3D_SDK_VERSION ? new IDirect3D8 : nullptr;
}

// The first call deletes the object, as no count is kept. Devices made through it are separate and
// live on.
ULONG IDirect3D8::Release() {
  delete this;
  return 0;
}

UINT IDirect3D8::GetAdapterCount() { return 1; }

UINT IDirect3D8::GetAdapterModeCount(UINT adapter) {
  if (adapter != D3DADAPTER_DEFAULT) return 0;
  return static_cast<UINT>(host::CurrentHost().DisplayModes().size());
}

HRESULT IDirect3D8::EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out) {
  if (out == nullptr || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  // The list is fetched afresh on each call and the index checked against that copy, so a count
  // obtained earlier may no longer fit.
  const std::vector<host::DisplayMode> modes = host::CurrentHost().DisplayModes();
  if (mode >= modes.size()) return D3DERR_INVALIDCALL;
  *out = d3d8::ToDisplayMode(modes[mode]);
  return D3D_OK;
}

HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* out) {
  if (out == nullptr || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  *out = d3d8::ToDisplayMode(host::CurrentHost().CurrentDisplayMode());
  return D3D_OK;
}

HRESULT IDirect3D8::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) {
  if (caps == nullptr || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  *caps = d3d8::LayerCaps();
  return D3D_OK;
}

HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD /*behaviourFlags*/,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device) {
  if (device == nullptr) return D3DERR_INVALIDCALL;
  *device = nullptr;
  // From here on, each failure leaves *device null.
  if (parameters == nullptr || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  const D3DPRESENT_PARAMETERS& p = *parameters;
  if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0 || p.BackBufferWidth > d3d8::kMaxTextureSize ||
      p.BackBufferHeight > d3d8::kMaxTextureSize) {
    return D3DERR_INVALIDCALL;
  }
  // The context is checked before the core is built, so a failure creates nothing that needs
  // undoing.
  if (!d3d8::HasUsableGlContext()) {
    std::fputs("d3d8: CreateDevice needs a current OpenGL 3.3 core context\n", stderr);
    return D3DERR_NOTAVAILABLE;
  }
  *device = new IDirect3DDevice8(std::make_unique<d3d8::DeviceCore>(p));
  // The window is changed only for a full-screen device with a focus window, and only once the
  // device exists.
  if (p.Windowed == FALSE && focusWindow != nullptr) {
    // An empty title keeps the window's own. The window's style says it is a pop-up
    // now, so that switching it back to a framed window (F11) knows where it stands.
    host::CurrentHost().OpenWindow(host::WindowDesc{"", static_cast<int>(p.BackBufferWidth),
                                                    static_cast<int>(p.BackBufferHeight), true});
    SetWindowLongA(focusWindow, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE));
  }
  return D3D_OK;
}
