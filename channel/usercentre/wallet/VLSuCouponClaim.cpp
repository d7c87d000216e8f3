/*
 * Folds the two outcomes of a claim request into one callback.
 */
#include "channel/usercentre/wallet/VLSuCouponClaim.h"

#include "channel/wire/NetWorkManager.h"

namespace channel {

void postCouponClaim(const std::string& path, const platform::Json& body, CouponClaimDone done) {
  // The pointer refers to the callback's own argument, so `done` must not keep it after returning.
  NetWorkManager::sharedInstance().PostCouponURL(
      path, body, [done](const platform::Json& reply) { done(&reply); },
      [done](const platform::HttpError&) { done(nullptr); });
}

}  // namespace channel
