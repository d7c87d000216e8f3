#ifndef CHANNEL_USERCENTRE_WALLET_VLSUCOUPONCLAIM_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUCOUPONCLAIM_H_
// A coupon claim (one coupon, or all, for the player or a sub-account): the
// reply reaches `done`, or null on a transport failure, for its toast.
#include <functional>
#include <string>

#include "platform/values/Json.h"

namespace channel {

using CouponClaimDone = std::function<void(const platform::Json* reply)>;
void postCouponClaim(const std::string& path, const platform::Json& body, CouponClaimDone done);

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUCOUPONCLAIM_H_
