/*
 * Replaces menu pictures in the documents folder one at a time. A list reply becomes queued
 * entries, and storeNext takes them from the front, passing over those it refuses or already has,
 * until one needs a download. The download, the saving and the removal of older files form a chain
 * whose last step posts back to the main queue and calls storeNext again. The queue, busy_ and the
 * request counter are touched on the main queue alone and so need no lock; the work on the global
 * queue gets copies and calls static functions.
 */
#include "gamesdk/core/images/ZRJHUpdateImageManager.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/core/CoreReplyReading.h"
#include "gamesdk/core/SZRJHNetworkManager.h"
#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"
#include "platform/log/Log.h"
#include "platform/net/PercentEncoding.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/values/JsonAccess.h"

namespace gamesdk {
namespace {

constexpr std::string_view kSeparator = "__";
constexpr std::string_view kPngExtension = ".png";

// A text that may stand as one part of a file name in the documents folder.
bool isSafeNamePart(std::string_view part) {
  if (part.empty()) return false;
  // The length 3 is given because the view would otherwise end at the NUL and leave it out of the
  // set.
  if (part.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  // A single dot passes, two in a row do not: "btn.big" is accepted, "btn..big" is refused.
  return part.find("..") == std::string_view::npos;
}

std::string lowerCased(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::shared_ptr<ZRJHUpdateImageManager> ZRJHUpdateImageManager::shareInstance() {
  return platform::ApplicationContext::current().sharedService<ZRJHUpdateImageManager>();
}

// ---- The list -------------------------------------------------------------------

void ZRJHUpdateImageManager::updateSourceImages(const std::string& type) {
  PLATFORM_ASSERT_MAIN_THREAD();
  const std::string path = std::string(kListPath) +
                           platform::encodePathSegment(ZRJHDaxDataFormat::ZRJHGetGameID()) + "/" +
                           platform::encodePathSegment(type);
  // A count and not a flag, since requests for several types may overlap; whichever callback runs
  // takes one off again.
  ++listRequests_;
  SZRJHNetworkManager::getWithURL(
      operationsServerUrl(path), platform::Json(),
      platform::bindWeak(this,
                         [](ZRJHUpdateImageManager& self, const platform::Json& reply) {
                           --self.listRequests_;
                           self.didReceiveList(reply);
                         }),
      // No list: the pictures stay as they are until the next launch.
      platform::bindWeak(this, [](ZRJHUpdateImageManager& self, const std::optional<std::string>&) {
        --self.listRequests_;
      }));
}

void ZRJHUpdateImageManager::didReceiveList(const platform::Json& reply) {
  if (!replySucceeded(reply)) return;
  const platform::Json* data = replyData(reply);
  if (data == nullptr || !data->is_array()) return;
  // With three new pictures in the list, the first call starts its download and the other two wait
  // in the queue, because busy_ is set by then.
  for (const platform::Json& element : *data) {
    if (!element.is_object()) continue;
    downLoadImageFromURL(presentText(element, "resourcePath"),
                         presentText(element, "resourceName"));
  }
}

// ---- One picture ------------------------------------------------------------------

std::optional<std::string> ZRJHUpdateImageManager::fileStemOf(std::string_view url) {
  std::optional<std::size_t> slash;
  // Overwritten at each "." on the way left, so it ends at the first one after the last "/". For
  // "/img/menu.v2.png" it moves from the dot of ".png" to that of ".v2", and the stem is "menu".
  std::optional<std::size_t> dot;
  // From the last character towards the second; the first is never examined.
  for (std::size_t at = url.size(); at-- > 1;) {
    if (url[at] == '.') dot = at;
    if (url[at] == '/') {
      slash = at;
      break;
    }
  }
  // "/v1.0/menu" yields nothing: the scan stops at the last "/" and does not reach the dot in
  // "v1.0".
  if (!slash || !dot) return std::nullopt;
  return std::string(url.substr(*slash + 1, *dot - *slash - 1));
}

std::optional<std::string> ZRJHUpdateImageManager::fileNameFor(std::string_view url,
                                                               std::string_view resourceName) {
  if (!isSafeNamePart(resourceName)) return std::nullopt;
  const auto stem = fileStemOf(url);
  // An address ending in "/.png" has an empty stem, which isSafeNamePart refuses.
  if (!stem || !isSafeNamePart(*stem)) return std::nullopt;
  return *stem + std::string(kSeparator) + std::string(resourceName) + std::string(kPngExtension);
}

void ZRJHUpdateImageManager::downLoadImageFromURL(const std::string& url,
                                                  const std::string& resourceName) {
  PLATFORM_ASSERT_MAIN_THREAD();
  pending_.push_back(Entry{url, resourceName});
  if (!busy_) storeNext();
}

void ZRJHUpdateImageManager::storeNext() {
  while (!pending_.empty()) {
    Entry entry = std::move(pending_.front());
    pending_.pop_front();

    if (!platform::RemoteImageLoader::isLoadableURL(entry.url)) {
      platform::log::warn("menu images: not an http(s) address for \"{}\"", entry.resourceName);
      continue;
    }
    const auto fileName = fileNameFor(entry.url, entry.resourceName);
    if (!fileName) {
      platform::log::warn("menu images: refused entry (address {}, resource \"{}\")", entry.url,
                          entry.resourceName);
      continue;
    }
    // Looked up when the entry's turn comes, not when it was queued, so a repeated entry finds the
    // file its first occurrence wrote. Names are compared, not contents: a changed picture is
    // noticed by its new stem.
    if (platform::fileExists(platform::documentsDirectory() / *fileName)) continue;  // current

    // Stays set through download, encoding and writing; entries queued meanwhile wait for the end
    // of that chain.
    busy_ = true;
    getImageFromURL(entry.url,
                    platform::bindWeak(this, [entry, name = *fileName](ZRJHUpdateImageManager& self,
                                                                       platform::ImageRef image) {
                      self.didDownload(entry, name, image);
                    }));
    return;
  }
}

void ZRJHUpdateImageManager::didDownload(const Entry& entry, const std::string& fileName,
                                         const platform::ImageRef& image) {
  if (!image) {
    // The older copy, if any, stays in use.
    platform::log::warn("menu images: download failed for \"{}\"", entry.resourceName);
    // Cleared before storeNext, which sets it again when it starts the next download; in the other
    // order it would read false during that download. The failed entry has left the queue and is
    // not retried here.
    busy_ = false;
    storeNext();
    return;
  }
  // Encoding a big picture takes long: it and the file work run off the main
  // queue, which hears back when they are done and goes on with the list.
  const std::filesystem::path documents = platform::documentsDirectory();
  auto stored = platform::bindWeak(this, [](ZRJHUpdateImageManager& self) {
    self.busy_ = false;
    self.storeNext();
  });
  // Captures copies, because the references passed in may be gone by the time the block runs.
  platform::globalQueue()->async([stored, entry, fileName, image, documents] {
    // saveImage appends the extension itself, so "menu__btn.png" is passed on as "menu__btn".
    const std::string stem = fileName.substr(0, fileName.size() - kPngExtension.size());
    // Older files go only after a successful write, so a failed one leaves the resource with the
    // picture it had.
    if (saveImage(image, stem, "png", documents))
      removeOlderCopies(documents, entry.resourceName, fileName);
    // Posted after a failed save too; otherwise busy_ would stay true and the rest of the queue
    // would wait forever.
    platform::mainQueue()->async(stored);
  });
}

void ZRJHUpdateImageManager::getImageFromURL(const std::string& url,
                                             std::function<void(platform::ImageRef image)> done) {
  platform::RemoteImageLoader::shared().load(
      url, [done = std::move(done)](platform::Expected<platform::ImageRef> image) {
        if (!image.has_value()) {
          platform::log::warn("menu images: no picture ({}): {}", image.error().code,
                              image.error().message);
        }
        // The error ends in the log; the caller sees just a null picture, which didDownload tests
        // for.
        done(image.has_value() ? *image : nullptr);
      });
}

bool ZRJHUpdateImageManager::saveImage(const platform::ImageRef& image, const std::string& fileName,
                                       const std::string& type,
                                       const std::filesystem::path& directory) {
  const std::string kind = lowerCased(type);
  if (kind != "png") {
    // There is no JPEG encoder on this platform; only PNG is ever asked for.
    platform::log::warn("文件后缀不认识");
    return false;
  }
  if (!image) return false;
  auto bytes = image->pngData();
  // An empty encoding counts as a failure, so no zero-length file takes the place of a picture.
  if (!bytes.has_value() || bytes->empty()) return false;
  auto written = platform::writeFileAtomically(directory / (fileName + ".png"), *bytes);
  if (!written.has_value()) {
    platform::log::warn("menu images: not written: {}", written.error().message);
    return false;
  }
  return true;
}

void ZRJHUpdateImageManager::removeOlderCopies(const std::filesystem::path& directory,
                                               const std::string& resourceName,
                                               const std::string& keptFileName) {
  // For the resource "btn" this is "__btn.png": "old__btn.png" matches, "old__btn2.png" does not.
  const std::string ending = std::string(kSeparator) + resourceName + std::string(kPngExtension);
  std::error_code error;
  std::filesystem::directory_iterator entries(directory, error);
  if (error) return;
  for (const auto& file : entries) {
    const std::string name = file.path().filename().string();
    if (name == keptFileName || !name.ends_with(ending)) continue;
    // Looks at the entry itself and does not follow links, so a matching link is removed as a
    // link, and a directory with a matching name is left alone.
    const auto status = file.symlink_status(error);
    if (error || !(std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status)))
      continue;
    if (auto removed = platform::removeFile(file.path()); !removed.has_value()) {
      platform::log::warn("menu images: old copy not removed: {}", removed.error().message);
    }
  }
}

}  // namespace gamesdk
