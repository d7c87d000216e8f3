/*
 * Keeps pictures already resampled to a pixel size, or drawn with a look, so a later request gets
 * the finished surface. find() works out a key with keyOf(), answers a live entry, or has make()
 * draw the picture and insert() store it; keep() brings in a surface drawn elsewhere through the
 * same insert(). The cache owns its surfaces, and a running total of their bytes decides when the
 * least recently used are destroyed.
 */
#include "platform/render/internal/ScaledImageCache.h"

#include "platform/render/internal/FrameMemory.h"
#include "platform/ui/internal/ImageDrawing.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Room for a few screens of pictures at scale 2.
constexpr size_t kMaxBytes = 48u * 1024 * 1024;

void destroy(cairo_surface_t* surface) {
  if (surface) cairo_surface_destroy(surface);
}

bool opaque(const ImagePixels& pixels) {
  return std::all_of(pixels.argb.begin(), pixels.argb.end(),
                     [](std::uint32_t argb) { return argb >> 24 == 0xff; });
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
  // Each pass drops the entry used longest ago. Pictures of 1000 x 1000 take 4,000,000 bytes, so
  // twelve fit in the 50,331,648 and a thirteenth evicts the oldest. A surface answered earlier
  // may be destroyed here, so a caller that keeps one needs its own reference.
  while (!entries_.empty() && bytes_ + incoming > kMaxBytes) {
    auto oldest = std::min_element(
        entries_.begin(), entries_.end(),
        [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    bytes_ -= oldest->second.bytes;
    destroy(oldest->second.surface);
    entries_.erase(oldest);
  }
}

std::optional<ScaledImageCache::Key> ScaledImageCache::keyOf(const Picture& picture) {
  const ImageRef& image = picture.image;
  if (!image || image->pixels().empty() || picture.width <= 0 || picture.height <= 0)
    return std::nullopt;
  // A look puts scales above zero in this part of the key, so a plain picture and a drawn one
  // never share an entry.
  if (!picture.look) return Key{&image->pixels(), picture.width, picture.height, {}};
  const Look& look = *picture.look;
  // Written as a negation so NaN is refused too; make() divides by these scales.
  if (!(look.scaleX > 0) || !(look.scaleY > 0)) return std::nullopt;
  // No tint is keyed by an alpha no colour has.
  const Color tint = look.tint.value_or(Color(0, 0, 0, -1));
  const EdgeInsets& caps = image->capInsets();
  return Key{&image->pixels(), picture.width, picture.height,
             std::array<double, 13>{look.scaleX, look.scaleY, tint.r, tint.g, tint.b, tint.a,
                                    image->scale(), caps.top, caps.left, caps.bottom, caps.right,
                                    static_cast<double>(image->resizingMode()),
                                    static_cast<double>(image->renderingMode())}};
}

cairo_surface_t* ScaledImageCache::make(const Picture& picture) {
  if (!keyOf(picture)) return nullptr;
  const int width = picture.width, height = picture.height;
  // Widened before multiplying, so large sizes do not overflow int. 4096 x 3072 gives exactly the
  // limit and passes; one more row is refused.
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (bytes > kMaxBytes) return nullptr;
  const Image& image = *picture.image;
  const ImagePixels& pixels = image.pixels();
  const auto source = imaging::surfaceFor(pixels);
  if (!source) return nullptr;

  // An opaque picture resampled stays opaque: kept without alpha, it is
  // laid by a copy of its pixels instead of a blend.
  const bool keepsAlpha = picture.look || !opaque(pixels);
  cairo_surface_t* surface = cairo_image_surface_create(
      keepsAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  populatePixels(surface);
  cairo_t* cr = cairo_create(surface);
  if (!picture.look) {
    cairo_scale(cr, static_cast<double>(width) / pixels.width,
                static_cast<double>(height) / pixels.height);
    cairo_set_source_surface(cr, source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Beyond the picture its edge pixels repeat; otherwise the filter would mix in transparent
    // ones and the borders would fade.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
  } else {
    const Look& look = *picture.look;
    cairo_scale(cr, look.scaleX, look.scaleY);
    // The rectangle is in scaled units: 300 pixels at scaleX 2 make it 150 wide, which fills the
    // surface.
    imaging::drawImage(cr, image, Rect(0, 0, width / look.scaleX, height / look.scaleY), look.tint);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    destroy(surface);
    return nullptr;
  }
  return surface;
}

bool ScaledImageCache::holds(const Picture& picture) const {
  const auto key = keyOf(picture);
  if (!key) return false;
  const auto it = entries_.find(*key);
  return it != entries_.end() && !it->second.image.expired();
}

// Takes over the surface. An entry under the same key goes first, so its bytes do not count while
// room is made; the new one joins after evictToFit(), so it cannot be the one evicted.
void ScaledImageCache::insert(const Picture& picture, const Key& key, cairo_surface_t* surface) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    bytes_ -= it->second.bytes;
    destroy(it->second.surface);
    entries_.erase(it);
  }
  const size_t bytes = static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4;
  evictToFit(bytes);
  entries_[key] = Entry{picture.image, surface, bytes, ++uses_};
  bytes_ += bytes;
}

// Owns the surface from the call on: a refused one is destroyed, and a picture already held keeps
// its present surface.
void ScaledImageCache::keep(const Picture& picture, cairo_surface_t* surface) {
  const auto key = keyOf(picture);
  if (!surface || !key || holds(picture) ||
      cairo_image_surface_get_width(surface) != picture.width ||
      cairo_image_surface_get_height(surface) != picture.height) {
    destroy(surface);
    return;
  }
  insert(picture, *key, surface);
}

cairo_surface_t* ScaledImageCache::find(const Picture& picture) {
  const auto key = keyOf(picture);
  if (!key) return nullptr;
  // The key holds the address of the pixels, which another image may get once this one is gone. An
  // expired entry is therefore made anew and replaced by insert().
  if (auto it = entries_.find(*key); it != entries_.end() && !it->second.image.expired()) {
    it->second.lastUse = ++uses_;
    return it->second.surface;
  }
  cairo_surface_t* surface = make(picture);
  if (!surface) return nullptr;
  insert(picture, *key, surface);
  return surface;
}

cairo_surface_t* ScaledImageCache::scaled(const ImageRef& image, int width, int height) {
  return find(Picture{image, width, height, std::nullopt});
}

cairo_surface_t* ScaledImageCache::drawn(const ImageRef& image, int width, int height,
                                         const Look& look) {
  return find(Picture{image, width, height, look});
}

}  // namespace platform
