#ifndef PLATFORM_DISPATCH_WEAKBIND_H_
#define PLATFORM_DISPATCH_WEAKBIND_H_
// The one way to bind a reply, a posted task or a handler to an object that
// may be gone when it runs: the callable holds the object weakly and does
// nothing once it is gone.
//
//   client.post(url, form, bindWeak(this, [](Window& self, Reply r) { self.didLoad(r); }));
//   postWeak(mainQueue(), this, [](Window& self) { self.refresh(); });
//
// The handler receives the object by reference as its first argument; the
// object is kept alive for the length of the call (and, if its last owner let
// go meanwhile, it is destroyed at the end of the call, on that thread).
#include "platform/dispatch/Queue.h"

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// A weak reference to `self` typed as its own class, for objects created by
// make_shared whose shared-from-this base is a base class (View, Queue...).
// Empty when no shared_ptr owns `self` (yet, or any longer).
template <typename T>
std::weak_ptr<T> weakSelf(T* self) {
  if (auto owner = self->weak_from_this().lock()) return std::shared_ptr<T>(std::move(owner), self);
  return {};
}

// Gives weak references to an object that no shared_ptr owns (a member of a
// unique_ptr-held engine, a stack object); they expire when the anchor is
// destroyed. Make it the owner's last member so it expires first. Such an
// object must be destroyed on the thread that runs its bound handlers.
template <typename T>
class WeakAnchor {
 public:
  explicit WeakAnchor(T* owner) : anchor_(owner, [](T*) {}) {}
  WeakAnchor(const WeakAnchor&) = delete;
  WeakAnchor& operator=(const WeakAnchor&) = delete;

  std::weak_ptr<T> weak() const { return anchor_; }
  // Expires every reference now (an owner tearing down before its members).
  void expire() { anchor_.reset(); }

 private:
  std::shared_ptr<T> anchor_;
};

namespace detail {

template <typename T>
std::weak_ptr<T> toWeak(std::weak_ptr<T> weak) {
  return weak;
}
template <typename T>
std::weak_ptr<T> toWeak(const std::shared_ptr<T>& strong) {
  return strong;
}
template <typename T>
std::weak_ptr<T> toWeak(T* self) {
  return weakSelf(self);
}
template <typename T>
std::weak_ptr<T> toWeak(const WeakAnchor<T>& anchor) {
  return anchor.weak();
}

template <typename T, typename Fn>
class WeakBound {
 public:
  WeakBound(std::weak_ptr<T> weak, Fn fn) : weak_(std::move(weak)), fn_(std::move(fn)) {}

  template <typename... Args>
  requires std::invocable<Fn&, T&, Args...>
  void operator()(Args&&... args) {
    if (auto self = weak_.lock()) fn_(*self, std::forward<Args>(args)...);
  }
  template <typename... Args>
  requires std::invocable<const Fn&, T&, Args...>
  void operator()(Args&&... args) const {
    if (auto self = weak_.lock()) fn_(*self, std::forward<Args>(args)...);
  }

 private:
  std::weak_ptr<T> weak_;
  Fn fn_;
};

}  // namespace detail

// A callable that runs `fn(target, args...)` while the target lives and does
// nothing after. `target` is a weak_ptr, a shared_ptr (held weakly), a
// WeakAnchor, or `this` of an object owned by a shared_ptr.
template <typename Target, typename Fn>
auto bindWeak(Target&& target, Fn fn) {
  auto weak = detail::toWeak(std::forward<Target>(target));
  using T = typename decltype(weak)::element_type;
  return detail::WeakBound<T, std::decay_t<Fn>>(std::move(weak), std::move(fn));
}

// Runs `fn(target)` on `queue` if the target still lives when the task runs.
template <typename QueuePtr, typename Target, typename Fn>
void postWeak(const QueuePtr& queue, Target&& target, Fn fn) {
  queue->async(bindWeak(std::forward<Target>(target), std::move(fn)));
}

}  // namespace platform

#endif  // PLATFORM_DISPATCH_WEAKBIND_H_
