#include "gamesdk/service/countdown/ZRJHCountdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/testing/ContextTest.h"

namespace gamesdk {
namespace {

using namespace std::chrono_literals;

// What a countdown's callbacks did, with the time since the test's start.
struct Event {
  std::string what;  // "progress" or "finish"
  double value = 0;  // the remaining seconds of a progress
  long long atMs = 0;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& event) {
  return out << event.what << "(" << event.value << ")@" << event.atMs << "ms";
}

class CountdownTest : public platform::testing::ContextTest {
 protected:
  CountdownTest() { platform::mainQueue()->bindToCurrentThread(); }

  ZRJHCountdown& registry() { return ZRJHCountdown::shareInstance(); }

  long long sinceStart() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(platform::now() - start_).count();
  }

  // Starts `key`, recording its callbacks into events_.
  void start(const std::string& key, double seconds) {
    registry().time(
        seconds,
        [this](double left) {
          EXPECT_TRUE(platform::isMainThread());
          events_.push_back({"progress", left, sinceStart()});
        },
        [this, key](const std::string& finished) {
          EXPECT_TRUE(platform::isMainThread());
          EXPECT_EQ(finished, key);
          events_.push_back({"finish", 0, sinceStart()});
        },
        key);
  }

  // Starts `key` without a progress callback, recording its finish.
  void startSilent(const std::string& key, double seconds) {
    registry().time(
        seconds, {},
        [this](const std::string&) {
          events_.push_back({"finish", 0, sinceStart()});
        },
        key);
  }

  bool exists(const std::string& key) {
    std::atomic<int> answer{-1};
    std::atomic<bool> onMain{true};
    registry().checkExistTimer(key, [&](bool exists) {
      onMain = platform::isMainThread();
      answer = exists ? 1 : 0;
    });
    clock_->runPending();
    EXPECT_NE(answer.load(), -1);
    EXPECT_FALSE(onMain.load()) << "answers on the registry's queue";
    return answer == 1;
  }

  // Advances in half seconds, so a call off the whole second would show.
  void advanceBy(platform::Duration d) {
    for (platform::Duration done{}; done < d; done += 500ms) clock_.advance(500ms);
  }

  platform::ScopedManualClock clock_;
  platform::TimePoint start_ = platform::now();
  std::vector<Event> events_;
};

TEST_F(CountdownTest, TicksOncePerSecondFromTheValueGivenAndFinishesAtZero) {
  const struct {
    double seconds;
    std::vector<Event> expected;
  } rows[] = {
      {3, {{"progress", 3, 0}, {"progress", 2, 1000}, {"progress", 1, 2000}, {"finish", 0, 3000}}},
      {2.5,
       {{"progress", 2.5, 0},
        {"progress", 1.5, 1000},
        {"progress", 0.5, 2000},
        {"finish", 0, 3000}}},
      {6.0,
       {{"progress", 6, 0},
        {"progress", 5, 1000},
        {"progress", 4, 2000},
        {"progress", 3, 3000},
        {"progress", 2, 4000},
        {"progress", 1, 5000},
        {"finish", 0, 6000}}},
      {0, {{"finish", 0, 0}}},
      {-1, {{"finish", 0, 0}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seconds);
    events_.clear();
    start_ = platform::now();
    start("QuestionAire", row.seconds);
    clock_->runPending();
    advanceBy(10s);
    EXPECT_EQ(events_, row.expected);
    EXPECT_FALSE(exists("QuestionAire"));
    EXPECT_TRUE(registry().timerDictionary().empty());
  }
}

// Nothing shows the seconds of a countdown without progress: it finishes when
// a shown one would, and its timer fires only then.
TEST_F(CountdownTest, WithoutProgressFiresOnlyToFinish) {
  const struct {
    double seconds;
    long long finishMs;
  } rows[] = {{3, 3000}, {2.5, 3000}, {0.2, 1000}, {90, 90000}, {0, 0}, {-1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seconds);
    events_.clear();
    start_ = platform::now();
    const auto firingsBefore = registry().firings();
    startSilent("online_time", row.seconds);
    clock_->runPending();
    advanceBy(100s);
    EXPECT_EQ(events_, (std::vector<Event>{{"finish", 0, row.finishMs}}));
    EXPECT_EQ(registry().firings() - firingsBefore, 1u);
    EXPECT_TRUE(registry().timerDictionary().empty());
  }
}

TEST_F(CountdownTest, RestartSwitchesBetweenShownAndSilent) {
  startSilent("luck_time", 5);
  clock_->runPending();
  advanceBy(2s);
  start("luck_time", 2);  // shown from now: 2, 1, finish
  clock_->runPending();
  advanceBy(1s);
  startSilent("luck_time", 4);  // silent again: finish 4 s later only
  clock_->runPending();
  advanceBy(10s);
  EXPECT_EQ(events_, (std::vector<Event>{
                         {"progress", 2, 2000}, {"progress", 1, 3000}, {"finish", 0, 7000}}));
  EXPECT_TRUE(registry().timerDictionary().empty());
}

TEST_F(CountdownTest, RestartBeginsAgainAtOnceOnTheSameTimer) {
  start("7-1礼包xg", 4);
  clock_->runPending();
  advanceBy(2s);  // 4, 3, 2 shown; 1 would come next
  const auto firingsBefore = registry().firings();

  clock_.advance(500ms);
  events_.clear();
  start("7-1礼包xg", 10);
  clock_->runPending();
  advanceBy(10500ms);

  std::vector<Event> expected;
  for (int i = 0; i < 10; ++i) expected.push_back({"progress", 10.0 - i, 2500 + 1000LL * i});
  expected.push_back({"finish", 0, 12500});
  EXPECT_EQ(events_, expected);  // the first start's 1 and finish never come
  // One firing a second, the restart's own at once included: no second timer.
  EXPECT_EQ(registry().firings() - firingsBefore, 11u);
  EXPECT_TRUE(registry().timerDictionary().empty());
}

// A countdown's callbacks hold the caller's views, which may only end on the
// main queue: however the registry lets go of them (a cancel, a restart, its
// own end), they end there.
TEST_F(CountdownTest, CallbacksLetGoOfEndOnTheMainQueue) {
  struct Held {
    explicit Held(std::vector<bool>* ended) : endedOnMain(ended) {}
    ~Held() { endedOnMain->push_back(platform::isMainThread()); }
    std::vector<bool>* endedOnMain;
  };
  std::vector<bool> endedOnMain;
  const auto start = [&](ZRJHCountdown& on, const std::string& key) {
    auto progressHeld = std::make_shared<Held>(&endedOnMain);
    auto finishHeld = std::make_shared<Held>(&endedOnMain);
    on.time(
        30, [progressHeld](double) {}, [finishHeld](const std::string&) {}, key);
  };
  const struct {
    const char* road;
    std::function<void(ZRJHCountdown&)> letGo;
  } rows[] = {
      {"cancel", [](ZRJHCountdown& on) { on.cancelTimer("held"); }},
      {"restart", [](ZRJHCountdown& on) { on.time(1, {}, {}, "held"); }},
      {"registry end", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.road);
    endedOnMain.clear();
    {
      ZRJHCountdown own;
      start(own, "held");
      clock_->runPending();
      advanceBy(1500ms);
      if (row.letGo) row.letGo(own);
      clock_->runPending();
      advanceBy(1500ms);
    }
    clock_->runPending();
    EXPECT_EQ(endedOnMain, (std::vector<bool>{true, true}));
  }
}

TEST_F(CountdownTest, CancelStopsWithoutFinish) {
  start("11-3资源柜", 5);
  start("luck_time", 30);
  clock_->runPending();
  advanceBy(1500ms);
  EXPECT_EQ(registry().timerDictionary(), (std::vector<std::string>{"11-3资源柜", "luck_time"}));

  registry().cancelTimer("11-3资源柜");
  registry().cancelTimer("never-started");
  clock_->runPending();
  EXPECT_FALSE(exists("11-3资源柜"));
  EXPECT_TRUE(exists("luck_time"));
  EXPECT_EQ(registry().timerDictionary(), std::vector<std::string>{"luck_time"});

  registry().cancelTimer("luck_time");
  clock_->runPending();
  events_.clear();
  const auto firingsBefore = registry().firings();
  advanceBy(40s);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(registry().firings(), firingsBefore);
}

// A finish (or progress) that has left its firing but not yet had its turn on
// the main queue belongs to its start: a cancel or restart in between drops it.
class CountdownHandOffTest : public CountdownTest {
 protected:
  void SetUp() override {
    registry().setMainHandOffForTesting([this](platform::Task task) {
      std::lock_guard lock(mutex_);
      held_.push_back(std::move(task));
    });
  }
  void TearDown() override { registry().setMainHandOffForTesting(nullptr); }

  size_t heldCount() {
    std::lock_guard lock(mutex_);
    return held_.size();
  }

  // Gives the held turns to the main queue, in order, and lets later ones through.
  void release() {
    std::vector<platform::Task> tasks;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(held_);
    }
    registry().setMainHandOffForTesting(nullptr);
    for (auto& task : tasks) task();
  }

  std::mutex mutex_;
  std::vector<platform::Task> held_;
};

TEST_F(CountdownHandOffTest, RestartAfterAFinishLeftItsFiring) {
  start("LimitTimePopClose", 0);
  clock_->runPending();
  ASSERT_EQ(heldCount(), 1u);  // the finish, waiting for its turn

  start("LimitTimePopClose", 2);
  clock_->runPending();
  ASSERT_EQ(heldCount(), 1u);  // the same turn will run the new start's progress
  release();
  EXPECT_EQ(events_, (std::vector<Event>{{"progress", 2, 0}}));
  EXPECT_TRUE(exists("LimitTimePopClose"));  // the old finish removed nothing

  advanceBy(2s);  // and stopped nothing
  EXPECT_EQ(events_,
            (std::vector<Event>{{"progress", 2, 0}, {"progress", 1, 1000}, {"finish", 0, 2000}}));
}

TEST_F(CountdownHandOffTest, CancelAfterAFinishLeftItsFiring) {
  start("InfiniteRecharge", 0);
  clock_->runPending();
  ASSERT_EQ(heldCount(), 1u);
  registry().cancelTimer("InfiniteRecharge");
  clock_->runPending();
  release();
  advanceBy(2s);
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(exists("InfiniteRecharge"));
}

TEST_F(CountdownHandOffTest, ProgressOfAnEarlierStartIsDropped) {
  start("6-9累充", 3);
  clock_->runPending();
  start("6-9累充", 7);
  clock_->runPending();
  start("8-1在线", 4);
  clock_->runPending();
  registry().cancelTimer("8-1在线");
  clock_->runPending();
  ASSERT_EQ(heldCount(), 1u);  // one turn for progress 3, progress 7 and progress 4
  release();
  EXPECT_EQ(events_, (std::vector<Event>{{"progress", 7, 0}}));
}

// Countdowns share one tick: a start shows its value at once, and its later
// ticks and its finish come at the first 10 ms step on or after each whole
// second from the start, with every key due then, in one main-queue turn.
class CountdownSharedTickTest : public CountdownTest {
 protected:
  void SetUp() override {
    registry().setMainHandOffForTesting([this](platform::Task task) {
      ++turns_;
      if (!platform::isMainThread()) ++turnsFromOtherThreads_;
      if (duringTurnHandOff_) std::exchange(duringTurnHandOff_, nullptr)();
      platform::mainQueue()->async(std::move(task));
    });
  }
  void TearDown() override { registry().setMainHandOffForTesting(nullptr); }

  // Starts `key`, logging "key value@ms" and "key end@ms".
  void startLogged(const std::string& key, double seconds) {
    registry().time(
        seconds,
        [this, key](double left) {
          log_.push_back(key + " " + std::to_string(int(left)) + "@" +
                         std::to_string(sinceStart()));
        },
        [this](const std::string& finished) {
          log_.push_back(finished + " end@" + std::to_string(sinceStart()));
        },
        key);
    clock_->runPending();
  }

  // Moves on to `ms` in steps of at most 50 ms; what falls due in between
  // runs at its own time.
  void advanceTo(long long ms) {
    while (sinceStart() < ms)
      clock_.advance(std::chrono::milliseconds(std::min<long long>(50, ms - sinceStart())));
  }

  // The log entries in [fromMs, toMs), in order.
  std::vector<std::string> logBetween(long long fromMs, long long toMs) const {
    std::vector<std::string> out;
    for (const auto& entry : log_) {
      const long long at = std::stoll(entry.substr(entry.find('@') + 1));
      if (at >= fromMs && at < toMs) out.push_back(entry);
    }
    return out;
  }

  int turns_ = 0;
  // Turns handed over by another thread: a start's first call, never a tick.
  int turnsFromOtherThreads_ = 0;
  std::function<void()> duringTurnHandOff_;
  std::vector<std::string> log_;
};

// Each key ticks and finishes on its own seconds, at most 10 ms early or
// late: a key started 30 ms after another does not wait for the next tenth,
// and keys started within the same 20 ms step share their ticks.
TEST_F(CountdownSharedTickTest, KeysTickWithinTenMillisecondsOfTheirOwnSeconds) {
  startLogged("A", 3);
  advanceTo(30);
  startLogged("B", 3);
  advanceTo(100);
  startLogged("C", 3);
  advanceTo(455);
  startLogged("D", 3);
  advanceTo(458);
  startLogged("E", 3);
  const int turnsBefore = turns_;
  const int offMainBefore = turnsFromOtherThreads_;
  const auto wakeupsBefore = registry().tickWakeups();
  advanceTo(5000);
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "A 3@0",      "B 3@30",     "C 3@100",    "D 3@455",    "E 3@458",
                      "A 2@1000",   "B 2@1040",   "C 2@1100",   "D 2@1460",   "E 2@1460",
                      "A 1@2000",   "B 1@2040",   "C 1@2100",   "D 1@2460",   "E 1@2460",
                      "A end@3000", "B end@3040", "C end@3100", "D end@3460", "E end@3460"}));
  // Four steps in use (.000, .040, .100, .460) for three seconds: twelve
  // ticks, each one wake-up and one main-queue turn; none once every key
  // has ended. The tick fires on the main queue itself: no other thread
  // hands its calls over.
  EXPECT_EQ(turns_ - turnsBefore, 12);
  EXPECT_EQ(registry().tickWakeups() - wakeupsBefore, 12u);
  EXPECT_EQ(turnsFromOtherThreads_, offMainBefore);
  EXPECT_TRUE(registry().timerDictionary().empty());
}

// A hundred keys started 10 ms apart through a second: each ticks within
// 10 ms of its own seconds, early or late, on fifty steps a second.
TEST_F(CountdownSharedTickTest, KeysSpreadThroughASecondWakeFiftyTimesASecond) {
  for (int i = 0; i < 100; ++i) {
    advanceTo(i * 10);
    startLogged("k" + std::to_string(i), 3);
  }
  const auto wakeupsBefore = registry().tickWakeups();
  advanceTo(1990);
  EXPECT_EQ(registry().tickWakeups() - wakeupsBefore, 50u);
  advanceTo(5000);
  for (int i = 0; i < 100; ++i) {
    const std::string key = "k" + std::to_string(i);
    for (const auto& entry : log_) {
      if (entry.substr(0, entry.find(' ')) != key) continue;
      const long long at = std::stoll(entry.substr(entry.find('@') + 1));
      const long long own = i * 10 + (at - i * 10 + 500) / 1000 * 1000;
      EXPECT_LE(std::llabs(at - own), 10) << entry;
    }
  }
  EXPECT_EQ(log_.size(), 400u);
}

TEST_F(CountdownSharedTickTest, ARestartMovesTheKeyToTheTickAfterItsRestart) {
  startLogged("A", 5);
  startLogged("B", 5);
  advanceTo(1300);
  startLogged("B", 3);
  const auto wakeupsBefore = registry().tickWakeups();
  advanceTo(7000);
  EXPECT_EQ(log_, (std::vector<std::string>{"A 5@0", "B 5@0", "A 4@1000", "B 4@1000", "B 3@1300",
                                            "A 3@2000", "B 2@2300", "A 2@3000", "B 1@3300",
                                            "A 1@4000", "B end@4300", "A end@5000"}));
  // B's first start no longer ticks on the whole second beside A.
  EXPECT_EQ(registry().tickWakeups() - wakeupsBefore, 7u);
}

TEST_F(CountdownSharedTickTest, AnEndedKeyLeavesTheTick) {
  startLogged("A", 2);
  startLogged("B", 4);
  advanceTo(250);
  startLogged("C", 10);  // ticks at .25
  advanceTo(1500);
  registry().cancelTimer("C");
  clock_->runPending();
  const auto wakeupsBefore = registry().tickWakeups();
  const int turnsBefore = turns_;
  advanceTo(20000);
  EXPECT_EQ(logBetween(1500, 20000),
            (std::vector<std::string>{"A end@2000", "B 2@2000", "B 1@3000", "B end@4000"}));
  // Nothing at C's step after its cancel, nothing after B's finish.
  EXPECT_EQ(registry().tickWakeups() - wakeupsBefore, 3u);
  EXPECT_EQ(turns_ - turnsBefore, 3);
}

// A key started while a tick hands its calls over joins that tick from the
// next second on; one started from a progress callback the same.
TEST_F(CountdownSharedTickTest, AKeyAddedDuringATickJoinsItFromTheNextSecond) {
  startLogged("A", 4);
  advanceTo(900);
  duringTurnHandOff_ = [this] {
    registry().time(
        2,
        [this](double left) {
          log_.push_back("B " + std::to_string(int(left)) + "@" + std::to_string(sinceStart()));
          if (left != 2) return;
          registry().time(
              2,
              [this](double c) {
                log_.push_back("C " + std::to_string(int(c)) + "@" + std::to_string(sinceStart()));
              },
              [this](const std::string&) {
                log_.push_back("C end@" + std::to_string(sinceStart()));
              },
              "C");
        },
        [this](const std::string&) { log_.push_back("B end@" + std::to_string(sinceStart())); },
        "B");
  };
  advanceTo(1500);
  const int turnsBefore = turns_;
  advanceTo(6000);
  EXPECT_EQ(log_, (std::vector<std::string>{"A 4@0", "A 3@1000", "B 2@1000", "C 2@1000", "A 2@2000",
                                            "B 1@2000", "C 1@2000", "A 1@3000", "B end@3000",
                                            "C end@3000", "A end@4000"}));
  // One turn at each of 2000, 3000 and 4000.
  EXPECT_EQ(turns_ - turnsBefore, 3);
}

TEST(CountdownTimeTextTest, HoursMinutesSeconds) {
  const struct {
    double seconds;
    const char* hms;
    const char* mmss;
  } rows[] = {
      {3725, "01:02:05", "62:05"}, {59.9, "00:00:59", "00:59"},      {36000, "10:00:00", "600:00"},
      {-1, "00:00:00", "00:00"},   {605, "00:10:05", "10:05"},       {-3, "00:00:00", "00:00"},
      {0, "00:00:00", "00:00"},    {360000, "100:00:00", "6000:00"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seconds);
    EXPECT_EQ(ZRJHCountdown::createTimeStingWithTime(row.seconds), row.hms);
    EXPECT_EQ(ZRJHCountdown::createMMSS(row.seconds), row.mmss);
  }
}

}  // namespace
}  // namespace gamesdk
