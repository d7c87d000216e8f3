#ifndef PLATFORM_UI_COUNTDOWNBUTTON_H_
#define PLATFORM_UI_COUNTDOWNBUTTON_H_
// A button that counts down, as the SMS-code buttons do: starting a
// countdown of n seconds disables it and titles it with the format filled
// with n ("剩余%d秒" → "剩余30秒"); each second on the dispatch clock the
// title shows the seconds left; one second after the title showed 1 the
// button is enabled again, titled with the finished title, and the finished
// callback runs. The titles go to the normal state.
//
//   button->setCountDownFormat("剩余%d秒");
//   button->setFinishedTitle("重新获取");
//   button->startCountDownWithSecond(30);
#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

class CountdownButton : public Button {
 public:
  using TitleForSeconds = std::function<std::string(CountdownButton&, long seconds)>;
  using Finished = std::function<void(CountdownButton&)>;

  CountdownButton();
  explicit CountdownButton(const Rect& frame);
  ~CountdownButton() override;

  // The countdown title: the first integer conversion ("%d", "%ld", "%i",
  // "%u", "%lu", "%zd", "%lld", ...) is replaced by the seconds left and
  // "%%" by "%". "%lds" by default ("60s").
  const std::string& countDownFormat() const { return format_; }
  void setCountDownFormat(std::string format) { format_ = std::move(format); }
  // The title at the end; the normal title the button had when the
  // countdown started, when unset.
  const std::optional<std::string>& finishedTitle() const { return finishedTitle_; }
  void setFinishedTitle(std::optional<std::string> title) { finishedTitle_ = std::move(title); }

  // Overrides the format: the title for a number of seconds left.
  void countDownChanging(TitleForSeconds block) { changing_ = std::move(block); }
  // Overrides the finished title: the title at the end (called with 0).
  void countDownFinished(TitleForSeconds block) { finishedTitleBlock_ = std::move(block); }
  // Runs after the end, once the button is enabled and titled.
  void setOnFinished(Finished block) { onFinished_ = std::move(block); }

  // Starts (or restarts) a countdown; 0 or less ends at once.
  void startCountDownWithSecond(long seconds);
  // Stops without finishing: the button stays as it is, no callback runs.
  void stopCountDown();
  bool isCounting() const { return counting_; }
  long secondsLeft() const { return secondsLeft_; }

  // `format` filled with `seconds` by the rule above.
  static std::string formatSeconds(const std::string& format, long seconds);

 private:
  void tick();
  void finish();
  std::string titleFor(long seconds);

  std::string format_ = "%lds";
  std::optional<std::string> finishedTitle_;
  std::string titleBeforeStart_;
  TitleForSeconds changing_;
  TitleForSeconds finishedTitleBlock_;
  Finished onFinished_;
  bool counting_ = false;
  long secondsLeft_ = 0;
  RepeatingTimer timer_;
};

}  // namespace platform

#endif  // PLATFORM_UI_COUNTDOWNBUTTON_H_
