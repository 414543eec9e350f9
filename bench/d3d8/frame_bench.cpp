// One 1024 × 768 frame on the headless device: a lit 20,000-triangle mesh covering a
// quarter of the screen, then 200 textured, blended 64 × 64 screen quads, each with
// its own texture and vertex buffer as the overlays have them. Run with
// LP_NUM_THREADS=2 for the figures of record.
//
// BM_Frame          whole frames presented one after another, as a program draws them:
//                   Present keeps at most one frame in flight, so this is the steady
//                   rate of a swap chain of two buffers. Frames per second.
// BM_FrameFinished  the same with each frame finished (glFinish) before the next is
//                   begun: no overlap of the program's work with the rasteriser's.
// BM_SubmitDevice   the thread CPU time of the frame's 200 quad draws and their
//                   state calls through the device (driver work included); the
//                   counter "draws" gives it per draw (seconds per draw).
// BM_SubmitRawGl    the 200 quads as the fewest GL calls (bind texture, bind VAO,
//                   draw): the driver's own share. The difference per quad draw is
//                   the layer's time outside the driver.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/resources.h"
#include "platform/host/offline_host.h"
#include "tests/support/headless_present.h"

namespace {

constexpr UINT kWidth = 1024;
constexpr UINT kHeight = 768;
constexpr int kQuads = 200;
// Keep (kGrid + 1)² at or below 65,536, since MakeMesh numbers the vertices in 16 bits; 101 × 101
// gives 10,201.
constexpr int kGrid = 100;  // 100 × 100 cells, two triangles each

// The field order is the layout the device is told by the code 0x144, in both CreateVertexBuffer
// and SetVertexShader, so change them together. Positions are already in pixels.
struct ScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR diffuse;
  float u, v;
};

// The mesh's layout, told to the device by the code 0x112. Positions go through the world, view
// and projection matrices, and the normals feed the light.
struct MeshVertex {
  float x, y, z, nx, ny, nz, u, v;
};

// Counts only the time the calling thread spends running, so waits and the work of other threads
// stay out. The starting point is arbitrary: use differences.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

D3DMATRIX Diagonal(float x, float y, float z) {
  D3DMATRIX m{};
  m._11 = x;
  m._22 = y;
  m._33 = z;
  m._44 = 1.0f;
  return m;
}

// Holds the host, the device and what is drawn. DrawMesh and DrawQuads each set the lighting,
// depth and blending they need, because the device keeps states from one frame, and one benchmark,
// to the next.
class Scene {
 public:
  // The order matters: the host must be current and its window open before the device is made, and
  // the defaults and resources need the device.
  bool Open() {
    host::SetCurrentHost(&host_);
    if (!host_.OpenWindow(host::WindowDesc{"bench", static_cast<int>(kWidth), static_cast<int>(kHeight), false})) {
      return false;
    }
    d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS p = HeadlessPresentParameters(kWidth, kHeight);
    if (d3d_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device_) != D3D_OK) {
      return false;
    }
    SetDefaults();
    MakeQuads();
    MakeMesh();
    return true;
  }

  // The device goes before the Direct3D object that made it. The current host is cleared last,
  // while host_ still exists, since members are destroyed after this body.
  ~Scene() {
    if (device_ != nullptr) device_->Release();
    if (d3d_ != nullptr) d3d_->Release();
    host::SetCurrentHost(nullptr);
  }

  IDirect3DDevice8* Device() { return device_; }

  // Undoes what DrawQuads left from the frame before: lighting and depth go back on, blending off.
  // Culling is not touched by DrawQuads, so it stays off for the quads that follow.
  void DrawMesh() {
    IDirect3DDevice8* d = device_;
    d->SetRenderState(D3DRS_LIGHTING, TRUE);
    d->SetRenderState(D3DRS_ZENABLE, TRUE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetTexture(0, nullptr);
    d->SetVertexShader(0x112);
    d->SetIndices(meshIndices_, 0);
    d->SetStreamSource(0, meshVertices_, sizeof(MeshVertex));
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, (kGrid + 1) * (kGrid + 1), 0, kGrid * kGrid * 2);
  }

  // Depth is off, so the quads cover the mesh whatever their z and blend in index order.
  void DrawQuads() {
    IDirect3DDevice8* d = device_;
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // The vertex code is set again for every quad although it does not change, so its cost is part
    // of the time per draw that BM_SubmitDevice reports.
    for (int i = 0; i < kQuads; ++i) {
      d->SetTexture(0, textures_[i]);
      d->SetVertexShader(0x144);
      d->SetStreamSource(0, quads_[i], sizeof(ScreenVertex));
      d->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    }
  }

  // Does not finish the GL work itself: a glFinish after each call is the one difference between
  // BM_FrameFinished's loop and BM_Frame's.
  void Frame() {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device_->BeginScene();
    DrawMesh();
    DrawQuads();
    device_->EndScene();
    device_->Present(nullptr, nullptr, nullptr, nullptr);
  }

  // The GL texture and VAO names the device made, for the raw GL comparison.
  GLuint TextureName(int i) { return textures_[i]->Storage().glTexture; }
  // The buffer must already have a vertex array, as front() needs a list that is not empty.
  // BM_SubmitRawGl asks only after DrawQuads has drawn from every buffer.
  GLuint QuadVertexArray(int i) { return quads_[i]->Storage().vertexArrays.front().vertexArray; }

 private:
  void SetDefaults() {
    IDirect3DDevice8* d = device_;
    for (DWORD stage : {0u, 1u, 3u}) {
      d->SetTextureStageState(stage, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
      d->SetTextureStageState(stage, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
      d->SetTextureStageState(stage, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    }
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetRenderState(D3DRS_AMBIENT, 0xFF303030);
    d->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    d->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    const D3DMATRIX identity = Diagonal(1, 1, 1);
    // One unit is one pixel, with the origin at the screen's centre: x = -512 maps to -1 and y =
    // 384 to 1. Depth 0..100 maps to 0..1, so the mesh at z = 10 gets 0.1.
    const D3DMATRIX ortho = Diagonal(1.0f / 512.0f, 1.0f / 384.0f, 1.0f / 100.0f);
    d->SetTransform(D3DTS_WORLD, &identity);
    d->SetTransform(D3DTS_VIEW, &identity);
    d->SetTransform(D3DTS_PROJECTION, &ortho);
    D3DMATERIAL8 material{};
    material.Diffuse = {0.7f, 0.6f, 0.5f, 1.0f};
    material.Ambient = {0.3f, 0.3f, 0.3f, 1.0f};
    material.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Power = 20.0f;
    d->SetMaterial(&material);
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Specular = {0.5f, 0.5f, 0.5f, 0.0f};
    light.Position = {0.0f, 0.0f, -50.0f};
    light.Range = 10000.0f;
    // Attenuation is 1 / (1 + 0.001 × distance): the mesh corner at (0, 0, 10) is 60 units from
    // the light and keeps about 0.94, the far corner at about 643 units keeps 0.61.
    light.Attenuation0 = 1.0f;
    light.Attenuation1 = 0.001f;
    d->SetLight(0, &light);
    d->LightEnable(0, TRUE);
  }

  void MakeQuads() {
    for (int i = 0; i < kQuads; ++i) {
      IDirect3DTexture8* texture = nullptr;
      // Zero levels asks for the full mip chain, 64 down to 1, which is seven levels. Each one is
      // filled below, because the minifying filter may read any of them.
      device_->CreateTexture(64, 64, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
      for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
        D3DLOCKED_RECT locked{};
        texture->LockRect(level, &locked, nullptr, 0);
        D3DSURFACE_DESC desc{};
        texture->GetLevelDesc(level, &desc);
        for (UINT t = 0; t < desc.Width * desc.Height; ++t) {
          // Gives each texture its own colours at a constant alpha of 0xC0, about 0.75. The
          // largest sum, 199 × 0x010305 + 4095, stays below 0x01000000, so it cannot carry into
          // the alpha byte. Texels are written as one run, which relies on rows without padding.
          static_cast<uint32_t*>(locked.pBits)[t] = 0xC0000000u | static_cast<uint32_t>(i * 0x010305 + t);
        }
        texture->UnlockRect(level);
      }
      textures_.push_back(texture);
      // Sixteen quads of 64 pixels fill a row of the 1024-pixel width: quad 17 goes to x = 64, y =
      // 64.
      const float x = static_cast<float>((i % 16) * 64);
      const float y = static_cast<float>((i / 16) * 64);
      // The corners run round the edge, as a triangle fan needs. White diffuse leaves the
      // texture's colour and alpha unchanged when stage 0 multiplies them.
      const ScreenVertex quad[4] = {{x, y, 1, 1, 0xFFFFFFFF, 0, 0}, {x + 64, y, 1, 1, 0xFFFFFFFF, 1, 0},
                                    {x + 64, y + 64, 1, 1, 0xFFFFFFFF, 1, 1}, {x, y + 64, 1, 1, 0xFFFFFFFF, 0, 1}};
      IDirect3DVertexBuffer8* buffer = nullptr;
      device_->CreateVertexBuffer(sizeof quad, 0, 0x144, D3DPOOL_MANAGED, &buffer);
      BYTE* data = nullptr;
      buffer->Lock(0, 0, &data, D3DLOCK_DISCARD);
      std::memcpy(data, quad, sizeof quad);
      buffer->Unlock();
      quads_.push_back(buffer);
    }
  }

  // A grid in the screen's top-left quarter (x −512..0, y 0..384 in view space).
  void MakeMesh() {
    std::vector<MeshVertex> vertices;
    for (int j = 0; j <= kGrid; ++j) {
      for (int i = 0; i <= kGrid; ++i) {
        const float x = -512.0f + 512.0f * static_cast<float>(i) / kGrid;
        const float y = 384.0f * static_cast<float>(j) / kGrid;
        // The normal points towards the light at z = -50. It is not of unit length, so the
        // lighting relies on D3DRS_NORMALIZENORMALS.
        vertices.push_back({x, y, 10.0f, 0.0f, 0.3f, -1.0f, 0.0f, 0.0f});
      }
    }
    std::vector<uint16_t> indices;
    for (int j = 0; j < kGrid; ++j) {
      for (int i = 0; i < kGrid; ++i) {
        const auto v = static_cast<uint16_t>(j * (kGrid + 1) + i);
        // The same column in row j + 1. Its y is larger and y points up, so on the screen it lies
        // above v.
        const auto below = static_cast<uint16_t>(v + kGrid + 1);
        // Two triangles share the cell's diagonal: for j = 0, i = 1 they are 1, 2, 102 and 2, 103,
        // 102. The casts keep every element uint16_t, as the list needs a single type.
        for (uint16_t index : {v, static_cast<uint16_t>(v + 1), below, static_cast<uint16_t>(v + 1),
                               static_cast<uint16_t>(below + 1), below}) {
          indices.push_back(index);
        }
      }
    }
    BYTE* data = nullptr;
    device_->CreateVertexBuffer(static_cast<UINT>(vertices.size() * sizeof(MeshVertex)), 0, 0x112, D3DPOOL_MANAGED,
                                &meshVertices_);
    meshVertices_->Lock(0, 0, &data, 0);
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(MeshVertex));
    meshVertices_->Unlock();
    // The size is in bytes: 60,000 indices of 2 bytes each, matching D3DFMT_INDEX16.
    device_->CreateIndexBuffer(static_cast<UINT>(indices.size() * 2), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                               &meshIndices_);
    meshIndices_->Lock(0, 0, &data, 0);
    std::memcpy(data, indices.data(), indices.size() * 2);
    meshIndices_->Unlock();
  }

  host::OfflineHost host_;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  std::vector<IDirect3DTexture8*> textures_;
  std::vector<IDirect3DVertexBuffer8*> quads_;
  IDirect3DVertexBuffer8* meshVertices_ = nullptr;
  IDirect3DIndexBuffer8* meshIndices_ = nullptr;
};

// The first call builds the scene and later ones share it, so repeated runs do not pay for its
// textures and buffers again. Device states therefore carry over between benchmarks.
Scene* OpenScene(benchmark::State& state) {
  static std::unique_ptr<Scene> scene;
  if (scene == nullptr) {
    scene = std::make_unique<Scene>();
    if (!scene->Open()) {
      state.SkipWithError("no headless OpenGL 3.3 context");
      return nullptr;
    }
  }
  return scene.get();
}

void BM_Frame(benchmark::State& state) {
  Scene* scene = OpenScene(state);
  if (scene == nullptr) return;
  for (auto _ : state) scene->Frame();
  glFinish();  // the last frame, inside the timing
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time, because much of a frame's work is done on the rasteriser's threads, which the main
// thread's CPU time would leave out.
BENCHMARK(BM_Frame)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FrameFinished(benchmark::State& state) {
  Scene* scene = OpenScene(state);
  if (scene == nullptr) return;
  for (auto _ : state) {
    scene->Frame();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameFinished)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SubmitDevice(benchmark::State& state) {
  Scene* scene = OpenScene(state);
  if (scene == nullptr) return;
  IDirect3DDevice8* device = scene->Device();
  for (auto _ : state) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    scene->DrawMesh();
    // The clock starts after the mesh, so only the quads and their state calls are counted.
    const double start = ThreadSeconds();
    scene->DrawQuads();
    state.SetIterationTime(ThreadSeconds() - start);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    // Finishes this frame outside the timed span, so that its leftover work does not fall into the
    // next iteration's quads.
    glFinish();
  }
  // The flags turn the value into time / (200 × iterations): an iteration of 400 µs gives 2 µs per
  // draw.
  state.counters["draws"] = benchmark::Counter(kQuads, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_SubmitDevice)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SubmitRawGl(benchmark::State& state) {
  Scene* scene = OpenScene(state);
  if (scene == nullptr) return;
  IDirect3DDevice8* device = scene->Device();
  for (auto _ : state) {
    // The device's programs and states of the quads are left bound by a real frame.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    scene->DrawQuads();
    device->EndScene();
    // Only the raw calls are timed. They repeat the quads just drawn, in the same order, and end
    // with the last quad's texture and vertex array bound, the ones DrawQuads' last draw used.
    const double start = ThreadSeconds();
    for (int i = 0; i < kQuads; ++i) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, scene->TextureName(i));
      glBindVertexArray(scene->QuadVertexArray(i));
      glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }
    state.SetIterationTime(ThreadSeconds() - start);
    glFinish();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  state.counters["draws"] = benchmark::Counter(kQuads, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_SubmitRawGl)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
