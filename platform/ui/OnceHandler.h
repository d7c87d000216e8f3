#ifndef PLATFORM_UI_ONCEHANDLER_H_
#define PLATFORM_UI_ONCEHANDLER_H_
// A decision or completion handler that must run exactly once: the web
// views hand these to listeners. Later calls are ignored; when every copy
// is dropped without a call, the handler runs with the fallback arguments
// on a later main-queue turn (so a forgetful listener never leaves a page
// waiting).
#include "platform/dispatch/MainQueue.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace platform {

template <class... Args>
std::function<void(Args...)> onceHandler(std::function<void(Args...)> handler,
                                         std::type_identity_t<Args>... fallback) {
  struct Once {
    std::function<void(Args...)> handler;
    std::tuple<Args...> fallback;
    bool called = false;
    ~Once() {
      if (called || !handler) return;
      mainQueue()->async([handler = std::move(handler), fallback = std::move(fallback)]() mutable {
        std::apply(handler, std::move(fallback));
      });
    }
  };
  auto once = std::make_shared<Once>();
  once->handler = std::move(handler);
  once->fallback = std::tuple<Args...>(std::move(fallback)...);
  return [once](Args... args) {
    if (once->called) return;
    once->called = true;
    // Moved out first: the handler may drop the last copy of this wrapper.
    auto handler = std::move(once->handler);
    if (handler) handler(std::forward<Args>(args)...);
  };
}

}  // namespace platform

#endif  // PLATFORM_UI_ONCEHANDLER_H_
