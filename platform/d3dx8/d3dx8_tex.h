// D3DX 8 texture creation from files and from memory: the calls the program makes.
//
// On the device's thread (the preparing half of platform/d3dx8/prepared_texture.h
// runs on any). Results
// are D3D_OK or a failure code; on failure no texture is made and *texture is null.
// A missing, unreadable, damaged or cut-short file is a failure, never a crash and
// never a message.
//
// - Formats, told apart by content, not by name: BMP files, bitmap information
//   headers with no file header in front (an in-memory DIB; a positive height means
//   the rows are stored bottom first), TGA (alpha, either origin, run-length or not)
//   and JPEG (through platform/ijl). Up to 16384 pixels a side and 64 Mpixels.
// - Size: width and height 0 or D3DX_DEFAULT take the picture's own size, with no
//   rounding to powers of two (every texture this program draws spans its quad with
//   coordinates 0..1, so the picture is shown whole either way, and its own size
//   keeps it sharp and texel-exact). Other values resample the picture with Filter.
// - Mip levels 0 or D3DX_DEFAULT: the full chain down to 1 × 1; n: n levels at most.
//   Each level is made from the one above it with MipFilter.
// - Filters: NONE copies without scaling (the rest transparent black); POINT takes
//   the nearest pixel; LINEAR, TRIANGLE, BOX and D3DX_DEFAULT blend bilinearly, which
//   for halving is the 2 × 2 box average. The MIRROR and DITHER flags are ignored.
// - Format: A8R8G8B8 or X8R8G8B8 (stored with alpha 0xFF); D3DFMT_UNKNOWN picks
//   A8R8G8B8 for a picture with alpha, else X8R8G8B8. Other formats are refused.
// - Colour key: 0 is off; otherwise source pixels equal to it (alpha included, 0xFF
//   for pictures without alpha) become transparent black before any scaling.
// - Source information and palette: the program asks for neither; a non-null
//   source-information pointer is refused, a palette pointer is ignored.
#pragma once

#include "platform/d3d8/d3d8.h"

constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;

constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_POINT = 2;
constexpr DWORD D3DX_FILTER_LINEAR = 3;
constexpr DWORD D3DX_FILTER_TRIANGLE = 4;
constexpr DWORD D3DX_FILTER_BOX = 5;
constexpr DWORD D3DX_FILTER_MIRROR_U = 0x10000;
constexpr DWORD D3DX_FILTER_MIRROR_V = 0x20000;
constexpr DWORD D3DX_FILTER_MIRROR = 0x70000;
constexpr DWORD D3DX_FILTER_DITHER = 0x80000;

// The data is none of the formats above, damaged or cut short.
constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

struct D3DXIMAGE_INFO;  // not supported: pass null
struct PALETTEENTRY;    // ignored

// The file named as the program writes it ("!textures\cursor.tga"), read as
// crt::ReadDataFile reads a picture: a file that is not a regular file or is over the
// pictures' size limit fails (E_FAIL) as a missing one does, with its line on
// standard error.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, LPCSTR srcFile, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                     DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo,
                                     PALETTEENTRY* palette, IDirect3DTexture8** texture);

// srcDataSize bytes at srcData, read during the call only.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, LPCVOID srcData, UINT srcDataSize, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* srcInfo, PALETTEENTRY* palette,
                                            IDirect3DTexture8** texture);

// As D3DXCreateTextureFromFileExA with sizes and levels D3DX_DEFAULT, usage 0, format
// D3DFMT_UNKNOWN, pool D3DPOOL_MANAGED, filters D3DX_DEFAULT and no colour key.
HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8* device, LPCSTR srcFile, IDirect3DTexture8** texture);
