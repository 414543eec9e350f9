// Vertex and index buffers: a CPU copy that Lock hands out with its old contents and
// Unlock uploads. D3DLOCK_DISCARD keeps the contents too (the program relies on it).
#include "platform/d3d8/device_core.h"
#include "platform/d3d8/resources.h"

namespace d3d8 {
namespace {

// The flags only go into the trace line, which is offered before any check, so that refused calls
// are included.
HRESULT LockBuffer(BufferStorage& b, UINT offset, UINT size, BYTE** data, DWORD flags) {
  b.core->Trace([&] {
    return "Lock(" + b.Name() + ", " + std::to_string(offset) + ", " + std::to_string(size) + ", " +
           trace::Hex(flags) + ")";
  });
  if (data == nullptr) return D3DERR_INVALIDCALL;
  *data = nullptr;
  // Subtracting after the offset check avoids the wrap that offset + size could have: of 100
  // bytes, offset 96 with size 8 fails because 8 > 4. Size 0 passes, even at the very end. A
  // second lock is refused and leaves the caller a null pointer.
  if (b.locked || offset > b.bytes.size() || size > b.bytes.size() - offset) return D3DERR_INVALIDCALL;
  b.locked = true;
  *data = b.bytes.data() + offset;
  return D3D_OK;
}

// Needs a successful Lock before it; a second Unlock fails and uploads nothing. The upload is
// given the whole storage, as Lock keeps neither offset nor size.
HRESULT UnlockBuffer(BufferStorage& b) {
  b.core->Trace([&] { return "Unlock(" + b.Name() + ")"; });
  if (!b.locked) return D3DERR_INVALIDCALL;
  b.locked = false;
  b.core->UploadBuffer(b);
  return D3D_OK;
}

}  // namespace
}  // namespace d3d8

IDirect3DVertexBuffer8::IDirect3DVertexBuffer8(std::unique_ptr<d3d8::BufferStorage> storage)
    : storage_(std::move(storage)) {}
IDirect3DVertexBuffer8::~IDirect3DVertexBuffer8() = default;
HRESULT IDirect3DVertexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
  return d3d8::LockBuffer(*storage_, offset, size, data, flags);
}
HRESULT IDirect3DVertexBuffer8::Unlock() { return d3d8::UnlockBuffer(*storage_); }

IDirect3DIndexBuffer8::IDirect3DIndexBuffer8(std::unique_ptr<d3d8::BufferStorage> storage)
    : storage_(std::move(storage)) {}
IDirect3DIndexBuffer8::~IDirect3DIndexBuffer8() = default;
HRESULT IDirect3DIndexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
  return d3d8::LockBuffer(*storage_, offset, size, data, flags);
}
HRESULT IDirect3DIndexBuffer8::Unlock() { return d3d8::UnlockBuffer(*storage_); }
