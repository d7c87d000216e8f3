/*
 * Keeps sound ids in the order they were asked for, behind one mutex; plays returns a copy, so
 * callers can walk it while other threads append.
 */
#include "platform/foundation/SystemSound.h"

#include "platform/foundation/ApplicationContext.h"

namespace platform {

SystemSound& SystemSound::shared() {
  return ApplicationContext::current().service<SystemSound>();
}

void SystemSound::play(std::uint32_t soundId) {
  std::lock_guard lock(mutex_);
  plays_.push_back(soundId);
}

std::vector<std::uint32_t> SystemSound::plays() const {
  std::lock_guard lock(mutex_);
  return plays_;
}

void SystemSound::clear() {
  std::lock_guard lock(mutex_);
  plays_.clear();
}

}  // namespace platform
