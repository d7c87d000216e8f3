#include "platform/ui/RemoteImageLoader.h"

#include "platform/crypto/Md5.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/internal/LruCache.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

// A load: its address and the size (pixels) its picture must cover.
struct LoadKey {
  std::string url;
  Size fit;

  friend bool operator==(const LoadKey&, const LoadKey&) = default;
  friend bool operator<(const LoadKey& a, const LoadKey& b) {
    if (a.url != b.url) return a.url < b.url;
    if (a.fit.width != b.fit.width) return a.fit.width < b.fit.width;
    return a.fit.height < b.fit.height;
  }
};

// Whether a kept picture serves a load: a whole one serves any, one
// decoded smaller serves those it covers (within rounding).
bool covers(const Image& image, Size fit) {
  if (image.scale() >= 1) return true;
  if (fit.width <= 0 && fit.height <= 0) return false;
  const ImagePixels& pixels = image.pixels();
  return pixels.width + 1 >= fit.width && pixels.height + 1 >= fit.height;
}

struct RemoteImageLoaderState {
  using Completion = RemoteImageLoader::Completion;
  explicit RemoteImageLoaderState(RemoteImageLoaderOptions loaderOptions)
      : options(std::move(loaderOptions)), recent(options.memoryCapacityBytes) {}

  RemoteImageLoaderOptions options;
  mutable std::mutex mutex;
  // Memory cache by address (one size each, the last decoded), counted in
  // decoded bytes.
  LruCache<std::string, ImageRef> recent;
  // Loads asked for and not answered yet, each with its waiters.
  std::map<LoadKey, std::vector<Completion>> waiting;
  // Those of them not started yet, in the order they were asked for.
  std::deque<LoadKey> queued;
  size_t underWay = 0;
  // Decodes run one at a time: a whole picture decoding takes its pixels
  // twice over (the decoder's and ours) for a moment.
  std::shared_ptr<SerialQueue> decodes = SerialQueue::create("image.decode");
  std::vector<std::string> fetched;
  // Made on first default fetch. Shared, because a fetch on a background
  // thread may be sending through it while the loader goes away.
  std::shared_ptr<HttpClient> http;
  bool closed = false;  // the loader is going: no new work starts
  // Background tasks under way; the destructor waits until none is.
  int busy = 0;
  std::condition_variable idle;

  // The disk cache's files by name, with their sizes and when they were
  // last used (a counter), read from the folder at its first use. Used on
  // the decode queue, guarded by `mutex` for clearDisk and the counts.
  struct DiskFile {
    std::uintmax_t bytes = 0;
    std::uint64_t used = 0;
  };
  std::map<std::string, DiskFile> diskFiles;
  std::filesystem::path indexedDirectory;
  bool diskIndexed = false;
  std::uintmax_t diskBytes = 0;
  std::uint64_t lastUse = 0;

  std::filesystem::path cacheDirectory() const {
    return options.cacheDirectory.empty() ? dataPath("Caches/images") : options.cacheDirectory;
  }
  std::filesystem::path diskPath(const std::string& url) const {
    return cacheDirectory() / md5Hex(url);
  }

  ImageRef remembered(const LoadKey& key) {
    const ImageRef* kept = recent.find(key.url);
    return kept && covers(**kept, key.fit) ? *kept : nullptr;
  }

  void remember(const LoadKey& key, ImageRef image) {
    const size_t bytes = image->decodedBytes();
    // One picture larger than the whole cache is delivered, not kept.
    if (bytes > options.memoryCapacityBytes) return;
    recent.put(key.url, std::move(image), bytes);
  }
};

namespace {

void deliver(RemoteImageLoader::Completion completion, Expected<ImageRef> result) {
  mainQueue()->async([completion = std::move(completion), result = std::move(result)]() mutable {
    if (completion) completion(std::move(result));
  });
}

// A background task of a loader that is still there. While one lives the
// loader's destructor waits, so no fetch, decode or file write outlives the
// loader (nor runs into the process's exit).
class BusyScope {
 public:
  static std::optional<BusyScope> enter(const std::weak_ptr<RemoteImageLoaderState>& weak) {
    auto state = weak.lock();
    if (!state) return std::nullopt;
    std::lock_guard lock(state->mutex);
    if (state->closed) return std::nullopt;
    ++state->busy;
    return BusyScope(std::move(state));
  }
  BusyScope(BusyScope&& other) noexcept = default;
  BusyScope& operator=(BusyScope&&) = delete;
  ~BusyScope() {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    if (--state_->busy == 0) state_->idle.notify_all();
  }
  RemoteImageLoaderState& state() { return *state_; }

 private:
  explicit BusyScope(std::shared_ptr<RemoteImageLoaderState> state) : state_(std::move(state)) {}
  std::shared_ptr<RemoteImageLoaderState> state_;
};

void startLoad(const std::weak_ptr<RemoteImageLoaderState>& weak, LoadKey key);

// Keeps a decoded picture in the memory cache. Called on the decode queue,
// so that the pictures it drops to make room (up to the whole cache's
// pixels) are freed there, not on the main queue.
void rememberDecoded(RemoteImageLoaderState& state, const LoadKey& key,
                     const Expected<ImageRef>& image) {
  if (!image.has_value()) return;
  std::lock_guard lock(state.mutex);
  state.remember(key, *image);
}

// Runs on the main queue: the fetch, disk read or decode ended. The next
// waiting load takes its turn.
void finish(const std::weak_ptr<RemoteImageLoaderState>& weak, LoadKey key,
            Expected<ImageRef> result) {
  mainQueue()->async([weak, key = std::move(key), result = std::move(result)]() {
    auto state = weak.lock();
    if (!state) return;  // the destructor already answered the waiters
    std::vector<RemoteImageLoader::Completion> waiters;
    std::optional<LoadKey> next;
    {
      std::lock_guard lock(state->mutex);
      if (auto it = state->waiting.find(key); it != state->waiting.end()) {
        waiters = std::move(it->second);
        state->waiting.erase(it);
      }
      --state->underWay;
      if (!state->closed && !state->queued.empty()) {
        next = std::move(state->queued.front());
        state->queued.pop_front();
        ++state->underWay;
      }
    }
    if (next) startLoad(weak, std::move(*next));
    for (auto& waiter : waiters) {
      if (waiter) waiter(result);
    }
  });
}

Expected<ImageRef> decoded(const Expected<std::string>& bytes, Size fit) {
  if (!bytes.has_value()) return unexpected(kRemoteImageFetchFailed, bytes.error().message);
  auto image = Image::fromData(*bytes, 1, fit);
  if (!image.has_value()) return unexpected(kRemoteImageUndecodable, image.error().message);
  return image;
}

// ---- The disk cache's bound (decode queue) ------------------------------------

// Reads the folder into the index when it is not (or another folder is),
// oldest use first, by modification time then name.
void indexDisk(RemoteImageLoaderState& state, const std::filesystem::path& directory) {
  {
    std::lock_guard lock(state.mutex);
    if (state.diskIndexed && state.indexedDirectory == directory) return;
  }
  struct Found {
    std::string name;
    std::uintmax_t bytes;
    std::filesystem::file_time_type modified;
  };
  std::vector<Found> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || fileError) continue;
    const auto bytes = it->file_size(fileError);
    const auto modified = it->last_write_time(fileError);
    if (fileError) continue;
    found.push_back({it->path().filename().string(), bytes, modified});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.modified != b.modified ? a.modified < b.modified : a.name < b.name;
  });
  std::lock_guard lock(state.mutex);
  state.diskFiles.clear();
  state.diskBytes = 0;
  for (const Found& file : found) {
    state.diskFiles[file.name] = {file.bytes, ++state.lastUse};
    state.diskBytes += file.bytes;
  }
  state.indexedDirectory = directory;
  state.diskIndexed = true;
}

// Removes the least recently used files until the folder fits.
void trimDisk(RemoteImageLoaderState& state, const std::filesystem::path& directory) {
  std::vector<std::string> removed;
  {
    std::lock_guard lock(state.mutex);
    while (state.diskBytes > state.options.diskCapacityBytes && !state.diskFiles.empty()) {
      auto oldest = std::min_element(
          state.diskFiles.begin(), state.diskFiles.end(),
          [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
      state.diskBytes -= oldest->second.bytes;
      removed.push_back(oldest->first);
      state.diskFiles.erase(oldest);
    }
  }
  for (const auto& name : removed) {
    if (auto gone = removeFile(directory / name); !gone.has_value())
      log::warn("could not remove a cached image: {}", gone.error().message);
  }
}

// Marks a file used now for the next run (the file system's own stamp of
// a write may lag behind the clock by a tick).
void stampUse(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), error);
}

// A cached file was read: it is the most recently used, in this run and,
// through its modification time, the next.
void touchDisk(RemoteImageLoaderState& state, const std::filesystem::path& path) {
  {
    std::lock_guard lock(state.mutex);
    auto it = state.diskFiles.find(path.filename().string());
    if (it == state.diskFiles.end()) return;
    it->second.used = ++state.lastUse;
  }
  stampUse(path);
}

// Writes a fetched picture's bytes into the cache, within its bound.
void storeOnDisk(RemoteImageLoaderState& state, const std::string& url,
                 const std::filesystem::path& path, const std::string& bytes) {
  const auto directory = path.parent_path();
  indexDisk(state, directory);
  if (bytes.size() > state.options.diskCapacityBytes) {
    log::info("not caching an image of {} bytes, over the cache's {} bytes", bytes.size(),
              state.options.diskCapacityBytes);
    return;
  }
  if (auto written = writeFileAtomically(path, bytes); !written.has_value()) {
    log::warn("could not cache the image of {}: {}", url, written.error().message);
    return;
  }
  stampUse(path);
  {
    std::lock_guard lock(state.mutex);
    auto& file = state.diskFiles[path.filename().string()];
    state.diskBytes -= file.bytes;
    file = {bytes.size(), ++state.lastUse};
    state.diskBytes += file.bytes;
  }
  trimDisk(state, directory);
}

ImageFetch httpFetch(const std::weak_ptr<RemoteImageLoaderState>& weak) {
  return [weak](const std::string& url, ImageFetchDone done) {
    auto state = weak.lock();
    if (!state) return done(unexpected(kRemoteImageCancelled, "the image loader is gone"));
    std::shared_ptr<HttpClient> client;
    double timeout = 30;
    {
      std::lock_guard lock(state->mutex);
      if (state->closed) return done(unexpected(kRemoteImageCancelled, "the image loader is gone"));
      if (!state->http)
        state->http = std::make_shared<HttpClient>(HttpClientOptions{.label = "image.session"});
      client = state->http;
      timeout = state->options.timeoutSeconds;
    }
    state.reset();
    client->send(HttpRequest::get(url).setTimeout(timeout), DeliverOn::SessionQueue,
                 [done = std::move(done)](HttpResult result) {
                   if (!result.has_value())
                     return done(unexpected(result.error().code, result.error().description));
                   if (result->status < 200 || result->status >= 300) {
                     return done(unexpected(result->status,
                                            "HTTP status " + std::to_string(result->status)));
                   }
                   done(std::move(result->body));
                 });
  };
}

// Reads the picture from the disk cache, else fetches it, then decodes it
// on the decode queue; ends in finish().
void startLoad(const std::weak_ptr<RemoteImageLoaderState>& weak, LoadKey key) {
  const std::shared_ptr<SerialQueue> decodes = weak.lock()->decodes;
  decodes->async([weak, decodes, key = std::move(key)] {
    auto busy = BusyScope::enter(weak);
    if (!busy) return;
    auto& state = busy->state();
    const auto path = state.diskPath(key.url);
    indexDisk(state, path.parent_path());
    trimDisk(state, path.parent_path());  // a folder an earlier run left too big
    if (fileExists(path)) {
      if (auto image = decoded(readWholeFile(path), key.fit); image.has_value()) {
        touchDisk(state, path);
        rememberDecoded(state, key, image);
        return finish(weak, key, image);
      }
      log::warn("dropping an unreadable cached image for {}", key.url);
      removeFile(path);
      std::lock_guard lock(state.mutex);
      if (auto it = state.diskFiles.find(path.filename().string()); it != state.diskFiles.end()) {
        state.diskBytes -= it->second.bytes;
        state.diskFiles.erase(it);
      }
    }
    ImageFetch fetch;
    {
      std::lock_guard lock(state.mutex);
      state.fetched.push_back(key.url);
      fetch = state.options.fetch;
    }
    fetch(key.url, [weak, decodes, key, path](Expected<std::string> bytes) {
      // Decoding is slow; it never runs on a session or main thread.
      decodes->async([weak, key, path, bytes = std::move(bytes)] {
        auto busy = BusyScope::enter(weak);
        if (!busy) return;  // nobody waits for it any more
        auto image = decoded(bytes, key.fit);
        if (image.has_value()) storeOnDisk(busy->state(), key.url, path, *bytes);
        rememberDecoded(busy->state(), key, image);
        finish(weak, key, std::move(image));
      });
    });
  });
}

}  // namespace

RemoteImageLoader::RemoteImageLoader(RemoteImageLoaderOptions options)
    : state_(std::make_shared<RemoteImageLoaderState>(std::move(options))) {
  if (!state_->options.fetch) state_->options.fetch = httpFetch(state_);
}

RemoteImageLoader::~RemoteImageLoader() {
  std::map<LoadKey, std::vector<Completion>> waiting;
  std::shared_ptr<HttpClient> http;
  {
    std::unique_lock lock(state_->mutex);
    state_->closed = true;
    waiting = std::move(state_->waiting);
    state_->queued.clear();
    state_->idle.wait(lock, [this] { return state_->busy == 0; });
    http = std::move(state_->http);
  }
  http.reset();  // cancels its transfers and joins its thread
  for (auto& [key, waiters] : waiting) {
    for (auto& waiter : waiters)
      deliver(std::move(waiter), unexpected(kRemoteImageCancelled, "cancelled: " + key.url));
  }
}

RemoteImageLoader& RemoteImageLoader::shared() {
  return ApplicationContext::current().service<RemoteImageLoader>();
}

bool RemoteImageLoader::isLoadableURL(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return false;
  const auto hostEnd = url.find_first_of("/?#", colon + 3);
  return (hostEnd == std::string::npos ? url.size() : hostEnd) > colon + 3;
}

void RemoteImageLoader::load(const std::string& url, Completion completion) {
  load(url, Size(), std::move(completion));
}

void RemoteImageLoader::load(const std::string& url, Size fit, Completion completion) {
  if (!isLoadableURL(url)) {
    return deliver(std::move(completion),
                   unexpected(kRemoteImageBadURL, "not an http(s) address: " + url));
  }
  LoadKey key{url, fit};
  {
    std::lock_guard lock(state_->mutex);
    if (ImageRef image = state_->remembered(key)) return deliver(std::move(completion), image);
    if (auto joined = state_->waiting.find(key); joined != state_->waiting.end()) {
      joined->second.push_back(std::move(completion));  // joins the load asked for
      return;
    }
    if (state_->underWay >= std::max<size_t>(1, state_->options.maxLoadsUnderWay)) {
      if (state_->queued.size() >= state_->options.maxLoadsWaiting) {
        return deliver(std::move(completion),
                       unexpected(kRemoteImageTooManyWaiting, "too many images waiting: " + url));
      }
      state_->waiting[key].push_back(std::move(completion));
      state_->queued.push_back(std::move(key));
      return;
    }
    state_->waiting[key].push_back(std::move(completion));
    ++state_->underWay;
  }
  startLoad(state_, std::move(key));
}

ImageRef RemoteImageLoader::cachedImage(const std::string& url, Size fit) const {
  std::lock_guard lock(state_->mutex);
  return state_->remembered({url, fit});
}

size_t RemoteImageLoader::memoryCacheBytes() const {
  std::lock_guard lock(state_->mutex);
  return state_->recent.cost();
}

std::filesystem::path RemoteImageLoader::diskCachePath(const std::string& url) const {
  return state_->diskPath(url);
}

std::vector<std::string> RemoteImageLoader::fetchedURLs() const {
  std::lock_guard lock(state_->mutex);
  return state_->fetched;
}

void RemoteImageLoader::clearMemory() {
  std::lock_guard lock(state_->mutex);
  state_->recent.clear();
}

size_t RemoteImageLoader::diskCacheBytes() const {
  std::lock_guard lock(state_->mutex);
  return static_cast<size_t>(state_->diskBytes);
}

void RemoteImageLoader::clearDisk() {
  std::lock_guard lock(state_->mutex);
  std::error_code ec;
  std::filesystem::remove_all(state_->cacheDirectory(), ec);
  state_->diskFiles.clear();
  state_->diskBytes = 0;
  state_->diskIndexed = false;
}

}  // namespace platform
