// One conversion per Direct3D enum family to its OpenGL value. A value the layer
// does not support converts to kUnsupported; the setters reject it (reported once on
// standard error) and keep the previous value.
#pragma once

#include "platform/d3d8/gl_api.h"

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

constexpr GLenum kUnsupported = 0xFFFFFFFFu;

GLenum BlendFactorToGl(DWORD d3dBlend);
GLenum BlendOpToGl(DWORD d3dBlendOp);
GLenum CompareToGl(DWORD d3dCmpFunc);
GLenum MagFilterToGl(DWORD d3dTexf);
GLenum MinFilterToGl(DWORD d3dMinTexf, DWORD d3dMipTexf);
GLenum AddressToGl(DWORD d3dAddress);
GLenum PrimitiveToGl(DWORD d3dPrimitive);
// Vertices used by `count` primitives of that type (0 for an unknown type).
UINT VerticesForPrimitives(DWORD d3dPrimitive, UINT count);
GLenum PolygonModeToGl(DWORD d3dFill);

// Values of the other enum families that the fixed-function emulation supports.
bool IsSupportedTextureOp(DWORD op);
bool IsSupportedTextureArg(DWORD arg);

// Validation of a state value by its family; names the family for the report.
bool IsSupportedRenderStateValue(D3DRENDERSTATETYPE state, DWORD value);
bool IsSupportedStageStateValue(D3DTEXTURESTAGESTATETYPE type, DWORD value);

// Prints "d3d8: unsupported <what> <value>" once per (what, value) on standard error.
void ReportUnsupported(const char* what, DWORD value);

}  // namespace d3d8
