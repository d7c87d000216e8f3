/*
 * Checks how the notification centre delivers posts and how long observers stay registered. Adding
 * an observer returns a handle that owns the registration: resetting or destroying it removes the
 * observer, so each test keeps its handles alive for as long as it wants calls. Delivery happens
 * within post, in registration order, which lets the tests compare recorded calls straight
 * afterwards. Several tests change the set of observers from inside a callback or from other
 * threads, to pin down who still hears the post under way.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/Notification.h"

namespace platform {
namespace {

TEST(NotificationCenterTest, DeliversInRegistrationOrderWithNameObjectAndUserInfo) {
  NotificationCenter center;
  const std::string name = "ZRPROPSPAYSUCCESSNotification";
  int sender = 0;
  int otherSender = 0;
  std::vector<std::string> calls;
  // Makes a callback that records one line per call, such as "first NAME A1 from sender". The
  // suffix appears only when the posted object is the address of sender. The inner lambda holds
  // references to calls and sender, so both must outlive the handles.
  auto describe = [&](const char* who) {
    return [&calls, &sender, who](const Notification& n) {
      calls.push_back(std::string(who) + " " + n.name + " " + n.userInfo.value("order", "") +
                      (n.object == &sender ? " from sender" : ""));
    };
  };
  auto first = center.addObserverForName(name, describe("first"));
  // Given an object, the observer hears only posts that carry the same address; without one, the
  // sender does not matter.
  auto senderOnly = center.addObserverForName(name, &sender, describe("senderOnly"));
  auto otherName = center.addObserverForName("other", describe("otherName"));
  auto last = center.addObserverForName(name, describe("last"));

  center.post(name, Json{{"order", "A1"}}, &sender);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"first ZRPROPSPAYSUCCESSNotification A1 from sender",
                                      "senderOnly ZRPROPSPAYSUCCESSNotification A1 from sender",
                                      "last ZRPROPSPAYSUCCESSNotification A1 from sender"}));

  calls.clear();
  last.reset();
  // One line remains: last is gone, senderOnly is filtered out because the object is otherSender,
  // and first gets no suffix.
  center.post(name, Json{{"order", "B2"}}, &otherSender);
  EXPECT_EQ(calls, std::vector<std::string>{"first ZRPROPSPAYSUCCESSNotification B2"});
}

// A large text posted once is neither copied for the observers nor by an
// observer that keeps it past the post; a notification that is not the
// centre's is copied when kept.
TEST(NotificationCenterTest, AnObserverKeepsTheUserInfoWithoutACopy) {
  NotificationCenter center;
  Json text(std::string(1 << 20, 'x'));
  // At 1 MiB the text lives on the heap, so moving the Json hands the same buffer on and its
  // address stays equal. A copy anywhere on the way would show as a different address.
  const char* const bytes = text.get_ref<const std::string&>().data();
  std::shared_ptr<const Json> kept;
  bool shared = false;
  auto keeper = center.addObserverForName("frame", [&](const Notification& n) {
    kept = n.sharedUserInfo();
    // Compared inside the callback, while the notification is certain to exist.
    shared = kept.get() == &n.userInfo;
  });
  center.post("frame", std::move(text));
  ASSERT_TRUE(kept);
  EXPECT_TRUE(shared);
  EXPECT_EQ(kept->get_ref<const std::string&>().data(), bytes);
  EXPECT_EQ(kept->get_ref<const std::string&>().size(), std::size_t{1} << 20);

  const Notification ownNotification{"frame", Json("own"), nullptr, {}};
  const auto copied = ownNotification.sharedUserInfo();
  EXPECT_NE(copied.get(), &ownNotification.userInfo);
  EXPECT_EQ(*copied, Json("own"));
}

TEST(NotificationCenterTest, DroppingTheHandleRemovesTheObserver) {
  NotificationCenter center;
  int calls = 0;
  {
    auto handle = center.addObserverForName(UIApplicationDidBecomeActiveNotification,
                                            [&](const Notification&) { ++calls; });
    // The registration moves with the handle. When the block ends, moved removes the observer, so
    // the second post finds nobody and the count stays at 1.
    ObserverHandle moved = std::move(handle);
    center.post(UIApplicationDidBecomeActiveNotification);
    EXPECT_FALSE(handle.active());  // a moved-from handle is empty
  }
  center.post(UIApplicationDidBecomeActiveNotification);
  EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, ObserverRemovedDuringDeliveryIsNotCalledAfterwards) {
  NotificationCenter center;
  std::vector<std::string> calls;
  // Declared before the first observer, whose callback refers to it, but filled only after it, so
  // that second is registered, and due to be called, later than first.
  std::optional<ObserverHandle> second;
  auto first = center.addObserverForName("note", [&](const Notification&) {
    calls.push_back("first");
    second.reset();  // removes the observer registered after this one
  });
  second =
      center.addObserverForName("note", [&](const Notification&) { calls.push_back("second"); });
  auto third =
      center.addObserverForName("note", [&](const Notification&) { calls.push_back("third"); });

  // The removal happens while this post is being delivered: second is skipped although it was
  // registered when the post began, and third still gets its turn.
  center.post("note");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(NotificationCenterTest, ObserverMayRemoveItselfAndPostFromItsCallback) {
  NotificationCenter center;
  std::vector<std::string> calls;
  // Exists before the registration so that the callback can reach its own handle.
  ObserverHandle self;
  self = center.addObserverForName("outer", [&](const Notification&) {
    calls.push_back("outer");
    // The callback goes on to use its captured center after this, so the centre has to keep the
    // running callback alive even though its registration is gone.
    self.reset();
    center.post("inner");
  });
  auto inner =
      center.addObserverForName("inner", [&](const Notification&) { calls.push_back("inner"); });
  // The first post records "outer" and, through the nested post, "inner"; the second finds no
  // observer of "outer" left.
  center.post("outer");
  center.post("outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST(NotificationCenterTest, ObserverAddedDuringDeliveryHearsOnlyLaterPosts) {
  NotificationCenter center;
  int lateCalls = 0;
  // Keeps the new handles past the callback; as locals there they would remove their observers on
  // return.
  std::vector<ObserverHandle> added;
  auto adder = center.addObserverForName("note", [&](const Notification&) {
    added.push_back(center.addObserverForName("note", [&](const Notification&) { ++lateCalls; }));
  });
  center.post("note");
  EXPECT_EQ(lateCalls, 0);
  // The observer added by the first post hears this one. The one added during this post does not,
  // so the count is 1 and not 2.
  center.post("note");
  EXPECT_EQ(lateCalls, 1);
}

TEST(NotificationCenterTest, HandleOutlivingItsCentreIsHarmless) {
  ObserverHandle handle;
  {
    NotificationCenter center;
    handle = center.addObserverForName("note", [](const Notification&) {});
  }
  handle.reset();
  EXPECT_FALSE(handle.active());
}

TEST(NotificationCenterTest, PostsFromManyThreadsWhileObserversComeAndGo) {
  NotificationCenter center;
  // Atomic because four threads post at the same time.
  std::atomic<int> calls{0};
  auto steady = center.addObserverForName("note", [&](const Notification&) { ++calls; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        // Dropped at the end of each turn, so observers are added and removed while other threads
        // are delivering.
        auto transient = center.addObserverForName("note", [](const Notification&) {});
        center.post("note", Json{{"i", i}});
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // 4 threads times 200 posts: the steady observer misses none and hears none twice, whatever the
  // transient ones do.
  EXPECT_EQ(calls.load(), 800);
}

}  // namespace
}  // namespace platform
