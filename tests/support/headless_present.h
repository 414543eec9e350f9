// The present parameters tests and benchmarks create their headless devices with:
// a windowed W × H X8R8G8B8 back buffer and the automatic D24S8 depth buffer, as the
// program's own windowed device has them.
#pragma once

#include "platform/d3d8/d3d8.h"

inline D3DPRESENT_PARAMETERS HeadlessPresentParameters(UINT width, UINT height) {
  D3DPRESENT_PARAMETERS p{};
  p.BackBufferWidth = width;
  p.BackBufferHeight = height;
  p.BackBufferFormat = D3DFMT_X8R8G8B8;
  p.BackBufferCount = 1;
  p.SwapEffect = D3DSWAPEFFECT_DISCARD;
  p.Windowed = TRUE;
  p.EnableAutoDepthStencil = TRUE;
  p.AutoDepthStencilFormat = D3DFMT_D24S8;
  return p;
}
