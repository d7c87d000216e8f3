#ifndef PLATFORM_FOUNDATION_INHERITEDCONTEXTSLOT_H_
#define PLATFORM_FOUNDATION_INHERITEDCONTEXTSLOT_H_
// A value of the installation (the main bundle, the data folder) kept in the
// application context (ApplicationContext.h): a context without one of its
// own answers the value of the context it was made inside, so a test's
// fresh context starts where the process's is and what the test sets ends
// with its context, with nothing to restore.
//
//   struct MainBundleTag;
//   using MainBundleFolder = platform::InheritedContextSlot<std::filesystem::path, MainBundleTag>;
//   MainBundleFolder::set(folder);   ...   MainBundleFolder::getOrKeep(workingDirectory)
//
// Any thread.
#include <mutex>
#include <optional>
#include <utility>

#include "platform/foundation/ApplicationContext.h"

namespace platform {

template <typename Value, typename Tag>
class InheritedContextSlot {
 public:
  // The value set in the current context, else in the nearest enclosing
  // one that has one; nothing when none has.
  static std::optional<Value> get() {
    for (ApplicationContext* context = &ApplicationContext::current(); context != nullptr;
         context = context->enclosing()) {
      State& s = state(*context);
      std::lock_guard lock(s.mutex);
      if (s.value) return s.value;
    }
    return std::nullopt;
  }

  // Sets the value for the current context (and the contexts made inside it).
  static void set(Value value) {
    State& s = state(ApplicationContext::current());
    std::unique_lock lock(s.mutex);
    [[maybe_unused]] auto replaced = std::exchange(s.value, std::move(value));
    lock.unlock();
  }

  // get(), else `fallback`, kept in the outermost context so that a default
  // is worked out once for the process.
  static Value getOrKeep(Value fallback) {
    ApplicationContext* outermost = &ApplicationContext::current();
    while (outermost->enclosing() != nullptr) outermost = outermost->enclosing();
    if (auto found = get()) return *found;
    State& s = state(*outermost);
    std::lock_guard lock(s.mutex);
    if (!s.value) s.value = std::move(fallback);
    return *s.value;
  }

 private:
  struct State {
    std::mutex mutex;
    std::optional<Value> value;
  };
  static State& state(ApplicationContext& context) { return context.service<State>(); }
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_INHERITEDCONTEXTSLOT_H_
