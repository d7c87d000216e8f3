#ifndef GAMESDK_CORE_COREINITREGISTRATION_H_
#define GAMESDK_CORE_COREINITREGISTRATION_H_
// The launch registration with the SDK server ("/init"): posted once, and
// after each transport failure posted again after a pause that starts at 1
// second and doubles up to 30 seconds, without limit, so a device without a
// network keeps trying without spinning. A reply with code "200" ends it
// with `registered`; a reply with another code ends it silently.
//
// Main queue only; the pauses run on the dispatch clock. Dropping the
// object cancels a pending retry, and a reply that arrives after that does
// nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Timer.h"
#include "platform/values/Json.h"

namespace gamesdk {

class CoreInitRegistration : public std::enable_shared_from_this<CoreInitRegistration> {
 public:
  using Registered = std::function<void(const platform::Json& reply)>;

  // Posts the first request at once.
  static std::shared_ptr<CoreInitRegistration> start(std::string platformId, Registered registered);

  // The pause after the `failures`-th failure in a row (1 s, 2 s, 4 s, ... 30 s).
  static platform::Duration retryDelay(int failures);

  // Requests posted so far, and failures among them.
  int attempts() const { return attempts_; }
  int failures() const { return failures_; }
  bool isWaitingToRetry() const { return retry_.isRunning(); }

  CoreInitRegistration(std::string platformId, Registered registered);

 private:
  void attempt();
  void didFail();

  std::string platformId_;
  Registered registered_;
  int attempts_ = 0;
  int failures_ = 0;
  platform::OneShotTimer retry_;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_COREINITREGISTRATION_H_
