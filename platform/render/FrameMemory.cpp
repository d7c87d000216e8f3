#include "platform/render/internal/FrameMemory.h"

#include <malloc.h>

#include <mutex>

namespace platform {
namespace {

// Larger than a full-screen frame at scale 2 (2,668 x 1,500 x 4 bytes is
// 16 MB), within what the allocator accepts for a 64-bit process (32 MiB).
constexpr int kMapAboveBytes = 32 * 1024 * 1024;
// Freed heap at the top is handed back only beyond this, so a frame's
// buffers are reused by the next frame.
constexpr int kTrimAboveBytes = 256 * 1024 * 1024;

}  // namespace

void keepFrameBuffersInHeap() {
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_MMAP_THRESHOLD, kMapAboveBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimAboveBytes);
  });
}

}  // namespace platform
