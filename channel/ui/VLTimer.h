#ifndef CHANNEL_UI_VLTIMER_H_
#define CHANNEL_UI_VLTIMER_H_
// NSTimer(VLAddition): a timer on the dispatch clock that can be paused
// (its next fire pushed to the distant future) and resumed now or after an
// interval. Main queue; it stops when destroyed or invalidated.
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Timer.h"

#include <functional>
#include <memory>
#include <optional>

namespace channel {

class VLTimer : public std::enable_shared_from_this<VLTimer> {
 public:
  using Block = std::function<void(VLTimer&)>;

  // Fires `block` every `interval` seconds (once when not repeating).
  static std::shared_ptr<VLTimer> wy_scheduledTimerWithTimeInterval(double interval, bool repeats,
                                                                    Block block);

  bool isValid() const { return valid_; }
  void invalidate();
  // The next fire time; none while paused.
  std::optional<platform::TimePoint> fireDate() const { return fireDate_; }

  void pause();
  void resume();
  void resumeWithTimeInterval(double interval);

 private:
  VLTimer(double interval, bool repeats, Block block);
  void scheduleAt(platform::TimePoint when);
  void timeFired();

  platform::Duration interval_;
  bool repeats_;
  Block block_;
  bool valid_ = true;
  std::optional<platform::TimePoint> fireDate_;
  platform::OneShotTimer timer_;
};

}  // namespace channel

#endif  // CHANNEL_UI_VLTIMER_H_
