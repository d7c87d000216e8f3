/*
 * Answers picture names with shared images and remembers each answer, missing ones included, in a
 * map guarded by mutex_. A lookup first searches the map, then lets go of the lock while it finds
 * and decodes the file, and takes it again to store the result, so a slow decode doesn't hold up
 * lookups on other threads.
 */
#include "platform/ui/ImageCache.h"

#include <memory>

#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"
#include "platform/ui/ImageLookup.h"

namespace platform {

ImageCache& ImageCache::shared() {
  return ApplicationContext::current().service<ImageCache>(
      [] { return std::make_shared<ImageCache>(); });
}

ImageRef ImageCache::imageNamed(std::string_view name) {
  return imageNamed(name, Bundle::mainBundle());
}

ImageRef ImageCache::imageNamed(std::string_view name, const Bundle& bundle) {
  // The bundle path is part of the key, so the same name in two bundles gets two entries.
  const std::string key = bundle.bundlePath().string() + '\n' + std::string(name);
  double scale = 2;
  {
    std::lock_guard lock(mutex_);
    if (const auto it = images_.find(key); it != images_.end()) return it->second;
    scale = preferredScale_;
  }

  ImageRef image;
  if (const auto file = findImageFile(bundle.bundlePath(), name, scale)) {
    if (auto decoded = Image::fromFile(file->path); decoded.has_value()) {
      image = (*decoded)->withName(std::string(name));
    } else {
      log::warn("image {} does not decode: {}", name, decoded.error().message);
    }
  }
  if (!image) image = Image::missing(std::string(name));

  std::lock_guard lock(mutex_);
  // Another thread may have loaded it meanwhile; everyone shares the first.
  return images_.emplace(key, std::move(image)).first->second;
}

double ImageCache::preferredScale() const {
  std::lock_guard lock(mutex_);
  return preferredScale_;
}

void ImageCache::setPreferredScale(double scale) {
  std::lock_guard lock(mutex_);
  // Entries were picked for the old scale. Images already handed out live on through their shared
  // pointers.
  if (scale != preferredScale_) images_.clear();
  preferredScale_ = scale;
}

void ImageCache::clear() {
  std::lock_guard lock(mutex_);
  images_.clear();
}

size_t ImageCache::count() const {
  std::lock_guard lock(mutex_);
  return images_.size();
}

}  // namespace platform
