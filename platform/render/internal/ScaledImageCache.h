#pragma once
// Pictures resampled once to the device size they are drawn at. Resampling
// a picture with a good filter on every frame costs most of a frame; a view
// keeps its size from frame to frame, so each size is made once and then
// copied pixel for pixel. Private to the renderer; one cache per thread.
#include "platform/ui/Image.h"

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>

namespace platform {

class ScaledImageCache {
 public:
  static ScaledImageCache& forThisThread();

  ScaledImageCache() = default;
  ~ScaledImageCache();
  ScaledImageCache(const ScaledImageCache&) = delete;
  ScaledImageCache& operator=(const ScaledImageCache&) = delete;

  // The image's pixels resampled to width x height; owned by the cache and
  // valid until the next call. Null for an image without pixels.
  cairo_surface_t* scaled(const ImageRef& image, int width, int height);

  size_t count() const { return entries_.size(); }
  void clear();

 private:
  struct Key {
    const Image* image;
    int width;
    int height;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Entry {
    // Detects a picture freed and another made at the same address.
    std::weak_ptr<const Image> image;
    cairo_surface_t* surface = nullptr;
    size_t bytes = 0;
    std::uint64_t lastUse = 0;
  };
  void evictToFit(size_t incoming);

  std::map<Key, Entry> entries_;
  size_t bytes_ = 0;
  std::uint64_t uses_ = 0;
};

}  // namespace platform
