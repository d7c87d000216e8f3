/*
 * Holds the current text and the record of texts set, changes both under one mutex, and returns
 * copies that callers can read without the lock.
 */
#include "platform/foundation/Pasteboard.h"

#include "platform/foundation/ApplicationContext.h"

namespace platform {

Pasteboard& Pasteboard::generalPasteboard() {
  return ApplicationContext::current().service<Pasteboard>();
}

void Pasteboard::setString(const std::string& text) {
  std::lock_guard lock(mutex_);
  text_ = text;
  history_.push_back(text);
}

std::optional<std::string> Pasteboard::string() const {
  std::lock_guard lock(mutex_);
  return text_;
}

std::vector<std::string> Pasteboard::history() const {
  std::lock_guard lock(mutex_);
  return history_;
}

void Pasteboard::clear() {
  std::lock_guard lock(mutex_);
  // Back to no text at all, which differs from an empty text.
  text_.reset();
  history_.clear();
}

}  // namespace platform
