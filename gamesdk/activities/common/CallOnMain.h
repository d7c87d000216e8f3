#ifndef GAMESDK_ACTIVITIES_COMMON_CALLONMAIN_H_
#define GAMESDK_ACTIVITIES_COMMON_CALLONMAIN_H_
// Hands a reply that arrives on another queue (the session queue) to the main
// queue: `onMain` runs there with the arguments moved in. Bind `onMain` with
// platform::bindWeak so it does nothing once its cell or view is gone; map
// the reply into what the view shows before the call, off the main queue.
//
//   [onWon = platform::bindWeak(this, [](Cell& self, Gifts gifts) { self.show(gifts); })](
//       const std::vector<Items>& prizes) { callOnMain(onWon, toGifts(prizes)); }
#include "platform/dispatch/MainQueue.h"

#include <utility>

namespace gamesdk::activities {

template <class Fn, class... Args>
void callOnMain(Fn onMain, Args... args) {
  platform::mainQueue()->async([onMain = std::move(onMain), ... args = std::move(args)]() mutable {
    onMain(std::move(args)...);
  });
}

}  // namespace gamesdk::activities

#endif  // GAMESDK_ACTIVITIES_COMMON_CALLONMAIN_H_
