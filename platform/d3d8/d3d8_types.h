// Direct3D 8 value types shared by the device and the D3DX maths: vectors, matrices
// (row-major, row vectors: v' = v·M; m[r][c], so _11.._44 are m[0][0]..m[3][3]) and
// colours (D3DCOLOR is 0xAARRGGBB).
#pragma once

#include "platform/win32/win32_types.h"

using D3DCOLOR = DWORD;

constexpr D3DCOLOR D3DCOLOR_ARGB(DWORD a, DWORD r, DWORD g, DWORD b) {
  return ((a & 0xFFu) << 24) | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
constexpr D3DCOLOR D3DCOLOR_XRGB(DWORD r, DWORD g, DWORD b) { return D3DCOLOR_ARGB(0xFF, r, g, b); }

struct D3DVECTOR {
  float x;
  float y;
  float z;
};

struct D3DCOLORVALUE {
  float r;
  float g;
  float b;
  float a;
};

// The nested anonymous struct is an extension that clang's pedantic mode reports in
// spite of __extension__.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wnested-anon-types"
#endif
struct D3DMATRIX {
  union {
    __extension__ struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
