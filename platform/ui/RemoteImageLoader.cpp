#include "platform/ui/RemoteImageLoader.h"

#include "platform/crypto/Md5.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <optional>

namespace platform {

struct RemoteImageLoaderState {
  using Completion = RemoteImageLoader::Completion;
  RemoteImageLoaderOptions options;
  mutable std::mutex mutex;
  // Memory cache, most recently used first.
  std::list<std::pair<std::string, ImageRef>> recent;
  std::map<std::string, std::vector<Completion>> waiting;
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

  ImageRef remembered(const std::string& url) {
    const auto it =
        std::find_if(recent.begin(), recent.end(), [&](const auto& e) { return e.first == url; });
    if (it == recent.end()) return nullptr;
    recent.splice(recent.begin(), recent, it);
    return it->second;
  }

  void remember(const std::string& url, ImageRef image) {
    std::erase_if(recent, [&](const auto& e) { return e.first == url; });
    recent.emplace_front(url, std::move(image));
    while (recent.size() > std::max<size_t>(1, options.memoryCapacity)) recent.pop_back();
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

// Runs on the main queue: the fetch, disk read or decode ended.
void finish(const std::weak_ptr<RemoteImageLoaderState>& weak, const std::string& url,
            Expected<ImageRef> result) {
  mainQueue()->async([weak, url, result = std::move(result)]() {
    auto state = weak.lock();
    if (!state) return;  // the destructor already answered the waiters
    std::vector<RemoteImageLoader::Completion> waiters;
    {
      std::lock_guard lock(state->mutex);
      if (result.has_value()) state->remember(url, *result);
      if (auto it = state->waiting.find(url); it != state->waiting.end()) {
        waiters = std::move(it->second);
        state->waiting.erase(it);
      }
    }
    for (auto& waiter : waiters) {
      if (waiter) waiter(result);
    }
  });
}

Expected<ImageRef> decoded(const Expected<std::string>& bytes) {
  if (!bytes.has_value()) return unexpected(kRemoteImageFetchFailed, bytes.error().message);
  auto image = Image::fromData(*bytes, 1);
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

}  // namespace

RemoteImageLoader::RemoteImageLoader(RemoteImageLoaderOptions options)
    : state_(std::make_shared<RemoteImageLoaderState>()) {
  state_->options = std::move(options);
  if (!state_->options.fetch) state_->options.fetch = httpFetch(state_);
}

RemoteImageLoader::~RemoteImageLoader() {
  std::map<std::string, std::vector<Completion>> waiting;
  std::shared_ptr<HttpClient> http;
  {
    std::unique_lock lock(state_->mutex);
    state_->closed = true;
    waiting = std::move(state_->waiting);
    state_->idle.wait(lock, [this] { return state_->busy == 0; });
    http = std::move(state_->http);
  }
  http.reset();  // cancels its transfers and joins its thread
  for (auto& [url, waiters] : waiting) {
    for (auto& waiter : waiters)
      deliver(std::move(waiter), unexpected(kRemoteImageCancelled, "cancelled: " + url));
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
  if (!isLoadableURL(url)) {
    return deliver(std::move(completion),
                   unexpected(kRemoteImageBadURL, "not an http(s) address: " + url));
  }
  {
    std::lock_guard lock(state_->mutex);
    if (ImageRef image = state_->remembered(url)) return deliver(std::move(completion), image);
    auto& waiters = state_->waiting[url];
    waiters.push_back(std::move(completion));
    if (waiters.size() > 1) return;  // joins the load under way
  }

  const std::weak_ptr<RemoteImageLoaderState> weak = state_;
  globalQueue()->async([weak, url] {
    auto busy = BusyScope::enter(weak);
    if (!busy) return;
    auto& state = busy->state();
    const auto path = state.diskPath(url);
    if (fileExists(path)) {
      if (auto image = decoded(readWholeFile(path)); image.has_value())
        return finish(weak, url, image);
      log::warn("dropping an unreadable cached image for {}", url);
      removeFile(path);
    }
    ImageFetch fetch;
    {
      std::lock_guard lock(state.mutex);
      state.fetched.push_back(url);
      fetch = state.options.fetch;
    }
    fetch(url, [weak, url, path](Expected<std::string> bytes) {
      // Decoding is slow; it never runs on a session or main thread.
      globalQueue()->async([weak, url, path, bytes = std::move(bytes)] {
        const auto busy = BusyScope::enter(weak);
        if (!busy) return;  // nobody waits for it any more
        auto image = decoded(bytes);
        if (image.has_value()) {
          if (auto written = writeFileAtomically(path, *bytes); !written.has_value()) {
            log::warn("could not cache the image of {}: {}", url, written.error().message);
          }
        }
        finish(weak, url, std::move(image));
      });
    });
  });
}

ImageRef RemoteImageLoader::cachedImage(const std::string& url) const {
  std::lock_guard lock(state_->mutex);
  return state_->remembered(url);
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
