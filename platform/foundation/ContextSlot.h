#ifndef PLATFORM_FOUNDATION_CONTEXTSLOT_H_
#define PLATFORM_FOUNDATION_CONTEXTSLOT_H_
// One value a module installs (an implementation, a presenter, a hook),
// kept in the application context (ApplicationContext.h): each context
// starts with it empty, so a test's installation ends with its test.
//
//   struct InstalledChannelTag;
//   using InstalledChannel = platform::ContextSlot<std::shared_ptr<Channel>, InstalledChannelTag>;
//   InstalledChannel::set(channel);   ...   if (auto c = InstalledChannel::get()) c->login();
//
// Any thread. The value replaced ends outside the lock.
#include <mutex>
#include <utility>

#include "platform/foundation/ApplicationContext.h"

namespace platform {

template <typename Value, typename Tag>
class ContextSlot {
 public:
  static Value get() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.value;
  }

  static void set(Value value) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    [[maybe_unused]] Value replaced = std::exchange(s.value, std::move(value));
    lock.unlock();
  }

 private:
  struct State {
    std::mutex mutex;
    Value value{};
  };
  static State& state() { return ApplicationContext::current().service<State>(); }
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_CONTEXTSLOT_H_
