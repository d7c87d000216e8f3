/*
 * Posts a registration request and posts it again after each failure. start() makes the object and
 * the first attempt; a failure goes to didFail(), whose timer calls attempt() again, while a
 * successful reply ends the chain by scheduling nothing. The caller must keep the returned
 * pointer, since neither the callbacks nor the timer keep the object alive.
 */
#include "gamesdk/core/CoreInitRegistration.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "gamesdk/core/SZRJHTool.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"

namespace gamesdk {
namespace {

constexpr platform::Duration kFirstRetryDelay = std::chrono::seconds(1);
constexpr platform::Duration kLongestRetryDelay = std::chrono::seconds(30);

}  // namespace

CoreInitRegistration::CoreInitRegistration(std::string platformId, Registered registered)
    : platformId_(std::move(platformId)), registered_(std::move(registered)) {}

std::shared_ptr<CoreInitRegistration> CoreInitRegistration::start(std::string platformId,
                                                                  Registered registered) {
  auto registration =
      std::make_shared<CoreInitRegistration>(std::move(platformId), std::move(registered));
  // Not done in the constructor, because the weak binding needs a shared owner already in place.
  registration->attempt();
  return registration;
}

platform::Duration CoreInitRegistration::retryDelay(int failures) {
  platform::Duration delay = kFirstRetryDelay;
  // Doubles once for each failure after the first: 1 failure gives 1 s, 4 give 8 s, and 6 reach 32
  // s, cut to 30 s below. Stopping at the limit also keeps a large count from overflowing the
  // delay.
  for (int i = 1; i < failures && delay < kLongestRetryDelay; ++i) delay *= 2;
  return std::min(delay, kLongestRetryDelay);
}

void CoreInitRegistration::attempt() {
  ++attempts_;
  SZRJHTool::zrSetNoticeViewWithPlatform_ID(
      platformId_,
      platform::bindWeak(this,
                         [](CoreInitRegistration& self, const platform::Json& reply) {
                           self.failures_ = 0;
                           // The local copy keeps the function alive while it runs, even if it
                           // destroys the member it came from.
                           auto registered = self.registered_;  // may drop this object
                           if (registered) registered(reply);
                         }),
      platform::bindWeak(this, [](CoreInitRegistration& self, const std::optional<std::string>&) {
        self.didFail();
      }));
}

void CoreInitRegistration::didFail() {
  // Counted before the delay is chosen, so the first failure waits retryDelay(1), 1 second.
  ++failures_;
  const platform::Duration delay = retryDelay(failures_);
  platform::log::info("core: /init unreachable ({} in a row), trying again in {} ms", failures_,
                      std::chrono::duration_cast<std::chrono::milliseconds>(delay).count());
  retry_.start(platform::mainQueue(), delay, [this] { attempt(); });
}

}  // namespace gamesdk
