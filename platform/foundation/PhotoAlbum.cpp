/*
 * Encodes pictures and writes them as numbered PNG files on a serial queue, then reports each
 * result on the main queue. saveImage() settles the folder on the caller's side, and the queued
 * task runs the encoder and passes its bytes to save(). The mutex covers the refusal flag and the
 * folder lookup, not the encoding or the file work.
 */
#include "platform/foundation/PhotoAlbum.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"

namespace platform {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// Enough tries to find a free name in any album a session makes.
constexpr int kMaxNames = 100000;

}  // namespace

// An empty path stands for "Photos" in the data folder, which folder() looks up at each call.
PhotoAlbum::PhotoAlbum() : PhotoAlbum(std::filesystem::path()) {}

PhotoAlbum::PhotoAlbum(std::filesystem::path folder)
    : queue_(SerialQueue::create("photo-album")), folder_(std::move(folder)) {}

PhotoAlbum::~PhotoAlbum() {
  // Returns only after the tasks queued before it have run. They use `this`, so the members must
  // not go earlier.
  queue_->sync([] {});
}

PhotoAlbum& PhotoAlbum::shared() {
  return ApplicationContext::current().service<PhotoAlbum>();
}

void PhotoAlbum::setRefusesAccess(bool refuses) {
  std::lock_guard lock(mutex_);
  refuses_ = refuses;
}

std::filesystem::path PhotoAlbum::folder() const {
  std::lock_guard lock(mutex_);
  return folder_.empty() ? dataPath("Photos") : folder_;
}

void PhotoAlbum::saveImage(Encode encode, Completion completion) {
  // The album's end waits for its queue, so it outlives the task. The
  // folder is the caller's context's.
  queue_->async([this, album = folder(), encode = std::move(encode),
                 completion = std::move(completion)]() mutable {
    // An empty encoder counts as a picture that cannot be encoded.
    auto bytes = encode ? encode() : std::nullopt;
    auto saved = bytes ? save(*bytes, album)
                       : Expected<std::filesystem::path>(
                             unexpected(kNotAnImage, "the picture could not be encoded"));
    if (!completion) return;
    mainQueue()->async(
        [completion = std::move(completion), saved = std::move(saved)] { completion(saved); });
  });
}

Expected<std::filesystem::path> PhotoAlbum::save(const std::string& pngBytes,
                                                 const std::filesystem::path& album) {
  {
    std::lock_guard lock(mutex_);
    // Read when the save runs, so a refusal set after saveImage() was called can still apply to
    // it.
    if (refuses_) return unexpected(kAccessDenied, "access to the photo album was denied");
  }
  if (!std::string_view(pngBytes).starts_with(kPngSignature)) {
    return unexpected(kNotAnImage, "the data is not a PNG image");
  }
  if (auto made = createDirectories(album); !made.has_value()) {
    return unexpected(kWriteFailed, made.error().message);
  }
  // O_EXCL picks a name no other save (in any process) has taken.
  for (int n = 1; n <= kMaxNames; ++n) {
    char name[32];
    // At least four digits: 7 gives "IMG_0007.png" and 12345 gives "IMG_12345.png".
    std::snprintf(name, sizeof name, "IMG_%04d.png", n);
    const auto path = album / name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      // Only a taken name is worth another try; other failures end the save at once.
      if (errno == EEXIST) continue;
      return unexpected(kWriteFailed,
                        "cannot create " + path.string() + ": " + std::strerror(errno));
    }
    ::close(fd);
    // The name is ours; the content arrives whole or not at all.
    if (auto written = writeFileAtomically(path, pngBytes); !written.has_value()) {
      ::unlink(path.c_str());
      // The empty file that held the name was unlinked, so a later save can use the number.
      return unexpected(kWriteFailed, written.error().message);
    }
    return path;
  }
  return unexpected(kWriteFailed, "the photo album is full");
}

}  // namespace platform
