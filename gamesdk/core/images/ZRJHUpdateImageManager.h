#ifndef GAMESDK_CORE_IMAGES_ZRJHUPDATEIMAGEMANAGER_H_
#define GAMESDK_CORE_IMAGES_ZRJHUPDATEIMAGEMANAGER_H_
// The menu-image updater: asks the game-operations server which bundle
// pictures are replaced for this game
// ("/api/v1/menu/imgUrl/findMenuImg/GAME/TYPE"), downloads each new one into
// the documents folder as STEM__RESOURCE.png (STEM: the address's file name
// up to its first "."), and removes the older copies of that resource once
// the new one is written. The views find these files by "__" + the bundle
// picture's name.
//
//   ZRJHUpdateImageManager::shareInstance()->updateSourceImages("1");
//
// Everything runs on the main queue except the downloads, which go through
// the platform's asynchronous image loader (fetched and decoded off the main
// thread, through the picture gate of platform/ui/ImageDecoder.h: anything
// but PNG, JPEG or GIF, or a picture declaring more pixels than the
// deployment allows, fails like any download, logged with the reason; an
// animation over its byte budget is stored as its first frame; the loader's
// disk cache is bounded in bytes), and the encoding and writing of each
// picture, which run on a global queue; the pictures of one list are stored one after
// another, in list order. Entries that could name a file
// outside the documents folder (a separator, "..", a NUL, nothing at all) and
// addresses other than http(s) are refused and logged.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamesdk/core/CorePopups.h"
#include "platform/ui/Image.h"
#include "platform/values/Json.h"

namespace gamesdk {

class ZRJHUpdateImageManager final : public MenuImageUpdater,
                                     public std::enable_shared_from_this<ZRJHUpdateImageManager> {
 public:
  static constexpr const char* kListPath = "/api/v1/menu/imgUrl/findMenuImg/";

  // The application context's updater (made once, thread-safely).
  static std::shared_ptr<ZRJHUpdateImageManager> shareInstance();

  // Fetches the list for `type` and stores what is new. Main queue.
  void updateSourceImages(const std::string& type) override;
  // Stores one picture unless its file exists already. Main queue.
  void downLoadImageFromURL(const std::string& url, const std::string& resourceName);
  // Loads the picture at an http(s) address off the main thread; `done`
  // runs on the main queue with the picture, or null when the address, the
  // fetch or the decoding fails.
  static void getImageFromURL(const std::string& url,
                              std::function<void(platform::ImageRef image)> done);
  // Writes `image` as "fileName.png" into `directory`, atomically; the type
  // is compared in lower case. Answers whether a file was written. Slow for
  // a big picture: the updater calls it off the main queue.
  static bool saveImage(const platform::ImageRef& image, const std::string& fileName,
                        const std::string& type, const std::filesystem::path& directory);

  // The file stem of an address: the text after its last "/" up to the first
  // "." after it. Nothing when the address has no "/" after its first
  // character or no "." after its last "/".
  static std::optional<std::string> fileStemOf(std::string_view url);
  // "STEM__RESOURCE.png", or nothing when the address or the resource name
  // is refused.
  static std::optional<std::string> fileNameFor(std::string_view url,
                                                std::string_view resourceName);

  // True while a list request or a download is on its way (tests).
  bool isUpdating() const { return listRequests_ > 0 || busy_ || !pending_.empty(); }

 private:
  struct Entry {
    std::string url;
    std::string resourceName;
  };

  void didReceiveList(const platform::Json& reply);
  void storeNext();
  void didDownload(const Entry& entry, const std::string& fileName,
                   const platform::ImageRef& image);
  // Removes the other files of the resource, directly in `directory`.
  static void removeOlderCopies(const std::filesystem::path& directory,
                                const std::string& resourceName, const std::string& keptFileName);

  std::deque<Entry> pending_;
  std::size_t listRequests_ = 0;
  bool busy_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_IMAGES_ZRJHUPDATEIMAGEMANAGER_H_
