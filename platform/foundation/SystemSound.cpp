#include "platform/foundation/SystemSound.h"

namespace platform {

SystemSound& SystemSound::shared() {
  static SystemSound sound;
  return sound;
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
