#include "platform/foundation/ApplicationContext.h"

#include <algorithm>
#include <atomic>

namespace platform {
namespace {

std::atomic<ApplicationContext*>& installedContext() {
  static std::atomic<ApplicationContext*> context{nullptr};
  return context;
}

ApplicationContext& processContext() {
  // Never destroyed: work still queued while the process exits may reach it.
  static auto* context = new ApplicationContext();
  return *context;
}

}  // namespace

ApplicationContext::ApplicationContext() = default;

ApplicationContext::~ApplicationContext() {
  tearDown();
}

ApplicationContext& ApplicationContext::current() {
  if (auto* context = installedContext().load(std::memory_order_acquire)) return *context;
  return processContext();
}

std::shared_ptr<void> ApplicationContext::findOrMake(
    std::type_index type, const std::function<std::shared_ptr<void>()>& make) {
  std::lock_guard lock(mutex_);
  if (auto found = services_.find(type); found != services_.end()) return found->second;
  // Made under the lock, so once; a factory may ask for other services
  // (the lock is recursive), which are then made, and end, first.
  auto made = make();
  auto [slot, fresh] = services_.emplace(type, std::move(made));
  if (fresh) creationOrder_.push_back(type);
  return slot->second;
}

void ApplicationContext::put(std::type_index type, std::shared_ptr<void> instance) {
  std::shared_ptr<void> replaced;
  std::lock_guard lock(mutex_);
  const auto ordered = std::find(creationOrder_.begin(), creationOrder_.end(), type);
  if (!instance) {
    if (auto found = services_.find(type); found != services_.end()) {
      replaced = std::move(found->second);
      services_.erase(found);
    }
    if (ordered != creationOrder_.end()) creationOrder_.erase(ordered);
    return;
  }
  auto& slot = services_[type];
  replaced = std::move(slot);
  slot = std::move(instance);
  if (ordered == creationOrder_.end()) creationOrder_.push_back(type);
}

void ApplicationContext::tearDown() {
  for (;;) {
    std::shared_ptr<void> ending;
    {
      std::lock_guard lock(mutex_);
      if (creationOrder_.empty()) return;
      const auto type = creationOrder_.back();
      creationOrder_.pop_back();
      auto found = services_.find(type);
      if (found == services_.end()) continue;
      ending = std::move(found->second);
      services_.erase(found);
    }
    // Ended outside the lock: its destructor may ask for other services.
    ending.reset();
  }
}

// context_ is made first, so it takes the context in force before it.
ScopedApplicationContext::ScopedApplicationContext()
    : context_(&ApplicationContext::current()),
      previous_(installedContext().exchange(&context_, std::memory_order_acq_rel)) {}

ScopedApplicationContext::~ScopedApplicationContext() {
  context_.tearDown();
  installedContext().store(previous_, std::memory_order_release);
}

}  // namespace platform
