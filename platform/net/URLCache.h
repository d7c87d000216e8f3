#ifndef PLATFORM_NET_URLCACHE_H_
#define PLATFORM_NET_URLCACHE_H_
// A shared cache of HTTP replies, keyed by address: a memory part and a
// disk part under a folder of the data folder, each bounded by its
// capacity in bytes. Installing one makes it the process's shared cache
// (kept in the application context); until then there is none. Stored
// replies that do not fit in a part are not kept there; the oldest replies
// make room for newer ones. Any thread.
//
//   platform::URLCache::setSharedURLCache(
//       std::make_shared<platform::URLCache>(4 * 1024 * 1024, 32 * 1024 * 1024, "nsurlcache"));
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct CachedURLResponse {
  int status = 200;
  std::string body;
};

class URLCache {
 public:
  // `diskPath` is relative to the data folder (dataPath); the folder is
  // made when the cache is created.
  URLCache(std::uint64_t memoryCapacity, std::uint64_t diskCapacity, std::string diskPath);
  ~URLCache();
  URLCache(const URLCache&) = delete;
  URLCache& operator=(const URLCache&) = delete;

  // The installed cache, or nullptr.
  static std::shared_ptr<URLCache> sharedURLCache();
  static void setSharedURLCache(std::shared_ptr<URLCache> cache);

  std::uint64_t memoryCapacity() const { return memoryCapacity_; }
  std::uint64_t diskCapacity() const { return diskCapacity_; }
  const std::string& diskPath() const { return diskPath_; }
  // The folder of the disk part.
  const std::filesystem::path& diskFolder() const { return diskFolder_; }

  void storeCachedResponse(const std::string& url, const CachedURLResponse& response);
  // From memory, else from disk (which brings it back into memory).
  std::optional<CachedURLResponse> cachedResponseForURL(const std::string& url);
  void removeCachedResponseForURL(const std::string& url);
  void removeAllCachedResponses();

  std::uint64_t currentMemoryUsage() const;
  std::uint64_t currentDiskUsage() const;

 private:
  struct State;
  std::uint64_t memoryCapacity_;
  std::uint64_t diskCapacity_;
  std::string diskPath_;
  std::filesystem::path diskFolder_;
  std::unique_ptr<State> state_;
};

}  // namespace platform

#endif  // PLATFORM_NET_URLCACHE_H_
