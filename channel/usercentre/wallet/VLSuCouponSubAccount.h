#ifndef CHANNEL_USERCENTRE_WALLET_VLSUCOUPONSUBACCOUNT_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUCOUPONSUBACCOUNT_H_
// The sub-accounts the coupon picker offers, as its reply gives them.
#include <string>

#include <vector>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

// One sub-account of the picker; "id" (sent back as "xiaohao_id") kept as it
// came. `status` is "未领" until it has claimed the coupon.
struct VLSuCouponSubAccount {
  platform::JsonBox id;
  std::string nickname, status;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuCouponSubAccount, id),
                                  PLATFORM_FIELD(VLSuCouponSubAccount, nickname),
                                  PLATFORM_FIELD(VLSuCouponSubAccount, status));
  }
};

// The picker's reply: the sub-accounts under "c" (elements that are no
// object are left out).
struct VLSuCouponSubAccounts {
  std::vector<VLSuCouponSubAccount> c;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuCouponSubAccounts, c));
  }
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUCOUPONSUBACCOUNT_H_
