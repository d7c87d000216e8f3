/*
 * Switches the code button between its counting and ready states; the platform button runs the
 * timer and asks the callbacks here for its titles.
 */
#include "channel/ui/SmsCodeButton.h"

#include <fmt/format.h>
#include <string>

#include "platform/ui/CountdownButton.h"

namespace channel {

namespace {
constexpr int kSmsSeconds = 30;
}  // namespace

void startSmsCountdown(platform::CountdownButton& button) {
  button.setEnabled(false);
  // Set by hand so the full count shows at once, without relying on the timer's first title.
  button.setTitle(fmt::format("剩余{}秒", kSmsSeconds), platform::ControlState::Normal);
  button.countDownChanging(
      [](platform::CountdownButton&, long seconds) { return fmt::format("剩余{}秒", seconds); });
  button.countDownFinished(
      [](platform::CountdownButton&, long) { return std::string("重新获取"); });
  button.startCountDownWithSecond(kSmsSeconds);
}

void resetSmsButton(platform::CountdownButton& button) {
  button.setEnabled(true);
  button.setTitle(std::string("获取验证码"), platform::ControlState::Normal);
}

}  // namespace channel
