/*
 * Turns each HUD request into an event appended to one list and gives tests copies of that list.
 * The show and dismiss calls all pass through record(), and one mutex guards the list, so requests
 * and readers may be on different threads.
 */
#include "gamesdk/common/testing/RecordingHudPresenter.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"

namespace gamesdk {

void RecordingHudPresenter::showErrorWithStatus(const std::string& text) {
  platform::log::info("HUD error: {}", text);
  record(Event::Kind::Error, text);
}

void RecordingHudPresenter::showWithStatus(const std::string& text) {
  platform::log::info("HUD status: {}", text);
  record(Event::Kind::Status, text);
}

void RecordingHudPresenter::dismiss() {
  // A dismissal has no text, so an expected event it is compared with needs an empty string too.
  record(Event::Kind::Dismiss, {});
}

std::vector<RecordingHudPresenter::Event> RecordingHudPresenter::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<std::string> RecordingHudPresenter::errorTexts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const auto& event : events_) {
    if (event.kind == Event::Kind::Error) texts.push_back(event.text);
  }
  return texts;
}

void RecordingHudPresenter::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

void RecordingHudPresenter::record(Event::Kind kind, const std::string& text) {
  // Asked before locking, so the mutex is held only for the append.
  const bool onMain = platform::isMainThread();
  std::lock_guard lock(mutex_);
  events_.push_back({kind, text, onMain});
}

}  // namespace gamesdk
