#include "platform/render/internal/FrameMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

// Larger than a full-screen frame at scale 2 (2,668 x 1,500 x 4 bytes is
// 16 MB), within what the allocator accepts for a 64-bit process (32 MiB).
constexpr int kMapAboveBytes = 32 * 1024 * 1024;

// Larger frames are refused.
constexpr double kMaxFramePixels = 64.0 * 1024 * 1024;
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

void populatePixels(cairo_surface_t* image) {
#ifdef MADV_POPULATE_WRITE
  if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return;
  const auto start = reinterpret_cast<std::uintptr_t>(cairo_image_surface_get_data(image));
  const auto bytes = static_cast<std::uintptr_t>(cairo_image_surface_get_stride(image)) *
                     static_cast<std::uintptr_t>(cairo_image_surface_get_height(image));
  const long page = sysconf(_SC_PAGESIZE);
  if (!start || page <= 0) return;
  const auto size = static_cast<std::uintptr_t>(page);
  // The whole pages inside the pixels (the allocator owns the rest).
  const std::uintptr_t first = (start + size - 1) / size * size;
  const std::uintptr_t end = (start + bytes) / size * size;
  if (end > first) (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)image;
#endif
}

std::optional<FramePixels> framePixelsOf(Size points, double scale) {
  const double w = std::ceil(std::max(0.0, points.width) * scale - 1e-6);
  const double h = std::ceil(std::max(0.0, points.height) * scale - 1e-6);
  if (!(w >= 1 && h >= 1 && w * h <= kMaxFramePixels)) return std::nullopt;
  return FramePixels{static_cast<int>(w), static_cast<int>(h)};
}

cairo_surface_t* newPopulatedSurface(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  populatePixels(surface);
  return surface;
}

cairo_surface_t* newWrittenSurface(int width, int height) {
  cairo_surface_t* surface = newPopulatedSurface(width, height);
  if (!surface) return nullptr;
  cairo_surface_flush(surface);
  std::memset(
      cairo_image_surface_get_data(surface), 0,
      static_cast<size_t>(cairo_image_surface_get_stride(surface)) * static_cast<size_t>(height));
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace platform
