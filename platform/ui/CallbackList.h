#ifndef PLATFORM_UI_CALLBACKLIST_H_
#define PLATFORM_UI_CALLBACKLIST_H_
// Callbacks registered through observer handles: dropping the handle
// unregisters its callback. A callback removed while a notification is
// under way is not called after its removal; callbacks may add or remove
// others from inside. Main queue only.
#include "platform/foundation/ObserverHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  [[nodiscard]] ObserverHandle add(Callback callback) {
    const std::uint64_t id = state_->nextId++;
    state_->entries.emplace_back(id, std::move(callback));
    return ObserverHandle(state_, id);
  }

  void notify(const Args&... args) const {
    const auto state = state_;
    std::vector<std::uint64_t> ids;
    ids.reserve(state->entries.size());
    for (const auto& entry : state->entries) ids.push_back(entry.first);
    for (const auto id : ids) {
      Callback callback;
      for (const auto& entry : state->entries) {
        if (entry.first == id) callback = entry.second;
      }
      if (callback) callback(args...);
    }
  }

  bool empty() const { return state_->entries.empty(); }

 private:
  struct State final : ObserverHandle::Registry {
    std::vector<std::pair<std::uint64_t, Callback>> entries;
    std::uint64_t nextId = 1;
    void removeObserver(std::uint64_t id) override {
      std::erase_if(entries, [id](const auto& entry) { return entry.first == id; });
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform

#endif  // PLATFORM_UI_CALLBACKLIST_H_
