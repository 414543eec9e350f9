/*
 * Translates Direct3D 8 enum values to OpenGL ones with plain switches, and judges whether a state
 * value can be emulated at all. The two validators at the end pick a check by state, and where a
 * converter exists they call it and compare with kUnsupported, so the accepted values and the
 * convertible ones cannot drift apart. The functions keep no state, apart from ReportUnsupported,
 * which remembers what it has printed.
 */
#include "platform/d3d8/gl_convert.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace d3d8 {

// Failure needs a value of its own here, because 0 is a real result: GL_ZERO is 0, as is GL_POINTS
// in PrimitiveToGl.
GLenum BlendFactorToGl(DWORD d3dBlend) {
  switch (d3dBlend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return kUnsupported;
  }
}

GLenum BlendOpToGl(DWORD d3dBlendOp) {
  switch (d3dBlendOp) {
    case D3DBLENDOP_ADD: return GL_FUNC_ADD;
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return kUnsupported;
  }
}

GLenum CompareToGl(DWORD d3dCmpFunc) {
  switch (d3dCmpFunc) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    case D3DCMP_ALWAYS: return GL_ALWAYS;
    default: return kUnsupported;
  }
}

GLenum MagFilterToGl(DWORD d3dTexf) {
  switch (d3dTexf) {
    case D3DTEXF_NONE:  // not valid for magnification; treated as point, like drivers do
    case D3DTEXF_POINT: return GL_NEAREST;
    case D3DTEXF_LINEAR:
    case D3DTEXF_ANISOTROPIC: return GL_LINEAR;
    default: return kUnsupported;
  }
}

// GL packs the filter within a level and the filter between levels into one value. Linear within
// and point between, for example, gives GL_LINEAR_MIPMAP_NEAREST. Only an unknown mip filter
// yields kUnsupported; any minification filter other than linear or anisotropic counts as point.
GLenum MinFilterToGl(DWORD d3dMinTexf, DWORD d3dMipTexf) {
  const bool linear = d3dMinTexf == D3DTEXF_LINEAR || d3dMinTexf == D3DTEXF_ANISOTROPIC;
  switch (d3dMipTexf) {
    // No mip filter means a GL filter without mipmaps, so only the base level is sampled and the
    // texture need not have a full chain.
    case D3DTEXF_NONE: return linear ? GL_LINEAR : GL_NEAREST;
    case D3DTEXF_POINT: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case D3DTEXF_LINEAR:
    case D3DTEXF_ANISOTROPIC: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default: return kUnsupported;
  }
}

GLenum AddressToGl(DWORD d3dAddress) {
  switch (d3dAddress) {
    case D3DTADDRESS_WRAP: return GL_REPEAT;
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    default: return kUnsupported;
  }
}

GLenum PrimitiveToGl(DWORD d3dPrimitive) {
  switch (d3dPrimitive) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST: return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return kUnsupported;
  }
}

UINT VerticesForPrimitives(DWORD d3dPrimitive, UINT count) {
  // Without this, a strip or fan of no primitives would claim 1 or 2 vertices. Otherwise, 4
  // triangles take 12 vertices as a list but 6 as a strip or fan, where each triangle after the
  // first adds one.
  if (count == 0) return 0;
  switch (d3dPrimitive) {
    case D3DPT_POINTLIST: return count;
    case D3DPT_LINELIST: return count * 2;
    case D3DPT_LINESTRIP: return count + 1;
    case D3DPT_TRIANGLELIST: return count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return count + 2;
    default: return 0;
  }
}

GLenum PolygonModeToGl(DWORD d3dFill) {
  switch (d3dFill) {
    case D3DFILL_POINT: return kFillPoint;
    case D3DFILL_WIREFRAME: return kFillLine;
    case D3DFILL_SOLID: return kFillSolid;
    default: return kUnsupported;
  }
}

bool IsSupportedTextureOp(DWORD op) {
  // Relies on the operations being numbered in sequence: from disable (1) through the two selects
  // and three modulates to add (7). Zero and everything beyond plain add are refused.
  return op >= D3DTOP_DISABLE && op <= D3DTOP_ADD;
}

bool IsSupportedTextureArg(DWORD arg) {
  // An argument is a source number plus optional modifier bits. Stray bits are refused first, then
  // sources past specular (4). Texture with complement, 0x12, passes, while the temporary
  // register, 5, does not.
  if ((arg & ~(D3DTA_SELECTMASK | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE)) != 0) return false;
  return (arg & D3DTA_SELECTMASK) <= D3DTA_SPECULAR;
}

bool IsSupportedRenderStateValue(D3DRENDERSTATETYPE state, DWORD value) {
  switch (state) {
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND: return BlendFactorToGl(value) != kUnsupported;
    case D3DRS_BLENDOP: return BlendOpToGl(value) != kUnsupported;
    case D3DRS_ZFUNC:
    case D3DRS_ALPHAFUNC: return CompareToGl(value) != kUnsupported;
    case D3DRS_CULLMODE: return value >= D3DCULL_NONE && value <= D3DCULL_CCW;
    case D3DRS_FILLMODE: return PolygonModeToGl(value) != kUnsupported;
    case D3DRS_SHADEMODE: return value == D3DSHADE_FLAT || value == D3DSHADE_GOURAUD;
    case D3DRS_ZENABLE: return value <= D3DZB_TRUE;
    // Allows no blending (0) or one weight (1), which blends two world matrices, the number
    // DerivedTransforms holds.
    case D3DRS_VERTEXBLEND: return value <= D3DVBF_1WEIGHTS;
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE: return value <= D3DMCS_COLOR2;
    // States without a rule here are accepted with any value. IsSupportedStageStateValue does the
    // opposite and refuses any type it does not list, so a new stage state needs a case there
    // before it can be set.
    default: return true;
  }
}

bool IsSupportedStageStateValue(D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  switch (type) {
    case D3DTSS_COLOROP:
    case D3DTSS_ALPHAOP: return IsSupportedTextureOp(value);
    case D3DTSS_COLORARG1:
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG1:
    case D3DTSS_ALPHAARG2: return IsSupportedTextureArg(value);
    // Direct3D puts the generation modes in the upper 16 bits, so this one comparison refuses them
    // along with set numbers above 7.
    case D3DTSS_TEXCOORDINDEX: return value < 8;  // no texture-coordinate generation
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV: return AddressToGl(value) != kUnsupported;
    case D3DTSS_MAGFILTER: return MagFilterToGl(value) != kUnsupported;
    // Checked with the magnification converter because MinFilterToGl takes an unknown minification
    // filter as point and would not refuse it.
    case D3DTSS_MINFILTER: return MagFilterToGl(value) != kUnsupported;
    // The point filter is only a placeholder: the result is unsupported or not by the mip value
    // alone.
    case D3DTSS_MIPFILTER: return MinFilterToGl(D3DTEXF_POINT, value) != kUnsupported;
    default: return false;
  }
}

void ReportUnsupported(const char* what, DWORD value) {
  static std::set<std::pair<std::string, DWORD>> reported;
  // emplace reports true only for a pair not yet in the set, so a value set every frame prints one
  // line. The set holds a std::string, which compares by text and not by the caller's pointer.
  if (reported.emplace(what, value).second) {
    std::fprintf(stderr, "d3d8: unsupported %s %lu (ignored)\n", what,
                 static_cast<unsigned long>(value));
  }
}

}  // namespace d3d8
