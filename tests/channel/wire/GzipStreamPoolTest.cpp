#include "channel/wire/GzipStreamPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/crypto/Gzip.h"
#include "platform/foundation/ApplicationContext.h"

namespace channel {
namespace {

const std::string kText = "{\"state\":1,\"msg\":\"ok\",\"data\":{\"uid\":\"10001\"}}";

// Stands in for the session that decodes replies on a thread of its own: a
// service made before the streams, so the context ends it after them, and it
// stops its thread only then.
class DecodingThread {
 public:
  explicit DecodingThread(std::atomic<bool>& sawWrongText) {
    thread_ = std::thread([this, &sawWrongText] {
      const std::string compressed = platform::gzip(kText).value();
      while (!stop_.load()) {
        const auto text = GzipStreamPool::gunzip(compressed, 1 << 20);
        if (!text.has_value() || text.value() != kText) sawWrongText.store(true);
        calls_.fetch_add(1);
      }
    });
  }
  ~DecodingThread() {
    stop_.store(true);
    thread_.join();
  }
  DecodingThread(const DecodingThread&) = delete;
  DecodingThread& operator=(const DecodingThread&) = delete;

  int calls() const { return calls_.load(); }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> calls_{0};
  std::thread thread_;
};

// A context ending while another thread is inside a gunzip: the call keeps
// its streams until it returns (the sanitizer builds catch a call left on
// streams already ended).
TEST(GzipStreamPoolTest, ContextEndingMidCallLeavesTheCallItsStreams) {
  std::atomic<bool> sawWrongText{false};
  for (int round = 0; round < 20; ++round) {
    platform::ScopedApplicationContext context;
    const auto& decoding = context.context().service<DecodingThread>(
        [&] { return std::make_shared<DecodingThread>(sawWrongText); });
    // The streams are made in this context, by the thread, after its owner.
    while (decoding.calls() < 2) std::this_thread::yield();
  }
  EXPECT_FALSE(sawWrongText.load());
}

}  // namespace
}  // namespace channel
