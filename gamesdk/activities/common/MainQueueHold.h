#pragma once
// A reply handler that runs on a session queue may hold an activity cell
// until it ran; the handler is destroyed on that queue, so its reference
// must not be the one that ends the cell there. heldOnMain gives a
// reference whose last release hands the cell's own reference to the main
// queue, where the cell ends.
//
//   auto owner = activities::heldOnMain(self);
//   client->post(..., [owner](const Json& reply) {
//     platform::mainQueue()->async([owner, reply] { owner->show(reply); });
//   });
#include <memory>

#include "platform/dispatch/MainQueue.h"

namespace gamesdk::activities {

template <class T>
std::shared_ptr<T> heldOnMain(std::shared_ptr<T> strong) {
  if (!strong) return strong;
  T* raw = strong.get();
  return std::shared_ptr<T>(raw, [keep = std::move(strong)](T*) mutable {
    platform::mainQueue()->async([last = std::move(keep)]() mutable { last.reset(); });
  });
}

}  // namespace gamesdk::activities
