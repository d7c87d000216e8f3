#include "platform/render/internal/ScaledImageCache.h"

#include "platform/render/internal/FrameMemory.h"
#include "platform/ui/internal/ImageDrawing.h"

#include <algorithm>

namespace platform {
namespace {

// Room for a few screens of pictures at scale 2.
constexpr size_t kMaxBytes = 48u * 1024 * 1024;

void destroy(cairo_surface_t* surface) {
  if (surface) cairo_surface_destroy(surface);
}

}  // namespace

ScaledImageCache& ScaledImageCache::forThisThread() {
  thread_local ScaledImageCache cache;
  return cache;
}

ScaledImageCache::~ScaledImageCache() {
  clear();
}

void ScaledImageCache::clear() {
  for (auto& [key, entry] : entries_) destroy(entry.surface);
  entries_.clear();
  bytes_ = 0;
}

void ScaledImageCache::evictToFit(size_t incoming) {
  while (!entries_.empty() && bytes_ + incoming > kMaxBytes) {
    auto oldest = std::min_element(
        entries_.begin(), entries_.end(),
        [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    bytes_ -= oldest->second.bytes;
    destroy(oldest->second.surface);
    entries_.erase(oldest);
  }
}

template <class Make>
cairo_surface_t* ScaledImageCache::find(const ImageRef& image, const Key& key, Make make) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    if (!it->second.image.expired()) {
      it->second.lastUse = ++uses_;
      return it->second.surface;
    }
    bytes_ -= it->second.bytes;
    destroy(it->second.surface);
    entries_.erase(it);
  }
  const size_t bytes = static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4;
  if (bytes > kMaxBytes) return nullptr;
  evictToFit(bytes);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, key.width, key.height);
  populatePixels(surface);
  cairo_t* cr = cairo_create(surface);
  make(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    destroy(surface);
    return nullptr;
  }
  entries_[key] = Entry{image, surface, bytes, ++uses_};
  bytes_ += bytes;
  return surface;
}

cairo_surface_t* ScaledImageCache::scaled(const ImageRef& image, int width, int height) {
  if (!image || width <= 0 || height <= 0) return nullptr;
  const auto source = imaging::surfaceFor(image->pixels());
  if (!source) return nullptr;
  const ImagePixels& pixels = image->pixels();
  return find(image, Key{&pixels, width, height, {}}, [&](cairo_t* cr) {
    cairo_scale(cr, static_cast<double>(width) / pixels.width,
                static_cast<double>(height) / pixels.height);
    cairo_set_source_surface(cr, source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
  });
}

cairo_surface_t* ScaledImageCache::drawn(const ImageRef& image, int width, int height,
                                         const Look& look) {
  if (!image || image->pixels().empty() || width <= 0 || height <= 0 || !(look.scaleX > 0) ||
      !(look.scaleY > 0))
    return nullptr;
  // No tint is keyed by an alpha no colour has.
  const Color tint = look.tint.value_or(Color(0, 0, 0, -1));
  const EdgeInsets& caps = image->capInsets();
  const Key key{&image->pixels(), width, height,
                std::array<double, 13>{look.scaleX, look.scaleY, tint.r, tint.g, tint.b, tint.a,
                                       image->scale(), caps.top, caps.left, caps.bottom, caps.right,
                                       static_cast<double>(image->resizingMode()),
                                       static_cast<double>(image->renderingMode())}};
  return find(image, key, [&](cairo_t* cr) {
    cairo_scale(cr, look.scaleX, look.scaleY);
    imaging::drawImage(cr, *image, Rect(0, 0, width / look.scaleX, height / look.scaleY),
                       look.tint);
  });
}

}  // namespace platform
