/*
 * Draws frames with a chosen amount of textured, blended pixel work on a Direct3D 8 device. The
 * constructor makes the host current, then Open creates the device, quads and picture and sets the
 * render states once; Frame relies on those states staying set. Frame dereferences the device
 * unchecked, so call it only when ready() is true.
 */
#include "bench/show/pixel_floor.h"

#include "core/screen_quad.h"
#include "tests/support/headless_present.h"

namespace benchfloor {
namespace {

constexpr UINT kPictureSize = 512;

}  // namespace

PixelFloor::PixelFloor(unsigned width, unsigned height) : width_(width), height_(height) {
  host::SetCurrentHost(&host_);
  ready_ = Open();
}

// The device frees the picture and the quads with itself.
PixelFloor::~PixelFloor() {
  // Open can fail at any step, so either pointer may still be null here.
  if (device_ != nullptr) device_->Release();
  if (d3d_ != nullptr) d3d_->Release();
  // host_ dies with this object, so the global pointer to it must not outlive it.
  host::SetCurrentHost(nullptr);
}

bool PixelFloor::Open() {
  const host::WindowDesc window{"pixel floor", static_cast<int>(width_), static_cast<int>(height_), false};
  if (!host_.OpenWindow(window)) return false;
  d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
  if (d3d_ == nullptr) return false;
  D3DPRESENT_PARAMETERS present = HeadlessPresentParameters(width_, height_);
  if (d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &present,
                         &device_) != D3D_OK) {
    return false;
  }
  screen_ = CreateScreenQuad(*device_);
  rows_ = CreateScreenQuad(*device_);
  if (screen_ == nullptr || rows_ == nullptr || !MakePicture()) return false;
  WriteScreenQuad(screen_, RectAt(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)), 0xFFFFFFFF);

  // The overlays' blended, bilinearly filtered picture: texture alpha over the screen.
  IDirect3DDevice8& d = *device_;
  BeginOverlayStates(d);
  d.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d.SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  d.SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  // Takes alpha from the texture alone, so the blend weighs the picture at 0xC0 / 0xFF, about 75
  // %, against what is already on the screen.
  d.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d.SetTexture(0, picture_);
  return true;
}

// A picture that varies from texel to texel, three-quarters opaque.
bool PixelFloor::MakePicture() {
  if (device_->CreateTexture(kPictureSize, kPictureSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &picture_) !=
      D3D_OK) {
    return false;
  }
  D3DLOCKED_RECT locked{};
  if (picture_->LockRect(0, &locked, nullptr, 0) != D3D_OK) return false;
  for (UINT y = 0; y < kPictureSize; ++y) {
    // Pitch is in bytes and may exceed the 2048 that 512 texels need, so rows are stepped as
    // bytes.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch);
    // The mask keeps the colour sum out of the alpha byte: x = 1, y = 0 gives 0xC0000103.
    for (UINT x = 0; x < kPictureSize; ++x) row[x] = 0xC0000000u | ((x * 0x0103u + y * 0x2801u) & 0xFFFFFFu);
  }
  picture_->UnlockRect(0);
  return true;
}

void PixelFloor::Frame(uint64_t pixels) {
  const uint64_t screenPixels = static_cast<uint64_t>(width_) * height_;
  // At 1024 × 768, 2,000,000 pixels make two whole screens and a remainder of 427,136, which is
  // 417.125 rows.
  const uint64_t remainder = pixels % screenPixels;
  // Repeated frames of the same size skip the buffer write. A remainder of 0 on the first call
  // leaves rows_ unwritten, which is fine because it is not drawn then.
  if (remainder != rowsPixels_) {
    const float rows = static_cast<float>(remainder) / static_cast<float>(width_);
    WriteScreenQuad(rows_, RectAt(0.0f, 0.0f, static_cast<float>(width_), rows), 0xFFFFFFFF);
    rowsPixels_ = remainder;
  }
  IDirect3DDevice8& d = *device_;
  d.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  d.BeginScene();
  for (uint64_t i = 0; i < pixels / screenPixels; ++i) DrawScreenQuad(d, screen_);
  if (remainder != 0) DrawScreenQuad(d, rows_);
  d.EndScene();
  d.Present(nullptr, nullptr, nullptr, nullptr);
}

}  // namespace benchfloor
