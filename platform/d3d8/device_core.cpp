/*
 * Creates and deletes the device's GL objects and moves texels, vertices and indices between their
 * CPU copies and GL. Texture levels go up by rectangle and can be read back into the same CPU
 * vector, while buffers are replaced whole. Before a texture's GL name is deleted, it leaves the
 * stage bindings, the render targets and the GL state shadow. The viewport is reset at creation
 * and again when the colour target's texture goes.
 */
#include "platform/d3d8/device_core.h"

#include <algorithm>

namespace d3d8 {

DeviceCore::DeviceCore(const D3DPRESENT_PARAMETERS& p)
    : parameters(p),
      programs(gl),
      targets(gl, p.BackBufferWidth, p.BackBufferHeight, p.BackBufferFormat, p.EnableAutoDepthStencil != 0) {
  ResetToDefaults(state, p.EnableAutoDepthStencil != 0, kMaxPointSize);
  glGenSamplers(kStageCount, samplers_.data());
  ResetViewport();
  GlStateCache::CheckErrors("DeviceCore");
}

DeviceCore::~DeviceCore() {
  for (auto& texture : textures) DestroyTexture(texture.get());
  textures.clear();
  auto destroyBuffer = [this](BufferStorage& b) {
    for (const VertexArrayEntry& entry : b.vertexArrays) {
      // GL may hand a deleted name out again, so the shadow must drop it first.
      gl.ForgetVertexArray(entry.vertexArray);
      glDeleteVertexArrays(1, &entry.vertexArray);
    }
    glDeleteBuffers(1, &b.glBuffer);
  };
  for (auto& buffer : vertexBuffers) destroyBuffer(buffer->Storage());
  for (auto& buffer : indexBuffers) destroyBuffer(buffer->Storage());
  glDeleteSamplers(kStageCount, samplers_.data());
  if (listIndices_ != 0) glDeleteBuffers(1, &listIndices_);
}

void DeviceCore::ResetViewport() {
  const D3DSURFACE_DESC& desc = targets.Colour()->Info().desc;
  state.viewport = D3DVIEWPORT8{0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
  state.dirty |= kDirtyViewport;
  // The dirty bit drives glViewport, but shader uniforms are tracked by version, so both need
  // marking.
  state.Bump(kUniformViewport);
  state.Bump(kUniformPoint);
}

void DeviceCore::UploadTextureLevel(TextureStorage& t, UINT level) {
  const UINT width = t.LevelWidth(level);
  const UINT height = t.LevelHeight(level);
  RECT rect = t.lockedRects[level];
  // The first upload covers the whole level whatever was locked; later ones send the locked
  // rectangle alone.
  if (!t.uploadedOnce[level]) rect = RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  t.uploadedOnce[level] = true;
  gl.BindTexture(kUploadUnit, t.glTexture);
  // Rows are width texels apart: top 2 and left 10 in a 256-wide level start at texel 522.
  const uint32_t* first = t.cpuLevels[level].data() + static_cast<size_t>(rect.top) * width + rect.left;
  UploadColourTexels(static_cast<GLint>(level), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     first, static_cast<GLsizei>(width));
  GlStateCache::CheckErrors("UploadTextureLevel");
  // A default-pool level keeps no copy of its own (a later lock reads it back): the
  // pictures loaded once into that pool do not stay in memory twice.
  if (t.pool == D3DPOOL_DEFAULT) std::vector<uint32_t>().swap(t.cpuLevels[level]);
}

void DeviceCore::ReadTextureLevel(TextureStorage& t, UINT level) {
  std::vector<uint32_t>& texels = t.cpuLevels[level];
  texels.resize(static_cast<size_t>(t.LevelWidth(level)) * t.LevelHeight(level));
  ReadTextureTexels(gl, t.glTexture, static_cast<GLint>(level), static_cast<GLsizei>(t.LevelWidth(level)),
                    static_cast<GLsizei>(t.LevelHeight(level)), texels.data());
  GlStateCache::CheckErrors("ReadTextureLevel");
}

void DeviceCore::UploadBuffer(BufferStorage& b) {
  // New storage for every upload: a buffer still read by queued draws is never
  // written in place, so the driver need not wait for them.
  glBindBuffer(GL_COPY_WRITE_BUFFER, b.glBuffer);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(b.bytes.size()), b.bytes.data(), GL_DYNAMIC_DRAW);
  GlStateCache::CheckErrors("UploadBuffer");
}

void DeviceCore::DestroyTexture(IDirect3DTexture8* texture) {
  for (IDirect3DTexture8*& bound : state.textures) {
    if (bound == texture) {
      bound = nullptr;
      // Whether a stage has a texture is part of the program key, so shading is dirty too.
      state.dirty |= kDirtyTextures | kDirtyShading;
    }
  }
  // Must be asked before ForgetTexture, which may change the colour target.
  const bool wasTarget = targets.Colour()->Info().texture == texture;
  targets.ForgetTexture(texture);
  if (wasTarget) ResetViewport();
  gl.ForgetTexture(texture->Storage().glTexture);
  glDeleteTextures(1, &texture->Storage().glTexture);
}

}  // namespace d3d8
