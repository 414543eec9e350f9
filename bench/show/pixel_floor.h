// The rasteriser's pixel floor: frames of nothing but full-screen textured, blended
// screen quads on a headless device of their own, cleared and presented as the show's
// frames are (at most one frame in flight). A given number of pixels drawn this way is
// the least a frame with that much pixel work takes on the software rasteriser.
#pragma once

#include <cstdint>

#include "platform/d3d8/d3d8.h"
#include "platform/host/offline_host.h"

namespace benchfloor {

class PixelFloor {
 public:
  // A W × H device and one 512 × 512 picture with alpha, magnified over the screen.
  PixelFloor(unsigned width, unsigned height);
  ~PixelFloor();
  PixelFloor(const PixelFloor&) = delete;
  PixelFloor& operator=(const PixelFloor&) = delete;

  bool ready() const { return ready_; }

  // One frame of `pixels` pixels: whole screens, then the top rows of one more.
  void Frame(uint64_t pixels);

 private:
  bool Open();
  bool MakePicture();

  unsigned width_;
  unsigned height_;
  host::OfflineHost host_;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  IDirect3DTexture8* picture_ = nullptr;
  IDirect3DVertexBuffer8* screen_ = nullptr;  // the whole screen
  IDirect3DVertexBuffer8* rows_ = nullptr;    // the top rows of the last screen
  uint64_t rowsPixels_ = 0;                   // what rows_ holds
  bool ready_ = false;
};

}  // namespace benchfloor
