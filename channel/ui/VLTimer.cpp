/*
 * Runs a block on the main queue once or repeatedly by arming a one-shot timer anew for each fire.
 * scheduleAt sets fireDate_ and timer_ together, and pause clears both but leaves valid_ true, so
 * a resume can arm them again. After invalidate, the resume calls do nothing.
 */
#include "channel/ui/VLTimer.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"

#include <algorithm>

namespace channel {

namespace {

platform::Duration vlTimerSeconds(double seconds) {
  // A negative interval counts as zero.
  return std::chrono::duration_cast<platform::Duration>(
      std::chrono::duration<double>(std::max(0.0, seconds)));
}

}  // namespace

VLTimer::VLTimer(double interval, bool repeats, Block block)
    : interval_(vlTimerSeconds(interval)), repeats_(repeats), block_(std::move(block)) {}

std::shared_ptr<VLTimer> VLTimer::wy_scheduledTimerWithTimeInterval(double interval, bool repeats,
                                                                    Block block) {
  auto timer = std::shared_ptr<VLTimer>(new VLTimer(interval, repeats, std::move(block)));
  timer->scheduleAt(platform::now() + timer->interval_);
  return timer;
}

void VLTimer::invalidate() {
  valid_ = false;
  fireDate_.reset();
  timer_.cancel();
}

void VLTimer::pause() {
  if (!valid_) return;
  fireDate_.reset();
  timer_.cancel();
}

void VLTimer::resume() {
  if (valid_) scheduleAt(platform::now());
}

void VLTimer::resumeWithTimeInterval(double interval) {
  if (valid_) scheduleAt(platform::now() + vlTimerSeconds(interval));
}

void VLTimer::scheduleAt(platform::TimePoint when) {
  fireDate_ = when;
  timer_.start(platform::mainQueue(), std::max(platform::Duration::zero(), when - platform::now()),
               platform::bindWeak(this, [](VLTimer& self) { self.timeFired(); }));
}

void VLTimer::timeFired() {
  const auto firedAt = fireDate_.value_or(platform::now());
  if (repeats_) {
    // Counts from the planned time, not the actual one, so delays don't add up: with a 30 ms
    // interval, a fire due at 100 but run at 104 plans the next for 130, 26 ms away. The minimum
    // of one tick keeps a zero interval moving forward.
    scheduleAt(firedAt + std::max(interval_, platform::Duration(1)));
  } else {
    invalidate();
  }
  // The callback may pause, resume or invalidate the timer.
  if (block_) block_(*this);
}

}  // namespace channel
