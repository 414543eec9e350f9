// The draw path's shortcuts for the software rasteriser. Each draws the pixels that
// Direct3D's rule gives, by a way llvmpipe runs faster; Draw (device_draw.cpp) takes
// them as steps of their own after the Direct3D semantics. In the order of the draw:
//   SharedDiffuseOf   A small screen draw whose vertices share one diffuse colour (as
//   UploadDrawDiffuse overlays have it) takes that colour as a uniform, or as a
//                     constant if it is opaque white: the driver interpolates four
//                     values fewer per pixel, and interpolating equal values gives the
//                     same colour.
//   BlendReplaces     ONE, ZERO under ADD writes the source as it is. Drawn unblended,
//                     the driver need not read the target, and may drop earlier work
//                     that the draw covers.
//   ApplyMinFilters   A stage whose mip-mapped texture this draw only magnifies samples
//                     with the magnification filter alone: the texels the mip chain's
//                     filter would give, without the per-pixel level of detail and the
//                     second level it reads (texture_footprint.h says when).
//   DrawUsesDepth     A draw that neither tests nor writes depth goes to the colour
//                     surface's framebuffer without the depth surface: the depth surface
//                     keeps its contents, and llvmpipe rasterises such a framebuffer
//                     faster (about 15 % of the device benchmark's frame), though each
//                     switch between the two ends the driver's batch.
#include <algorithm>
#include <cmath>

#include "platform/d3d8/device_core.h"
#include "platform/d3d8/texture_footprint.h"

namespace d3d8 {

bool DeviceCore::ExaminedScreenDraw(const DrawRequest& r, UINT vertices, ScreenDraw& draw) const {
  // Larger pre-transformed draws are not worth the look at their vertices.
  constexpr UINT kMostVerticesExamined = 64;
  if (!layout_.pretransformed || r.indexed || vertices > kMostVerticesExamined) return false;
  draw.vertices = state.stream->Storage().bytes.data() + static_cast<size_t>(r.startVertex) * state.stride;
  draw.vertexCount = vertices;
  draw.stride = state.stride;
  draw.positionOffset = layout_.positionOffset;
  draw.type = r.type;
  return true;
}

DrawDiffuse DeviceCore::SharedDiffuseOf(const DrawRequest& r, UINT vertices, bool points) const {
  DrawDiffuse diffuse;
  ScreenDraw screen;
  if (!points && layout_.hasDiffuse && ExaminedScreenDraw(r, vertices, screen) &&
      ShareOneColour(screen, layout_.diffuseOffset, diffuse.colour)) {
    diffuse.kind = diffuse.colour == 0xFFFFFFFFu ? kDiffuseWhite : kDiffuseUniform;
  }
  return diffuse;
}

void DeviceCore::UploadDrawDiffuse(FfpProgram& program, const DrawDiffuse& diffuse) {
  if (diffuse.kind != kDiffuseUniform || program.sharedDiffuse == diffuse.colour) return;
  UploadSharedDiffuse(program.uniforms, diffuse.colour);
  program.sharedDiffuse = diffuse.colour;
}

bool DeviceCore::BlendReplaces() const {
  const auto& rs = state.render;
  return rs[D3DRS_SRCBLEND] == D3DBLEND_ONE && rs[D3DRS_DESTBLEND] == D3DBLEND_ZERO &&
         rs[D3DRS_BLENDOP] == D3DBLENDOP_ADD;
}

bool DeviceCore::DrawOnlyMagnifies(const DrawRequest& r, UINT vertices, bool points, int stage) const {
  const StageKey& st = lastKey_.stages[stage];
  const TextureStorage& texture = state.textures[stage]->Storage();
  const auto wide = static_cast<float>(texture.width);
  const auto high = static_cast<float>(texture.height);
  if (points) {
    // The vertex shader's size: a scaled size never falls below the minimum.
    const auto& rs = state.render;
    const float minimum = FloatFromBits(rs[D3DRS_POINTSIZE_MIN]);
    const float maximum = std::max(minimum, std::fmin(FloatFromBits(rs[D3DRS_POINTSIZE_MAX]), kMaxPointSize));
    const float smallest =
        lastKey_.pointScale ? minimum : std::clamp(FloatFromBits(rs[D3DRS_POINTSIZE]), minimum, maximum);
    // Without sprite coordinates a point reads one texel everywhere.
    return !lastKey_.spriteCoords || SpritesMagnify(smallest, wide, high);
  }
  ScreenDraw draw;
  if (!ExaminedScreenDraw(r, vertices, draw)) return false;
  draw.texCoordOffset = st.texCoordSet == 0xFF ? -1 : layout_.texCoordOffset[st.texCoordSet];
  return ScreenTrianglesMagnify(draw, wide, high);
}

// The minification filter of each stage for this draw: the magnification filter
// where the draw only magnifies, the stage's own everywhere else.
void DeviceCore::ApplyMinFilters(const DrawRequest& r, UINT vertices, bool points) {
  for (int s = 0; s < kStageCount; ++s) {
    const StageKey& st = lastKey_.stages[s];
    if (st.colorOp == 0) break;
    if (!st.hasTexture) continue;
    const bool mipmapped = stageMinFilter_[s] != GL_LINEAR && stageMinFilter_[s] != GL_NEAREST;
    const bool magnifies = mipmapped && state.textures[s]->Storage().levelCount > 1 &&
                           DrawOnlyMagnifies(r, vertices, points, s);
    const GLenum wanted = magnifies ? stageMagFilter_[s] : stageMinFilter_[s];
    if (wanted == appliedMinFilter_[s]) continue;
    glSamplerParameteri(samplers_[s], GL_TEXTURE_MIN_FILTER, static_cast<GLint>(wanted));
    appliedMinFilter_[s] = wanted;
  }
}

bool DeviceCore::DrawUsesDepth() const { return state.render[D3DRS_ZENABLE] != D3DZB_FALSE; }

}  // namespace d3d8
