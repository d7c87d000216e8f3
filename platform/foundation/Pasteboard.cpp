#include "platform/foundation/Pasteboard.h"

namespace platform {

Pasteboard& Pasteboard::generalPasteboard() {
  static Pasteboard pasteboard;
  return pasteboard;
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
  text_.reset();
  history_.clear();
}

}  // namespace platform
