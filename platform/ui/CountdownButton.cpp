/*
 * Counts down once a second on the main queue while the button is disabled, then enables it again.
 * startCountDownWithSecond sets the first title and starts the timer, tick() lowers the count, and
 * finish() is the common end for the last tick and for a start with 0 or less. A title callback,
 * when set, wins over the format.
 */
#include "platform/ui/CountdownButton.h"

#include "platform/dispatch/MainQueue.h"

#include <cctype>
#include <chrono>
#include <cstring>

namespace platform {

namespace {
bool isOneOf(char c, const char* set) {
  // strchr also finds the terminating null of the set, so a null character has to be ruled out
  // first.
  return c != '\0' && std::strchr(set, c) != nullptr;
}
}  // namespace

CountdownButton::CountdownButton() : Button() {}

CountdownButton::CountdownButton(const Rect& frame) : Button(frame) {}

CountdownButton::~CountdownButton() = default;

std::string CountdownButton::formatSeconds(const std::string& format, long seconds) {
  std::string out;
  bool filled = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%' || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    if (format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // A conversion: flags, width, length, then the conversion letter.
    size_t j = i + 1;
    while (j < format.size() &&
           (isOneOf(format[j], "-+ #0") || std::isdigit(static_cast<unsigned char>(format[j]))))
      ++j;
    while (j < format.size() && isOneOf(format[j], "hlqjzt")) ++j;
    // Flags and width are skipped without effect, and just the first integer conversion is filled:
    // with 5, "%02d" gives "5" and "%d/%d" gives "5/%d".
    if (j < format.size() && isOneOf(format[j], "diu") && !filled) {
      out += std::to_string(seconds);
      filled = true;
      i = j;
      continue;
    }
    out += c;  // anything else stays as written
  }
  return out;
}

std::string CountdownButton::titleFor(long seconds) {
  return changing_ ? changing_(*this, seconds) : formatSeconds(format_, seconds);
}

void CountdownButton::startCountDownWithSecond(long seconds) {
  const auto keep = weak_from_this().lock();
  // On a restart the button shows a countdown title, so the title saved by the first start is
  // kept.
  if (!counting_) titleBeforeStart_ = titleForState(ControlState::Normal).value_or(std::string());
  timer_.cancel();
  if (seconds <= 0) {
    counting_ = true;
    finish();
    return;
  }
  counting_ = true;
  secondsLeft_ = seconds;
  setEnabled(false);
  setTitle(titleFor(seconds), ControlState::Normal);
  timer_ = RepeatingTimer::start(mainQueue(), std::chrono::seconds(1), [this] { tick(); });
}

void CountdownButton::stopCountDown() {
  timer_.cancel();
  counting_ = false;
}

void CountdownButton::tick() {
  // Ignores a tick that arrives after the countdown was stopped.
  if (!counting_) return;
  const auto keep = weak_from_this().lock();
  // Starting from 3 shows 3, 2 and 1; the third tick reaches 0 and finishes without showing it.
  --secondsLeft_;
  if (secondsLeft_ <= 0) {
    finish();
    return;
  }
  setTitle(titleFor(secondsLeft_), ControlState::Normal);
}

void CountdownButton::finish() {
  // The state is reset before any callback runs, so the finished callback can start a new
  // countdown without this method undoing it.
  timer_.cancel();
  counting_ = false;
  secondsLeft_ = 0;
  setEnabled(true);
  std::string title = finishedTitleBlock_ ? finishedTitleBlock_(*this, 0)
                                          : finishedTitle_.value_or(titleBeforeStart_);
  setTitle(std::move(title), ControlState::Normal);
  // Copied so that the callback may replace onFinished_ while it is running.
  const Finished done = onFinished_;
  if (done) done(*this);
}

}  // namespace platform
