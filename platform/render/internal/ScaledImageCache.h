#ifndef PLATFORM_RENDER_INTERNAL_SCALEDIMAGECACHE_H_
#define PLATFORM_RENDER_INTERNAL_SCALEDIMAGECACHE_H_
// Pictures resampled once to the device size they are drawn at. Resampling
// a picture with a good filter on every frame costs most of a frame; a view
// keeps its size from frame to frame, so each size is made once and then
// copied pixel for pixel. A picture in nine parts (cap insets), a template
// or a tinted one is kept drawn as it looks (its caps at the drawing's
// scale, filled with its tint). Pictures are told apart by their pixels,
// which an image's variants (resizable, template, renamed) share: two
// variants drawn alike are made once. Private to the renderer; one cache
// per thread. A copy can also be made apart from any cache (make(), on any
// thread, from the picture's immutable pixels) and handed to the cache of
// the thread that draws it (keep()): how a screen layer prepares a
// window's pictures off the main queue.
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace platform {

class ScaledImageCache {
 public:
  static ScaledImageCache& forThisThread();

  ScaledImageCache() = default;
  ~ScaledImageCache();
  ScaledImageCache(const ScaledImageCache&) = delete;
  ScaledImageCache& operator=(const ScaledImageCache&) = delete;

  // How a picture is drawn besides its size: the drawing's scale (device
  // pixels a point; the size of a picture's caps) and its tint.
  struct Look {
    double scaleX = 0;
    double scaleY = 0;
    std::optional<Color> tint;
  };

  // A copy the cache may hold: `image` drawn into width x height device
  // pixels, resampled (no look) or as imaging::drawImage draws it with
  // `look`.
  struct Picture {
    ImageRef image;
    int width = 0;
    int height = 0;
    std::optional<Look> look;
  };

  // The picture made apart from any cache, owned by the caller; null when
  // it cannot be made (an image without pixels, a size too large to keep).
  // Reads only the picture's immutable image: any thread.
  static cairo_surface_t* make(const Picture& picture);
  // Whether the picture is held (and usable: its image still lives).
  bool holds(const Picture& picture) const;
  // Holds `surface` (made by make(), ownership taken) as the picture, unless
  // its image is gone or an equal one is held already.
  void keep(const Picture& picture, cairo_surface_t* surface);

  // The image's pixels resampled to width x height; owned by the cache and
  // valid until the next call. Null for an image without pixels.
  cairo_surface_t* scaled(const ImageRef& image, int width, int height);
  // The image as imaging::drawImage draws it with `look` into width x
  // height device pixels; owned by the cache and valid until the next call.
  // Null for an image without pixels.
  cairo_surface_t* drawn(const ImageRef& image, int width, int height, const Look& look);

  struct Key {
    const ImagePixels* pixels;
    int width;
    int height;
    // The look and what of the image it draws with, for a drawn() picture
    // (all zero for a scaled() one): the scales, the tint, the image's
    // scale, cap insets, resizing and rendering modes.
    std::array<double, 13> look;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  // What tells the picture's copy apart from others; nothing when no copy
  // of it can be made.
  static std::optional<Key> keyOf(const Picture& picture);

  size_t count() const { return entries_.size(); }
  void clear();

 private:
  struct Entry {
    // An image holding the pixels: while it lives they are the ones kept
    // (a picture freed and another made at the same address is not).
    std::weak_ptr<const Image> image;
    cairo_surface_t* surface = nullptr;
    size_t bytes = 0;
    std::uint64_t lastUse = 0;
  };
  void evictToFit(size_t incoming);
  void insert(const Picture& picture, const Key& key, cairo_surface_t* surface);
  cairo_surface_t* find(const Picture& picture);

  std::map<Key, Entry> entries_;
  size_t bytes_ = 0;
  std::uint64_t uses_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_SCALEDIMAGECACHE_H_
