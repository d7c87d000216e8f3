#ifndef PLATFORM_FOUNDATION_NOTIFICATIONCENTER_H_
#define PLATFORM_FOUNDATION_NOTIFICATIONCENTER_H_
// Delivers named notifications to the observers registered for them.
//
// post() calls the matching observers synchronously on the posting thread,
// in registration order. An observer removed while a post is under way is not
// called after its removal; an observer may post, add or remove observers from
// inside its callback. Safe to use from any thread. An observer whose handle
// is dropped on another thread while its callback is running may finish that
// one call: keep handles on the thread that posts, as the product does on the
// main queue.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ObserverHandle.h"
#include "platform/values/Json.h"

namespace platform {

struct Notification;

class NotificationCenter {
 public:
  using Callback = std::function<void(const Notification&)>;

  NotificationCenter();
  ~NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // The application context's centre.
  static NotificationCenter& defaultCenter();

  // Observes every notification named `name`.
  [[nodiscard]] ObserverHandle addObserverForName(std::string name, Callback callback);
  // Observes notifications named `name` posted by `object` only.
  [[nodiscard]] ObserverHandle addObserverForName(std::string name, const void* object,
                                                  Callback callback);

  void post(const std::string& name, const void* object = nullptr);
  void post(const std::string& name, const Json& userInfo, const void* object = nullptr);
  // The same, taking the user info over rather than copying it (a large
  // text posted once costs no copy).
  void post(const std::string& name, Json&& userInfo, const void* object = nullptr);

  // Drops every observer (their handles become no-ops); for tests that share
  // the default centre.
  void removeAllObservers();

 private:
  class State;
  std::shared_ptr<State> state_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_NOTIFICATIONCENTER_H_
