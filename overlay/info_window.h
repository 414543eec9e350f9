// The framed window that slides in while the mouse rests: the bass-driven object,
// the spectrum bars and the picture show, rendered into a texture of the window's
// size and shown under the frame picture.
//
// Sizes and places are back-buffer pixels. The slide runs on timeGetTime: opening
// and a normal close take 150 ticks, a close that interrupts an opening 70 ticks.
// The window starts and ends its slide with its top edge at y = 768 pixels, whatever
// the screen's height.
#pragma once

#include <cstdint>

#include "overlay/info_window_layout.h"
#include "overlay/overlay_screen.h"
#include "overlay/picture_show.h"
#include "platform/d3d8/d3d8.h"

struct MeshObject;

class InfoWindow {
 public:
  static constexpr int32_t kOpen = 1000;
  static constexpr int32_t kClose = 1100;
  static constexpr const char* kFile = "!textures\\Window.tga";
  static constexpr uint32_t kBarCount = overlay::kBarCount;

  virtual ~InfoWindow() = default;

  // Sets the frame picture's file, the size (412 × 412 design units), the home place
  // (530, 320 design units) and the object (null: no object is drawn).
  void SetUp(const OverlayScreen& target, MeshObject* mesh);
  // Makes the picture show, the frame texture, the content render target, the quads
  // and the blended object; saves the device's current colour and depth surfaces as
  // the screen's. `target` must outlive the window.
  void Load(const OverlayScreen& target);
  // Handles the command, moves the window and renders it while it is not hidden.
  // Inside BeginScene/EndScene, with the screen's surfaces as the render target.
  void Update();

  int32_t command = 0;      // kOpen or kClose, written by the frame; 0 once handled
  float ticks = 0.0f;       // the frame clock's ticks, copied in by the frame
  float fft[4096] = {};     // spectrum buffer filled by the frame (the first 100 values drawn)
  const char* fileName = nullptr;
  MeshObject* object = nullptr;
  const OverlayScreen* screen = nullptr;

  float width = 0.0f;
  float height = 0.0f;
  float homeX = 0.0f;  // top-left corner when fully open
  float homeY = 0.0f;
  float closeStartY = 0.0f;  // y where a close interrupted an opening
  float x = 0.0f;            // current top-left corner
  float y = 0.0f;
  int32_t open = 0;
  int32_t opening = 0;
  int32_t closing = 0;
  int32_t closingFromOpening = 0;
  uint32_t phaseStart = 0;  // timeGetTime at the start of the slide
  uint32_t phaseNow = 0;    // timeGetTime at its last measurement
  float phaseTicks = 0.0f;
  float bassLevel = 0.0f;        // recomputed at each render; falls 2.5 per render
  float peaks[kBarCount] = {};   // held height of each bar, pixels

  IDirect3DTexture8* frameTexture = nullptr;    // null when the picture cannot be loaded
  IDirect3DTexture8* contentTexture = nullptr;  // render target, trunc(width) × trunc(height)
  IDirect3DSurface8* screenColour = nullptr;
  IDirect3DSurface8* screenDepth = nullptr;
  IDirect3DSurface8* contentSurface = nullptr;
  IDirect3DVertexBuffer8* windowQuad = nullptr;
  IDirect3DVertexBuffer8* barQuad = nullptr;
  IDirect3DVertexBuffer8* objectVertices = nullptr;  // null without an object
  D3DMATERIAL8 material{};
  D3DLIGHT8 light{};
  PictureShow pictureShow;

 private:
  void MeasurePhase();
  void Render();
  void DrawWindow();
  void DrawContent();
  void UpdateBassLevel();
  void SetCameraAndLights();
  void DrawObject();
  void DrawBars();
};
