#ifndef PLATFORM_DISPATCH_HELDONMAIN_H_
#define PLATFORM_DISPATCH_HELDONMAIN_H_
// A deliberate strong hold of an object whose last release must happen on
// the main queue (a view, a cell, a page): use it where a reply or task that
// runs on another queue keeps the object alive on purpose until it ran. The
// handler holding it is destroyed on that other queue, so its reference must
// not be the one that ends the object there. heldOnMain gives a reference
// whose last release hands the object's own reference to the main queue,
// where the object ends.
//
//   auto owner = platform::heldOnMain(self);
//   client->post(..., [owner](const Json& reply) {
//     platform::mainQueue()->async([owner, reply] { owner->show(reply); });
//   });
//
// When the object may simply be gone by then, hold nothing: bind the reply
// with bindWeak/postWeak (WeakBind.h).
#include "platform/dispatch/MainQueue.h"

#include <memory>
#include <utility>

namespace platform {

template <class T>
std::shared_ptr<T> heldOnMain(std::shared_ptr<T> strong) {
  if (!strong) return strong;
  T* raw = strong.get();
  return std::shared_ptr<T>(raw, [keep = std::move(strong)](T*) mutable {
    mainQueue()->async([last = std::move(keep)]() mutable { last.reset(); });
  });
}

}  // namespace platform

#endif  // PLATFORM_DISPATCH_HELDONMAIN_H_
