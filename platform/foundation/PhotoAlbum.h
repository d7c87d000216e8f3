#ifndef PLATFORM_FOUNDATION_PHOTOALBUM_H_
#define PLATFORM_FOUNDATION_PHOTOALBUM_H_
// The photo album: saving an image writes the PNG into "Photos" in the data
// folder under a new name ("IMG_0001.png", "IMG_0002.png"...), off the
// caller's queue: encoding the picture and writing it run on the album's
// own queue, and the main queue hears back. Refusing
// stands for a user who denied access, so the error path can be driven.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/values/Expected.h"

namespace platform {

class SerialQueue;

class PhotoAlbum {
 public:
  // Error codes in the completion's error.
  static constexpr int kAccessDenied = 1;
  static constexpr int kNotAnImage = 2;
  static constexpr int kWriteFailed = 3;

  using Completion = std::function<void(const Expected<std::filesystem::path>& saved)>;
  // The picture's PNG bytes, or nothing when it cannot be encoded.
  using Encode = std::function<std::optional<std::string>()>;

  // The album "Photos" in the current data folder.
  PhotoAlbum();
  explicit PhotoAlbum(std::filesystem::path folder);
  // Waits for the pictures being saved.
  ~PhotoAlbum();
  PhotoAlbum(const PhotoAlbum&) = delete;
  PhotoAlbum& operator=(const PhotoAlbum&) = delete;

  // The context's album (ApplicationContext.h): a refusal set in one
  // context ends with it.
  static PhotoAlbum& shared();

  // Runs `encode` and saves its PNG bytes on the album's queue, then calls
  // `completion` once, on the main queue, with the saved file or the error
  // (a picture that cannot be encoded is kNotAnImage).
  void saveImage(Encode encode, Completion completion);

  void setRefusesAccess(bool refuses);
  std::filesystem::path folder() const;

 private:
  Expected<std::filesystem::path> save(const std::string& pngBytes,
                                       const std::filesystem::path& album);

  // Where pictures are encoded and written, one at a time.
  std::shared_ptr<SerialQueue> queue_;
  mutable std::mutex mutex_;
  std::filesystem::path folder_;
  bool refuses_ = false;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_PHOTOALBUM_H_
