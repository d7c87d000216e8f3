#ifndef PLATFORM_UI_REMOTEIMAGELOADER_H_
#define PLATFORM_UI_REMOTEIMAGELOADER_H_
// Loads pictures by URL with a memory cache and a disk cache (the product's
// image loader). A disk file is named by the MD5 of its URL, in the data
// folder's cache directory, so a picture fetched once is not fetched again
// in later runs. Only http and https addresses are loaded; anything else
// fails at once. Every picture, fetched or read from disk, is decoded by
// decodeImage (ImageDecoder.h), within its limits.
//
// Every load completes exactly once, on the main queue: with the image, or
// with an error (bad address, HTTP failure, undecodable data, or the loader
// destroyed first). Loads of one URL that overlap share one fetch. Bind the
// completion weakly when its receiver may go away (an image view does).
//
// Bounded: the memory cache holds at most memoryCapacityBytes of decoded
// pixels (the least recently used go first; a picture larger than that is
// delivered but not kept); at most maxLoadsUnderWay loads are under way,
// their decodes one at a time, and at most maxLoadsWaiting wait for their turn (more fail with
// kRemoteImageTooManyWaiting). A load may ask for a picture to cover a size
// in pixels (an image view's size on the screen): a larger one is decoded
// that small, the same size in points. The disk cache holds at most
// diskCapacityBytes of files: after a write the least recently used files
// (written or read; the order outlives the run in the files' modification
// times) are removed until it fits, a picture larger than that is delivered
// but not written, and a folder left over the bound by an earlier run is
// cut at the first load.
#include "platform/ui/Image.h"
#include "platform/values/Expected.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Error codes of a failed load.
enum RemoteImageErrorCode : int {
  kRemoteImageBadURL = 1,
  kRemoteImageFetchFailed = 2,
  kRemoteImageUndecodable = 3,
  kRemoteImageCancelled = 4,
  kRemoteImageTooManyWaiting = 5,
};

// Fetches the bytes at `url` and calls `done` exactly once, on any thread.
using ImageFetchDone = std::function<void(Expected<std::string> bytes)>;
using ImageFetch = std::function<void(const std::string& url, ImageFetchDone done)>;

struct RemoteImageLoaderOptions {
  // Empty: "Caches/images" in the data folder (read at each load, so it
  // follows setDataDirectory).
  std::filesystem::path cacheDirectory;
  // Empty: an HTTP GET through the loader's own HttpClient.
  ImageFetch fetch;
  // Decoded bytes kept in memory; the least recently used go first. Some
  // hundred screens of icons, or one 4096 x 4096 picture decoded whole.
  size_t memoryCapacityBytes = 64u << 20;
  // Loads under way (fetching, or decoding, one at a time): each holds its
  // picture's bytes; the one decoding its decoded pixels too (up to
  // MaxImagePixels x 4 bytes, twice over while they are converted).
  size_t maxLoadsUnderWay = 4;
  // Loads (of distinct pictures) waiting for their turn.
  size_t maxLoadsWaiting = 512;
  // Seconds a fetch may stay idle before it fails.
  double timeoutSeconds = 30;
  // Bytes of files the disk cache keeps; the least recently used go first.
  size_t diskCapacityBytes = 64u << 20;
};

struct RemoteImageLoaderState;

class RemoteImageLoader {
 public:
  using Completion = std::function<void(Expected<ImageRef> image)>;

  explicit RemoteImageLoader(RemoteImageLoaderOptions options = {});
  // Completes every load still waiting with kRemoteImageCancelled.
  ~RemoteImageLoader();
  RemoteImageLoader(const RemoteImageLoader&) = delete;
  RemoteImageLoader& operator=(const RemoteImageLoader&) = delete;

  // The application context's loader (image views use it). A test puts
  // one with its own fetch or cache folder in place with
  // ApplicationContext::registerSingleton.
  static RemoteImageLoader& shared();

  void load(const std::string& url, Completion completion);
  // The picture decoded no larger than it takes to cover `fit` pixels (a
  // zero size: whole); kept in the memory cache apart from other sizes.
  void load(const std::string& url, Size fit, Completion completion);
  // The picture when it is in the memory cache, else null.
  ImageRef cachedImage(const std::string& url, Size fit = Size()) const;
  // Decoded bytes in the memory cache.
  size_t memoryCacheBytes() const;
  // Bytes of the files in the disk cache (known once a load has used it).
  size_t diskCacheBytes() const;
  // Where the disk cache keeps (or would keep) the URL's picture.
  std::filesystem::path diskCachePath(const std::string& url) const;
  // The URLs fetched from the network, in order (cache hits are not here).
  std::vector<std::string> fetchedURLs() const;

  void clearMemory();
  void clearDisk();

  // True for http and https addresses with a host.
  static bool isLoadableURL(const std::string& url);

 private:
  std::shared_ptr<RemoteImageLoaderState> state_;
};

}  // namespace platform

#endif  // PLATFORM_UI_REMOTEIMAGELOADER_H_
