#include "gamesdk/service/FaultGuard.h"

#include <utility>

#include "platform/foundation/ApplicationContext.h"

namespace gamesdk {

ZRFaultGuard& ZRFaultGuard::shared() {
  return platform::ApplicationContext::current().service<ZRFaultGuard>();
}

void ZRFaultGuard::setHandler(std::weak_ptr<FaultGuardHandler> handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void ZRFaultGuard::setCategoryMask(std::int64_t mask) {
  std::lock_guard lock(mutex_);
  mask_ = mask;
}

void ZRFaultGuard::start() {
  std::lock_guard lock(mutex_);
  started_ = true;
}

std::int64_t ZRFaultGuard::categoryMask() const {
  std::lock_guard lock(mutex_);
  return mask_;
}

bool ZRFaultGuard::isStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

bool ZRFaultGuard::reportFault(const std::string& description, std::int64_t category,
                               const platform::Json& extraInfo) {
  std::shared_ptr<FaultGuardHandler> handler;
  {
    std::lock_guard lock(mutex_);
    if (!started_ || (mask_ & category) == 0) return false;
    handler = handler_.lock();
  }
  if (!handler) return false;
  handler->handleCrashException(description, category, extraInfo);
  return true;
}

}  // namespace gamesdk
