#include "platform/dispatch/WeakBind.h"

#include "platform/dispatch/MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// The shared-from-this base lives in a base class, as with views.
struct Base : std::enable_shared_from_this<Base> {
  virtual ~Base() = default;
};

struct Window final : Base {
  std::vector<std::string> replies;
  void didLoad(const std::string& body) { replies.push_back(body); }
  std::function<void(std::string)> replyHandler() {
    return bindWeak(this, [](Window& self, const std::string& body) { self.didLoad(body); });
  }
};

// Not owned by a shared_ptr: its anchor hands out the weak references.
struct Engine {
  int answers = 0;
  WeakAnchor<Engine> anchor{this};
};

}  // namespace

TEST(WeakBind, WeakSelfIsTypedAndEmptyWithoutAnOwner) {
  auto window = std::make_shared<Window>();
  std::weak_ptr<Window> weak = weakSelf(window.get());
  EXPECT_EQ(weak.lock(), window);

  Window unowned;
  EXPECT_TRUE(weakSelf(&unowned).expired());
  auto handler = unowned.replyHandler();
  handler("ignored");
  EXPECT_TRUE(unowned.replies.empty());
}

// Every way of naming the target: the reply runs while it lives and is a
// no-op once it is gone.
TEST(WeakBind, ReplyAfterReleaseDoesNothing) {
  using Bind = std::function<std::function<void(std::string)>(const std::shared_ptr<Window>&)>;
  const auto record = [](Window& self, const std::string& body) { self.didLoad(body); };
  const std::vector<std::pair<const char*, Bind>> targets = {
      {"this", [](auto& w) { return w->replyHandler(); }},
      {"weak_ptr", [&](auto& w) { return bindWeak(std::weak_ptr<Window>(w), record); }},
      {"shared_ptr", [&](auto& w) { return bindWeak(w, record); }},
  };
  for (const auto& [name, bind] : targets) {
    SCOPED_TRACE(name);
    auto window = std::make_shared<Window>();
    auto reply = bind(window);
    reply("first");
    EXPECT_EQ(window->replies, std::vector<std::string>{"first"});
    std::weak_ptr<Window> watch = window;
    window.reset();
    EXPECT_TRUE(watch.expired()) << "the bound reply must not keep its target alive";
    reply("late");  // must not touch freed memory (asan/tsan presets)
  }
}

TEST(WeakBind, AnchorExpiresWithItsOwnerOrOnRequest) {
  std::function<void()> answer;
  {
    Engine engine;
    const auto bound = bindWeak(engine.anchor, [](Engine& self) { ++self.answers; });
    bound();  // callable as a const value too
    answer = bound;
    answer();
    EXPECT_EQ(engine.answers, 2);
    engine.anchor.expire();
    answer();
    EXPECT_EQ(engine.answers, 2);
  }
  answer();  // the engine is gone
}

TEST(WeakBind, PostedTaskChecksTheTargetWhenItRuns) {
  auto kept = std::make_shared<Window>();
  auto released = std::make_shared<Window>();
  postWeak(mainQueue(), kept, [](Window& self) { self.didLoad("kept"); });
  postWeak(mainQueue(), released.get(), [](Window& self) { self.didLoad("released"); });
  std::weak_ptr<Window> watch = released;
  released.reset();
  EXPECT_TRUE(watch.expired()) << "a queued task must not keep its target alive";
  mainQueue()->runPending();
  EXPECT_EQ(kept->replies, std::vector<std::string>{"kept"});
}

// The handler may drop the last owner: the object lives to the end of the call.
TEST(WeakBind, TargetLivesThroughTheCallThatReleasesIt) {
  auto window = std::make_shared<Window>();
  std::weak_ptr<Window> watch = window;
  bool aliveAfterRelease = false;
  auto reply = bindWeak(window, [&](Window& self) {
    window.reset();
    self.didLoad("still here");
    aliveAfterRelease = !watch.expired();
  });
  reply();
  EXPECT_TRUE(aliveAfterRelease);
  EXPECT_TRUE(watch.expired());
}

// Replies arriving on a background queue while the main thread lets go of the
// target: each reply runs whole on a live object or not at all (run under tsan).
TEST(WeakBind, ReplyRacingReleaseRunsWholeOrNotAtAll) {
  struct Counter : std::enable_shared_from_this<Counter> {
    int calls = 0;  // plain int: a reply touching a freed or dying object is a race
    std::atomic<int>* destroyedWith;
    explicit Counter(std::atomic<int>* sink) : destroyedWith(sink) {}
    ~Counter() { destroyedWith->fetch_add(calls); }
  };
  auto queue = SerialQueue::create("test.weakbind.race");
  for (int round = 0; round < 200; ++round) {
    std::atomic<int> total = 0;
    std::atomic<int> ran = 0;
    auto counter = std::make_shared<Counter>(&total);
    for (int i = 0; i < 20; ++i)
      postWeak(queue, counter, [&ran](Counter& self) {
        ++self.calls;
        ++ran;
      });
    if (round % 2) std::this_thread::yield();
    counter.reset();
    queue->sync([] {});
    EXPECT_EQ(total.load(), ran.load());
  }
}
