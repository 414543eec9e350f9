// Pictures as textures. JPEG files are decoded into an in-memory bitmap
// (core/jpeg_bitmap.h), taken from the prefetch when it has them
// (core/picture_prefetch.h); TGA files with alpha go to D3DX directly.
//
// Nothing here reports a failure other than by its result: a missing, unreadable or
// damaged file gives no texture and no message.
#pragma once

#include "platform/d3dx8/d3dx8_tex.h"

// The JPEG file as an opaque X8R8G8B8 texture (full mip chain, linear filters, the
// default pool), upside down (core/jpeg_bitmap.h); null when decoding or creation fails.
IDirect3DTexture8* LoadJpegTexture(IDirect3DDevice8& device, const char* fileName);

// A TGA file with alpha as an A8R8G8B8 texture (full mip chain, linear filters, the
// default pool), the right way up; null when the file cannot be loaded.
IDirect3DTexture8* LoadAlphaTexture(IDirect3DDevice8& device, const char* fileName);
