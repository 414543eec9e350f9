/*
 * Turns Direct3D 8 calls and their arguments into the text lines of the call trace. The name
 * functions map an enum value to its spelling or to null, and Named replaces a null by the decimal
 * number, so an unlisted value still gives a usable line. The builders in the trace namespace join
 * these names with formatted numbers, vectors and colours. They only return strings and keep no
 * state; storing a line is left to the caller.
 */
#include "platform/d3d8/call_trace.h"

#include <cstdio>
#include <initializer_list>

#include "platform/d3d8/state_table.h"

namespace d3d8 {
namespace {

// %g keeps six significant digits, so 1.0 prints as 1, 16777216 as 1.67772e+07, and two nearly
// equal floats can print alike. Negative zero prints as -0, which matters when lines are compared
// as text.
std::string Float(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

std::string Named(const char* name, DWORD value) {
  return name != nullptr ? std::string(name) : std::to_string(value);
}

// "(a b c)". Appended piece by piece: GCC 12's -Wrestrict misfires on a literal
// prepended to a temporary string at -O3.
std::string Parenthesised(std::initializer_list<float> values) {
  std::string s = "(";
  for (const float value : values) {
    // Only the opening bracket is there before the first value, so blanks fall between values and
    // none leads.
    if (s.size() > 1) s += ' ';
    s += Float(value);
  }
  s += ')';
  return s;
}

std::string Vector(const D3DVECTOR& v) { return Parenthesised({v.x, v.y, v.z}); }

std::string Colour(const D3DCOLORVALUE& c) { return Parenthesised({c.r, c.g, c.b, c.a}); }

// These states hold a packed 0xAARRGGBB colour, which would be unreadable in decimal.
bool IsColourState(D3DRENDERSTATETYPE state) {
  return state == D3DRS_AMBIENT || state == D3DRS_TEXTUREFACTOR || state == D3DRS_FOGCOLOR;
}

}  // namespace

const char* RenderStateName(D3DRENDERSTATETYPE state) {
  switch (state) {
// The # operator makes the string from the enumerator itself, so name and value cannot drift
// apart. The macro also serves the three switches below and is undefined in the last of them; a
// new name function using it must stand before that point. Listing an enumerator twice in one
// switch does not compile.
#define SCN_NAME(x) \
  case x:           \
    return #x;
    SCN_NAME(D3DRS_ZENABLE) SCN_NAME(D3DRS_FILLMODE) SCN_NAME(D3DRS_SHADEMODE) SCN_NAME(D3DRS_ZWRITEENABLE)
    SCN_NAME(D3DRS_ALPHATESTENABLE) SCN_NAME(D3DRS_LASTPIXEL) SCN_NAME(D3DRS_SRCBLEND)
    SCN_NAME(D3DRS_DESTBLEND) SCN_NAME(D3DRS_CULLMODE) SCN_NAME(D3DRS_ZFUNC) SCN_NAME(D3DRS_ALPHAREF)
    SCN_NAME(D3DRS_ALPHAFUNC) SCN_NAME(D3DRS_DITHERENABLE) SCN_NAME(D3DRS_ALPHABLENDENABLE)
    SCN_NAME(D3DRS_FOGENABLE) SCN_NAME(D3DRS_SPECULARENABLE) SCN_NAME(D3DRS_FOGCOLOR)
    SCN_NAME(D3DRS_FOGTABLEMODE) SCN_NAME(D3DRS_FOGSTART) SCN_NAME(D3DRS_FOGEND) SCN_NAME(D3DRS_FOGDENSITY)
    SCN_NAME(D3DRS_EDGEANTIALIAS) SCN_NAME(D3DRS_ZBIAS) SCN_NAME(D3DRS_RANGEFOGENABLE)
    SCN_NAME(D3DRS_STENCILENABLE) SCN_NAME(D3DRS_TEXTUREFACTOR) SCN_NAME(D3DRS_CLIPPING)
    SCN_NAME(D3DRS_LIGHTING) SCN_NAME(D3DRS_AMBIENT) SCN_NAME(D3DRS_FOGVERTEXMODE) SCN_NAME(D3DRS_COLORVERTEX)
    SCN_NAME(D3DRS_LOCALVIEWER) SCN_NAME(D3DRS_NORMALIZENORMALS) SCN_NAME(D3DRS_DIFFUSEMATERIALSOURCE)
    SCN_NAME(D3DRS_SPECULARMATERIALSOURCE) SCN_NAME(D3DRS_AMBIENTMATERIALSOURCE)
    SCN_NAME(D3DRS_EMISSIVEMATERIALSOURCE) SCN_NAME(D3DRS_VERTEXBLEND) SCN_NAME(D3DRS_POINTSIZE)
    SCN_NAME(D3DRS_POINTSIZE_MIN) SCN_NAME(D3DRS_POINTSPRITEENABLE) SCN_NAME(D3DRS_POINTSCALEENABLE)
    SCN_NAME(D3DRS_POINTSCALE_A) SCN_NAME(D3DRS_POINTSCALE_B) SCN_NAME(D3DRS_POINTSCALE_C)
    SCN_NAME(D3DRS_MULTISAMPLEANTIALIAS) SCN_NAME(D3DRS_POINTSIZE_MAX) SCN_NAME(D3DRS_COLORWRITEENABLE)
    SCN_NAME(D3DRS_BLENDOP)
    default:
      return nullptr;
  }
}

// Null for a type not listed, as in the other name functions; a caller must test for it before
// making a string.
const char* StageStateName(D3DTEXTURESTAGESTATETYPE type) {
  switch (type) {
    SCN_NAME(D3DTSS_COLOROP) SCN_NAME(D3DTSS_COLORARG1) SCN_NAME(D3DTSS_COLORARG2) SCN_NAME(D3DTSS_ALPHAOP)
    SCN_NAME(D3DTSS_ALPHAARG1) SCN_NAME(D3DTSS_ALPHAARG2) SCN_NAME(D3DTSS_TEXCOORDINDEX)
    SCN_NAME(D3DTSS_ADDRESSU) SCN_NAME(D3DTSS_ADDRESSV) SCN_NAME(D3DTSS_MAGFILTER) SCN_NAME(D3DTSS_MINFILTER)
    SCN_NAME(D3DTSS_MIPFILTER)
    default:
      return nullptr;
  }
}

const char* TransformName(D3DTRANSFORMSTATETYPE type) {
  switch (type) {
    SCN_NAME(D3DTS_VIEW) SCN_NAME(D3DTS_PROJECTION) SCN_NAME(D3DTS_WORLD) SCN_NAME(D3DTS_WORLD1)
    default:
      return nullptr;
  }
}

const char* PrimitiveName(D3DPRIMITIVETYPE type) {
  switch (type) {
    SCN_NAME(D3DPT_POINTLIST) SCN_NAME(D3DPT_LINELIST) SCN_NAME(D3DPT_LINESTRIP) SCN_NAME(D3DPT_TRIANGLELIST)
    SCN_NAME(D3DPT_TRIANGLESTRIP) SCN_NAME(D3DPT_TRIANGLEFAN)
#undef SCN_NAME
    default:
      return nullptr;
  }
}

namespace trace {

// Without leading zeros: 0x144, and 0x0 for zero. The cast makes the argument fit %lX whatever
// type DWORD is.
std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(value));
  return text;
}

std::string RenderState(D3DRENDERSTATETYPE state, DWORD value) {
  std::string shown;
  if (IsColourState(state)) {
    // Padded to eight digits, unlike Hex, so that a zero alpha stays visible: 0x00303030.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    shown = text;
  } else if (IsFloatRenderState(state)) {
    // The DWORD carries the bits of a float: 0x43FF0000 is shown as 510, not as 1140785152.
    shown = Float(FloatFromBits(value));
  } else {
    shown = std::to_string(value);
  }
  return "SetRenderState(" + Named(RenderStateName(state), state) + ", " + shown + ")";
}

std::string TextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  return "SetTextureStageState(" + std::to_string(stage) + ", " + Named(StageStateName(type), type) + ", " +
         std::to_string(value) + ")";
}

std::string Transform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix) {
  std::string text = "SetTransform(" + Named(TransformName(type), type) + ", [";
  for (int r = 0; r < 4; ++r) {
    // Values go out in the order they are stored, row by row; the last one of a row gets no blank,
    // since "; " or the closing "])" follows.
    for (int c = 0; c < 4; ++c) text += Float(matrix.m[r][c]) + (c < 3 ? " " : "");
    text += r < 3 ? "; " : "])";
  }
  return text;
}

// Prints every field whatever the light's type, so a directional light shows its position and
// range too. The type itself appears as a number.
std::string Light(DWORD index, const D3DLIGHT8& l) {
  return "SetLight(" + std::to_string(index) + ", type " + std::to_string(l.Type) + ", diffuse " +
         Colour(l.Diffuse) + ", specular " + Colour(l.Specular) + ", ambient " + Colour(l.Ambient) +
         ", position " + Vector(l.Position) + ", direction " + Vector(l.Direction) + ", range " +
         Float(l.Range) + ", falloff " + Float(l.Falloff) + ", attenuation (" + Float(l.Attenuation0) + " " +
         Float(l.Attenuation1) + " " + Float(l.Attenuation2) + "), theta " + Float(l.Theta) + ", phi " +
         Float(l.Phi) + ")";
}

// The BOOL is printed as the integer passed, so a true value other than 1 stays recognisable.
std::string LightEnable(DWORD index, BOOL enable) {
  return "LightEnable(" + std::to_string(index) + ", " + std::to_string(enable) + ")";
}

std::string Material(const D3DMATERIAL8& m) {
  return "SetMaterial(diffuse " + Colour(m.Diffuse) + ", ambient " + Colour(m.Ambient) + ", specular " +
         Colour(m.Specular) + ", emissive " + Colour(m.Emissive) + ", power " + Float(m.Power) + ")";
}

// The last number counts primitives, not vertices: a fan of 2 triangles reads 4 vertices.
std::string DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  return "DrawPrimitive(" + Named(PrimitiveName(type), type) + ", " + std::to_string(startVertex) + ", " +
         std::to_string(primitiveCount) + ")";
}

// The base vertex index is not among the arguments; it stands in the SetIndices line before. A
// triangle list with a count of 12 reads 36 indices.
std::string DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex,
                                 UINT primitiveCount) {
  return "DrawIndexedPrimitive(" + Named(PrimitiveName(type), type) + ", " + std::to_string(minIndex) + ", " +
         std::to_string(vertexCount) + ", " + std::to_string(startIndex) + ", " + std::to_string(primitiveCount) +
         ")";
}

}  // namespace trace
}  // namespace d3d8
