#ifndef PLATFORM_UI_IMAGECACHE_H_
#define PLATFORM_UI_IMAGECACHE_H_
// Named bundle images, decoded once and shared. Thread-safe: lookups may
// come from any queue.
#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class ImageCache {
 public:
  ImageCache() = default;
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The process's cache (Image::named uses it).
  static ImageCache& shared();

  // The image by bundle name in the main bundle (Bundle::mainBundle() at
  // the time of the call), or in `bundle`. Never null: a name the bundle
  // lacks, or a file that does not decode, gives a missing image with that
  // name (remembered too, until clear()).
  ImageRef imageNamed(std::string_view name);
  ImageRef imageNamed(std::string_view name, const Bundle& bundle);

  // The scale variant looked for first (the screen's scale; 2 until set).
  double preferredScale() const;
  void setPreferredScale(double scale);

  void clear();
  size_t count() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, ImageRef, std::less<>> images_;
  double preferredScale_ = 2;
};

}  // namespace platform

#endif  // PLATFORM_UI_IMAGECACHE_H_
