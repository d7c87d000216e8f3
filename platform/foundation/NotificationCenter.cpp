/*
 * Registers observers by name and sender and calls the matching ones on the posting thread. The
 * centre and its handles meet in one State object: the centre owns it, and handles refer to it
 * weakly. A post copies the matching entries under the lock and runs the callbacks after releasing
 * it, so a callback may use the centre again without deadlock.
 */
#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/ApplicationContext.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/foundation/Notification.h"

namespace platform {

class NotificationCenter::State : public ObserverHandle::Registry {
 public:
  struct Entry {
    std::uint64_t id;
    std::string name;
    const void* object;
    Callback callback;
    // Atomic because post() reads it without the mutex, from entries it copied earlier.
    std::atomic<bool> removed{false};
  };

  std::uint64_t add(std::string name, const void* object, Callback callback) {
    std::lock_guard lock(mutex_);
    auto entry = std::make_shared<Entry>();
    // Ids start at 1, which leaves 0 free to mean "no observer" in ObserverHandle.
    entry->id = ++lastId_;
    entry->name = std::move(name);
    entry->object = object;
    entry->callback = std::move(callback);
    entries_.push_back(std::move(entry));
    return lastId_;
  }

  // An id that is no longer listed, as after removeAll(), is ignored. The entry is flagged before
  // it is erased because a post under way may still hold it in its own copy.
  void removeObserver(std::uint64_t id) override {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [id](const auto& entry) { return entry->id == id; });
    if (it == entries_.end()) return;
    (*it)->removed = true;
    entries_.erase(it);
  }

  void removeAll() {
    std::lock_guard lock(mutex_);
    for (auto& entry : entries_) entry->removed = true;
    entries_.clear();
  }

  // The observers a post reaches, copied so callbacks run without the lock.
  std::vector<std::shared_ptr<Entry>> matching(const std::string& name, const void* object) {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<Entry>> found;
    for (const auto& entry : entries_) {
      // An entry without an object hears every sender. One registered for an object hears only
      // that sender, so a post with a null object does not reach it.
      if (entry->name == name && (entry->object == nullptr || entry->object == object)) {
        found.push_back(entry);
      }
    }
    return found;
  }

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<Entry>> entries_;
  std::uint64_t lastId_ = 0;
};

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
  return ApplicationContext::current().service<NotificationCenter>();
}

ObserverHandle NotificationCenter::addObserverForName(std::string name, Callback callback) {
  return addObserverForName(std::move(name), nullptr, std::move(callback));
}

ObserverHandle NotificationCenter::addObserverForName(std::string name, const void* object,
                                                      Callback callback) {
  auto id = state_->add(std::move(name), object, std::move(callback));
  return ObserverHandle(state_, id);
}

void NotificationCenter::post(const std::string& name, const void* object) {
  post(name, Json(), object);
}

void NotificationCenter::post(const std::string& name, const Json& userInfo, const void* object) {
  post(name, Json(userInfo), object);
}

void NotificationCenter::post(const std::string& name, Json&& userInfo, const void* object) {
  auto observers = state_->matching(name, object);
  // With nobody listening, the notification is never built.
  if (observers.empty()) return;
  // Shared, so that an observer may keep the user info without a copy.
  const auto notification =
      std::make_shared<Notification>(Notification{name, std::move(userInfo), object, {}});
  // A weak reference to itself: a strong one would be a cycle and the notification would never be
  // freed.
  notification->posted = notification;
  for (const auto& observer : observers) {
    // Checked right before each call, so a removal by an earlier callback counts within the same
    // post. An observer added by a callback is not in the copy and first hears the next post.
    if (!observer->removed) observer->callback(*notification);
  }
}

void NotificationCenter::removeAllObservers() {
  state_->removeAll();
}

}  // namespace platform
