// Direct3D 8, re-created on OpenGL 3.3 core (libepoxy): the subset the program and
// the D3DX layer call, under Direct3D 8's own names and numeric values.
//
// Contract:
// - One thread. Every call is made on the thread whose GL context is current: the
//   live host's window context or the offline host's headless context. The device
//   finds that context current when it is created and never creates one itself.
// - No COM: the classes are concrete; there is no QueryInterface and no reference
//   count. Release, where declared, frees the object at once. Resources belong to
//   their device and live until they are released or the device is.
// - Results follow Direct3D 8 (D3D_OK, D3DERR_INVALIDCALL, ...); the program does
//   not examine them, but tests and the D3DX layer may.
// - Emulated: the fixed-function pipeline of vertex lighting (point, spot and
//   directional lights, materials, ambient, specular, local viewer), texture stages
//   0 to 3 (DISABLE, SELECTARG1, SELECTARG2, MODULATE, MODULATE2X, MODULATE4X, ADD over
//   DIFFUSE, CURRENT, TEXTURE, TFACTOR, SPECULAR), alpha test, blending, depth,
//   culling, flat shading, wireframe, pre-transformed vertices, point sprites (drawn
//   as quads), one-weight vertex blending, texture render targets.
// - Not emulated: fog (its states are kept and have no effect), stencil, clip
//   planes, edge antialiasing (kept, no effect), programmable shaders, lost devices.
//
// The back buffer is an off-screen framebuffer (RGBA8 colour, 24-bit depth; the
// D24S8 surface holds no stencil bits, as nothing uses them); Present scales it into
// the window (live) or keeps it readable (offline, see ReadPresentedFrame), and keeps
// at most one frame in flight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/d3d8_enums.h"

class IDirect3DDevice8;
class IDirect3DSurface8;
class IDirect3DTexture8;
class IDirect3DVertexBuffer8;
class IDirect3DIndexBuffer8;
struct RGNDATA;

namespace d3d8 {
class DeviceCore;
struct TextureStorage;
struct BufferStorage;
struct SurfaceInfo;
}  // namespace d3d8

struct D3DRECT {
  LONG x1;
  LONG y1;
  LONG x2;
  LONG y2;
};

struct D3DDISPLAYMODE {
  UINT Width;
  UINT Height;
  UINT RefreshRate;  // Hz; a display that reports none gives 60
  D3DFORMAT Format;
};

struct D3DPRESENT_PARAMETERS {
  UINT BackBufferWidth;
  UINT BackBufferHeight;
  D3DFORMAT BackBufferFormat;
  UINT BackBufferCount;  // 1 or 2; the off-screen back buffer makes them alike
  D3DMULTISAMPLE_TYPE MultiSampleType;
  D3DSWAPEFFECT SwapEffect;
  HWND hDeviceWindow;
  BOOL Windowed;
  BOOL EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  DWORD Flags;
  UINT FullScreen_RefreshRateInHz;
  UINT FullScreen_PresentationInterval;
};

// The capability fields this layer reports (a subset of Direct3D 8's record).
struct D3DCAPS8 {
  D3DDEVTYPE DeviceType;
  UINT AdapterOrdinal;
  DWORD DevCaps;  // D3DDEVCAPS_* bits; HWTRANSFORMANDLIGHT is set
  DWORD MaxTextureWidth;
  DWORD MaxTextureHeight;
  DWORD MaxTextureBlendStages;
  DWORD MaxSimultaneousTextures;
  DWORD MaxActiveLights;
  DWORD MaxVertexBlendMatrices;
  float MaxPointSize;  // pixels; sprites are quads, so this is the layer's own limit
  DWORD MaxPrimitiveCount;
  DWORD MaxVertexIndex;
};

struct D3DLIGHT8 {
  D3DLIGHTTYPE Type;
  D3DCOLORVALUE Diffuse;
  D3DCOLORVALUE Specular;
  D3DCOLORVALUE Ambient;
  D3DVECTOR Position;   // world space
  D3DVECTOR Direction;  // world space, need not be normalised
  float Range;
  float Falloff;
  float Attenuation0;
  float Attenuation1;
  float Attenuation2;
  float Theta;  // full inner cone angle, radians
  float Phi;    // full outer cone angle, radians
};

struct D3DMATERIAL8 {
  D3DCOLORVALUE Diffuse;
  D3DCOLORVALUE Ambient;
  D3DCOLORVALUE Specular;
  D3DCOLORVALUE Emissive;
  float Power;
};

struct D3DLOCKED_RECT {
  INT Pitch;    // bytes from one row to the next
  void* pBits;  // top row first
};

struct D3DSURFACE_DESC {
  D3DFORMAT Format;
  D3DRESOURCETYPE Type;
  DWORD Usage;
  D3DPOOL Pool;
  UINT Size;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  UINT Width;
  UINT Height;
};

struct D3DVIEWPORT8 {
  DWORD X;
  DWORD Y;
  DWORD Width;
  DWORD Height;
  float MinZ;
  float MaxZ;
};

// A colour or depth-stencil surface: the back buffer, the automatic depth buffer,
// or one level of a texture. Owned by the device or by its texture.
class IDirect3DSurface8 {
 public:
  explicit IDirect3DSurface8(std::unique_ptr<d3d8::SurfaceInfo> info);
  ~IDirect3DSurface8();
  IDirect3DSurface8(const IDirect3DSurface8&) = delete;
  IDirect3DSurface8& operator=(const IDirect3DSurface8&) = delete;

  HRESULT GetDesc(D3DSURFACE_DESC* desc);

  d3d8::SurfaceInfo& Info() { return *info_; }  // the layer's own view

 private:
  std::unique_ptr<d3d8::SurfaceInfo> info_;
};

// A 2D texture with a mip chain. Levels of textures that are not render targets keep
// a CPU copy once locked: LockRect returns the level's current contents and
// UnlockRect uploads them. Render-target levels cannot be locked.
class IDirect3DTexture8 {
 public:
  explicit IDirect3DTexture8(std::unique_ptr<d3d8::TextureStorage> storage);
  ~IDirect3DTexture8();
  IDirect3DTexture8(const IDirect3DTexture8&) = delete;
  IDirect3DTexture8& operator=(const IDirect3DTexture8&) = delete;

  DWORD GetLevelCount();
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc);
  // The surface stays owned by the texture.
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface);
  // Pixels are 32-bit 0xAARRGGBB (bytes B, G, R, A); for X8R8G8B8 the A byte is
  // ignored when sampling. A rectangle locks part of the level (pBits points at its
  // top-left pixel); null locks the whole level. Flags are accepted and ignored. The
  // lock hands out the level's contents in every pool (a default-pool level keeps no
  // copy between locks and is read back from the driver).
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect(UINT level);
  // The layer's own: the whole level's texels (width × height, rows top first) taken
  // over as they are, as a lock of the whole level that writes them and an unlock
  // would leave it, without the copy. Fails on a locked level or a wrong count.
  HRESULT FillLevel(UINT level, std::vector<uint32_t>&& texels);
  // Frees the texture at once (unbinding it from the device); returns 0.
  ULONG Release();

  d3d8::TextureStorage& Storage() { return *storage_; }  // the layer's own view

 private:
  std::unique_ptr<d3d8::TextureStorage> storage_;
};

// Vertex and index buffers keep a CPU copy in every pool: Lock returns it with its
// old contents (also with D3DLOCK_DISCARD) and Unlock uploads the bytes written.
class IDirect3DVertexBuffer8 {
 public:
  explicit IDirect3DVertexBuffer8(std::unique_ptr<d3d8::BufferStorage> storage);
  ~IDirect3DVertexBuffer8();
  IDirect3DVertexBuffer8(const IDirect3DVertexBuffer8&) = delete;
  IDirect3DVertexBuffer8& operator=(const IDirect3DVertexBuffer8&) = delete;

  // offset and size in bytes; size 0 locks from offset to the end.
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
  HRESULT Unlock();

  d3d8::BufferStorage& Storage() { return *storage_; }  // the layer's own view

 private:
  std::unique_ptr<d3d8::BufferStorage> storage_;
};

class IDirect3DIndexBuffer8 {
 public:
  explicit IDirect3DIndexBuffer8(std::unique_ptr<d3d8::BufferStorage> storage);
  ~IDirect3DIndexBuffer8();
  IDirect3DIndexBuffer8(const IDirect3DIndexBuffer8&) = delete;
  IDirect3DIndexBuffer8& operator=(const IDirect3DIndexBuffer8&) = delete;

  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
  HRESULT Unlock();

  d3d8::BufferStorage& Storage() { return *storage_; }  // the layer's own view

 private:
  std::unique_ptr<d3d8::BufferStorage> storage_;
};

class IDirect3DDevice8 {
 public:
  explicit IDirect3DDevice8(std::unique_ptr<d3d8::DeviceCore> core);
  ~IDirect3DDevice8();
  IDirect3DDevice8(const IDirect3DDevice8&) = delete;
  IDirect3DDevice8& operator=(const IDirect3DDevice8&) = delete;

  // --- frame ---
  // Null rects (or count 0) clear the whole viewport; rects are clipped to it.
  // Depth or stencil flags with no depth surface fail.
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                DWORD stencil);
  HRESULT BeginScene();
  HRESULT EndScene();
  // Arguments must be null. Shows the back buffer: live, scaled into the window with
  // its aspect ratio kept; offline, kept for ReadPresentedFrame.
  HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                  const RGNDATA* dirtyRegion);

  // --- states (recorded; applied at the next draw) ---
  // Floating-point states (POINTSIZE, FOGDENSITY, ...) take the bits of a float.
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
  // Stages 0 to 3.
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix);
  // Any index; up to 8 lights may be enabled at once.
  HRESULT SetLight(DWORD index, const D3DLIGHT8* light);
  HRESULT LightEnable(DWORD index, BOOL enable);
  HRESULT SetMaterial(const D3DMATERIAL8* material);
  HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture);  // null: no texture
  HRESULT SetViewport(const D3DVIEWPORT8* viewport);
  HRESULT GetViewport(D3DVIEWPORT8* viewport);

  // --- vertex input and drawing ---
  // A flexible vertex format: XYZ, XYZRHW or XYZB1 position, optional NORMAL, DIFFUSE,
  // SPECULAR and up to 8 two-component texture coordinate sets.
  HRESULT SetVertexShader(DWORD fvf);
  HRESULT SetPixelShader(DWORD handle);  // only 0 (fixed function)
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride);
  HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex);
  // Inside BeginScene/EndScene only. Counts are primitives.
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount,
                               UINT startIndex, UINT primitiveCount);

  // --- resources ---
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer8** buffer);
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DIndexBuffer8** buffer);
  // Formats X8R8G8B8 and A8R8G8B8; levels 0 = the full chain down to 1 × 1.
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, IDirect3DTexture8** texture);

  // --- render targets ---
  // The surfaces stay owned by the device (back buffer, depth) or their texture.
  HRESULT GetRenderTarget(IDirect3DSurface8** surface);
  HRESULT GetDepthStencilSurface(IDirect3DSurface8** surface);
  // Null colour keeps the current target; null depth detaches depth. The depth
  // surface may be larger than the colour surface (its top-left part is used). The
  // viewport becomes the whole target.
  HRESULT SetRenderTarget(IDirect3DSurface8* colour, IDirect3DSurface8* depth);

  HRESULT GetDeviceCaps(D3DCAPS8* caps);
  ULONG Release();  // destroys the device and every resource it made; returns 0

  // --- for tests and tools ---
  // Pixels as 0xAARRGGBB, top row first, width × height of the surface.
  bool ReadPresentedFrame(std::vector<uint32_t>& argb);  // the last presented frame
  bool ReadBackBuffer(std::vector<uint32_t>& argb);      // the back buffer as drawn so far
  // Presents so far. Right after a Present, before anything draws into it, the back
  // buffer holds the frame presented before that one, and ReadBackBuffer then need not
  // wait for the frame just presented to be drawn: a capture can read each frame one
  // frame late, counting Presents to know which frame the back buffer holds.
  uint64_t PresentCount() const;
  bool ReadSurface(IDirect3DSurface8* surface, std::vector<uint32_t>& argb);
  // While on, draws and clears are checked and answered as usual but draw nothing, and
  // Present shows nothing: every state and resource still follows the calls, so a
  // capture can run the show up to a frame quickly and draw from there what a run from
  // the start would draw (the back buffers hold nothing drawn meanwhile).
  void SkipDrawing(bool on);
  // The call trace: one readable line per device call made while it is on (state
  // changes, draws, clears, targets, frame calls), formatted by d3d8/call_trace.h.
  void EnableCallTrace(bool on);
  const std::vector<std::string>& CallTrace() const;
  void ClearCallTrace();

  d3d8::DeviceCore& Core() { return *core_; }  // the layer's own view

 private:
  std::unique_ptr<d3d8::DeviceCore> core_;
};

class IDirect3D8 {
 public:
  IDirect3D8() = default;

  UINT GetAdapterCount();
  // The display's modes as the host reports them (32-bit modes as X8R8G8B8, or
  // A8R8G8B8 with alpha; 24-bit R8G8B8; 16-bit R5G6B5).
  UINT GetAdapterModeCount(UINT adapter);
  HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out);
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* out);
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps);
  // Needs a current GL 3.3 context (the host's OpenWindow makes one). The
  // vertex-processing flags are accepted and change nothing. A full-screen device
  // (Windowed FALSE) takes its focus window over: borderless and covering the
  // display, without a mode switch; Present scales the back buffer into it with its
  // aspect ratio kept, and the cursor calls map the pointer the same way.
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviourFlags,
                       D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device);
  ULONG Release();  // deletes the object; returns 0
};

// Returns a new Direct3D object (delete it with Release), or null for an SDK version
// other than D3D_SDK_VERSION.
IDirect3D8* Direct3DCreate8(UINT sdkVersion);
