#include "channel/wire/GzipStreamPool.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/crypto/Gzip.h"
#include "platform/foundation/ApplicationContext.h"

namespace channel {
namespace {

// A few idle states of one kind: as many as calls ran at once, up to kKept.
template <class Stream>
class IdleStreams {
 public:
  std::unique_ptr<Stream> take() {
    {
      std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        auto stream = std::move(idle_.back());
        idle_.pop_back();
        return stream;
      }
    }
    return std::make_unique<Stream>();
  }

  void giveBack(std::unique_ptr<Stream> stream) {
    std::lock_guard lock(mutex_);
    if (idle_.size() < kKept) idle_.push_back(std::move(stream));
  }

 private:
  static constexpr std::size_t kKept = 4;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Stream>> idle_;
};

struct CodecGzipStreams {
  IdleStreams<platform::GzipCompressor> compressors;
  IdleStreams<platform::GzipDecompressor> decompressors;
};

// Runs `work` on a borrowed stream, which goes back once it is done.
template <class Stream, class Work>
auto withStream(IdleStreams<Stream>& pool, Work&& work) {
  auto stream = pool.take();
  auto result = work(*stream);
  pool.giveBack(std::move(stream));
  return result;
}

// Held for the whole call: replies are decoded on the session queue, and a
// context ending meanwhile ends its newest services (these streams) before
// the session that still decodes on them.
std::shared_ptr<CodecGzipStreams> streams() {
  return platform::ApplicationContext::current().sharedService<CodecGzipStreams>();
}

}  // namespace

platform::Expected<std::string> GzipStreamPool::gzip(std::string_view bytes) {
  const auto held = streams();
  return withStream(held->compressors,
                    [&](platform::GzipCompressor& compressor) { return compressor.gzip(bytes); });
}

platform::Expected<std::string> GzipStreamPool::gunzip(std::string_view compressed,
                                                       std::size_t outputLimit) {
  const auto held = streams();
  return withStream(held->decompressors, [&](platform::GzipDecompressor& decompressor) {
    return decompressor.gunzip(compressed, outputLimit);
  });
}

}  // namespace channel
