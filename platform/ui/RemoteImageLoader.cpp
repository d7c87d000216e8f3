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
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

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
      if (result.has_value()) state->remember(key, *result);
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
    if (fileExists(path)) {
      if (auto image = decoded(readWholeFile(path), key.fit); image.has_value())
        return finish(weak, key, image);
      log::warn("dropping an unreadable cached image for {}", key.url);
      removeFile(path);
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
        const auto busy = BusyScope::enter(weak);
        if (!busy) return;  // nobody waits for it any more
        auto image = decoded(bytes, key.fit);
        if (image.has_value()) {
          if (auto written = writeFileAtomically(path, *bytes); !written.has_value()) {
            log::warn("could not cache the image of {}: {}", key.url, written.error().message);
          }
        }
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

void RemoteImageLoader::clearDisk() {
  std::error_code ec;
  std::filesystem::remove_all(state_->cacheDirectory(), ec);
}

}  // namespace platform
