#include "platform/dispatch/Clock.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/internal/Scheduler.h"

#include <atomic>

namespace platform {

namespace {

class RealClock final : public Clock {
 public:
  TimePoint now() const override { return std::chrono::steady_clock::now(); }
  WallTime wallNow() const override { return std::chrono::system_clock::now(); }
};

// Never destroyed: the scheduler's thread may read it while the process exits.
Clock& realClock() {
  static auto* real = new RealClock();
  return *real;
}

std::atomic<Clock*> gClock{nullptr};  // nullptr: the real clock

// A manual clock starts at a fixed, recognisable wall time: 2026-01-01 00:00 UTC.
constexpr auto kManualWallStart = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};

}  // namespace

namespace detail {
void setProcessClock(Clock* clock) {
  gClock = clock;
}
}  // namespace detail

Clock& clock() {
  Clock* installed = gClock.load();
  return installed ? *installed : realClock();
}

double secondsSince1970() {
  return std::chrono::duration<double>(wallNow().time_since_epoch()).count();
}

ManualClock::ManualClock()
    : now_(TimePoint{} + std::chrono::hours(24)), wallBase_(kManualWallStart), wallAnchor_(now_) {}

TimePoint ManualClock::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

WallTime ManualClock::wallNow() const {
  std::lock_guard lock(mutex_);
  return wallBase_ + std::chrono::duration_cast<WallTime::duration>(now_ - wallAnchor_);
}

void ManualClock::setWallTime(WallTime t) {
  std::lock_guard lock(mutex_);
  wallBase_ = t;
  wallAnchor_ = now_;
}

Duration ManualClock::totalSlept() const {
  std::lock_guard lock(mutex_);
  return slept_;
}

void ManualClock::sleep(Duration d) {
  std::lock_guard lock(mutex_);
  now_ += d;
  slept_ += d;
}

namespace {
// Runs main-queue work and waits for background work until neither is left,
// so a chain of hops between queues finishes before time moves on.
void settle() {
  auto main = mainQueue();
  for (;;) {
    main->runPending();
    detail::waitForBackgroundIdle();
    if (main->runPending() == 0 && detail::backgroundIdle()) return;
  }
}
}  // namespace

void ManualClock::runPending() {
  advance(Duration::zero());
}

void ManualClock::advance(Duration d) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto& scheduler = detail::Scheduler::instance();
  TimePoint target = now() + d;
  settle();
  for (;;) {
    auto due = scheduler.nextDue();
    if (!due || *due > target) break;
    {
      std::lock_guard lock(mutex_);
      if (*due > now_) now_ = *due;
    }
    scheduler.fireOneDueBy(*due);
    settle();
  }
  {
    std::lock_guard lock(mutex_);
    if (target > now_) now_ = target;
  }
  settle();
}

ScopedManualClock::ScopedManualClock() {
  detail::Scheduler::instance().clear();
  detail::waitForBackgroundIdle();
  mainQueue()->discardPending();
  detail::Scheduler::instance().installClock(&clock_);
}

ScopedManualClock::~ScopedManualClock() {
  auto& scheduler = detail::Scheduler::instance();
  scheduler.clear();
  detail::waitForBackgroundIdle();
  mainQueue()->discardPending();
  scheduler.installClock(nullptr);
  scheduler.clear();
}

}  // namespace platform
