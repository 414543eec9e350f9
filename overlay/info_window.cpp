/*
 * Runs the window's slide as a small state machine held in four flags, all zero while it is
 * hidden. SetUp must precede Load, which reads the size, file name and object stored there. Update
 * turns a command into a flag and a new phase start; the flag's block then places the window and
 * calls Render. MeasurePhase refreshes phaseTicks after each sliding render, so the slide follows
 * the clock and not the number of frames.
 */
#include "overlay/info_window.h"

#include "core/clock.h"
#include "core/screen_quad.h"
#include "core/texture_loading.h"
#include "overlay/info_window_object.h"
#include "platform/win32/win32.h"
#include "scene3ds/scene.h"

namespace {

constexpr float kSlideEdgeY = 768.0f;          // pixels, at every screen size
constexpr float kOpeningTicksInverse = 1.0f / 150.0f;
constexpr float kClosingTicksInverse = 1.0f / 150.0f;
constexpr float kInterruptedClosingTicksInverse = 1.0f / 70.0f;

D3DMATERIAL8 ObjectMaterial() {
  D3DMATERIAL8 m{};
  m.Diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
  m.Ambient = {0.2f, 0.2f, 0.2f, 1.0f};
  m.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
  m.Emissive = {0.0f, 0.0f, 0.0f, 0.0f};
  m.Power = 85.0f;
  return m;
}

// The record the three lights are set from; colours, attenuation and position are
// written at every render.
D3DLIGHT8 ObjectLight() {
  D3DLIGHT8 l{};
  l.Type = D3DLIGHT_POINT;
  l.Ambient = {1.0f, 1.0f, 1.0f, 0.0f};
  l.Range = 10000.0f;
  return l;
}

}  // namespace

void InfoWindow::SetUp(const OverlayScreen& target, MeshObject* mesh) {
  fileName = kFile;
  width = 412.0f * target.sx;
  height = 412.0f * target.sy;
  homeX = 530.0f * target.sx;
  homeY = 320.0f * target.sy;
  object = mesh;
}

void InfoWindow::Load(const OverlayScreen& target) {
  screen = &target;
  IDirect3DDevice8& device = *target.device;
  pictureShow.Load(target);
  frameTexture = LoadAlphaTexture(device, fileName);
  if (device.CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), 1, D3DUSAGE_RENDERTARGET,
                           D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &contentTexture) != D3D_OK) {
    contentTexture = nullptr;
  }
  // Both calls add a reference to the surface they return, which the window then holds.
  device.GetRenderTarget(&screenColour);
  device.GetDepthStencilSurface(&screenDepth);

  windowQuad = CreateScreenQuad(device);
  WriteScreenQuad(windowQuad, RectAt(0.0f, 0.0f, width, height), 0xFFFFFFFF);
  barQuad = CreateScreenQuad(device);
  objectVertices = object != nullptr ? BuildBlendedObject(device, *object) : nullptr;

  open = opening = closing = closingFromOpening = 0;
  command = 0;
  material = ObjectMaterial();
  light = ObjectLight();
  pictureShow.Reset();
}

void InfoWindow::Update() {
  if (command == kOpen) {
    phaseStart = timeGetTime();
    // The slide block below uses this before MeasurePhase runs, so an old value would start the
    // window partway along.
    phaseTicks = 0.0f;
    opening = 1;
    command = 0;
  }
  if (command == kClose) {
    if (opening == 0) {
      closing = 1;
    } else {
      opening = 0;
      closingFromOpening = 1;
      closeStartY = y;
    }
    phaseStart = timeGetTime();
    phaseTicks = 0.0f;
    command = 0;
  }
  if (opening != 0) {
    const float k = phaseTicks * kOpeningTicksInverse;
    // Opening again during a normal close cancels that close, and the slide restarts from the
    // edge.
    closing = 0;
    open = 0;
    x = homeX;
    // With homeY = 320, 75 ticks give k = 0.5 and y = 544.
    y = k * homeY + (1.0f - k) * kSlideEdgeY;
    Render();
    if (k > 1.0f) {
      opening = 0;
      // The next block therefore runs in this same update and draws the window exactly at homeY,
      // which k above 1 has overshot.
      open = 1;
    }
    MeasurePhase();
  }
  if (open != 0) {
    x = homeX;
    y = homeY;
    Render();
  }
  if (closing != 0) {
    const float k = phaseTicks * kClosingTicksInverse;
    open = 0;
    opening = 0;
    x = homeX;
    y = (1.0f - k) * homeY + k * kSlideEdgeY;
    Render();
    if (k > 1.0f) closing = opening = open = 0;
    MeasurePhase();
  }
  if (closingFromOpening != 0) {
    const float k = phaseTicks * kInterruptedClosingTicksInverse;
    open = opening = closing = 0;
    // A close that caught the opening at y = 544 reaches 656 after 35 ticks, so the window turns
    // back without a jump.
    y = (1.0f - k) * closeStartY + k * kSlideEdgeY;
    Render();
    if (k > 1.0f) open = opening = closing = closingFromOpening = 0;
    MeasurePhase();
  }
}

void InfoWindow::MeasurePhase() {
  phaseNow = timeGetTime();
  // Unsigned subtraction keeps the elapsed time right when timeGetTime wraps round to zero.
  phaseTicks = TicksFromMilliseconds(phaseNow - phaseStart);
}
