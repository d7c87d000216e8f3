#pragma once
// The photo album: saving an image writes the PNG into "Photos" in the data
// folder under a new name ("IMG_0001.png", "IMG_0002.png"...). Refusing
// stands for a user who denied access, so the error path can be driven.
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "platform/values/Expected.h"

namespace platform {

class PhotoAlbum {
 public:
  // Error codes in the completion's error.
  static constexpr int kAccessDenied = 1;
  static constexpr int kNotAnImage = 2;
  static constexpr int kWriteFailed = 3;

  using Completion = std::function<void(const Expected<std::filesystem::path>& saved)>;

  // The album "Photos" in the current data folder.
  PhotoAlbum() = default;
  explicit PhotoAlbum(std::filesystem::path folder);

  // The context's album (ApplicationContext.h): a refusal set in one
  // context ends with it.
  static PhotoAlbum& shared();

  // Saves PNG bytes; calls `completion` once, before returning, with the
  // saved file (its name taken, its content written behind on the file's
  // own queue: readWholeFile or flushAllWritesBehind finds it whole) or the
  // error.
  void saveImage(const std::string& pngBytes, const Completion& completion);

  void setRefusesAccess(bool refuses);
  std::filesystem::path folder() const;

 private:
  Expected<std::filesystem::path> save(const std::string& pngBytes);

  mutable std::mutex mutex_;
  std::filesystem::path folder_;
  bool refuses_ = false;
};

}  // namespace platform
