/*
 * Chooses, at the moment of the hold, between the host's installed function and a plain sleep.
 */
#include "app/LaunchHold.h"

#include <utility>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ContextSlot.h"

namespace app {
namespace {

// Declared without a body: it serves only as a type that tells this slot apart.
struct InstalledLaunchHoldTag;
using InstalledLaunchHold = platform::ContextSlot<LaunchHold, InstalledLaunchHoldTag>;

}  // namespace

void setLaunchHold(LaunchHold hold) {
  InstalledLaunchHold::set(std::move(hold));
}

void holdMainThreadForLaunch(double seconds) {
  // A local copy, so a hold that calls setLaunchHold() while running does not destroy itself.
  if (const LaunchHold hold = InstalledLaunchHold::get()) {
    hold(seconds);
    return;
  }
  platform::sleepOnMainThread(seconds);
}

}  // namespace app
