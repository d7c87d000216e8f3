#include "platform/foundation/PhotoAlbum.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/WriteBehindFile.h"

namespace platform {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// Enough tries to find a free name in any album a session makes.
constexpr int kMaxNames = 100000;

}  // namespace

PhotoAlbum::PhotoAlbum(std::filesystem::path folder) : folder_(std::move(folder)) {}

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

void PhotoAlbum::saveImage(const std::string& pngBytes, const Completion& completion) {
  auto saved = save(pngBytes);
  if (completion) completion(saved);
}

Expected<std::filesystem::path> PhotoAlbum::save(const std::string& pngBytes) {
  {
    std::lock_guard lock(mutex_);
    if (refuses_) return unexpected(kAccessDenied, "access to the photo album was denied");
  }
  if (!std::string_view(pngBytes).starts_with(kPngSignature)) {
    return unexpected(kNotAnImage, "the data is not a PNG image");
  }
  const auto album = folder();
  if (auto made = createDirectories(album); !made.has_value()) {
    return unexpected(kWriteFailed, made.error().message);
  }
  // O_EXCL picks a name no other save (in any process) has taken.
  for (int n = 1; n <= kMaxNames; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04d.png", n);
    const auto path = album / name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return unexpected(kWriteFailed,
                        "cannot create " + path.string() + ": " + std::strerror(errno));
    }
    ::close(fd);
    // The name is ours; the content is written behind, off the caller's
    // queue, and arrives whole (a reader of the file waits for it).
    WriteBehindFile::forPath(path, 0644)->write(pngBytes);
    return path;
  }
  return unexpected(kWriteFailed, "the photo album is full");
}

}  // namespace platform
