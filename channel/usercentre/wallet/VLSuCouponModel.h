#ifndef CHANNEL_USERCENTRE_WALLET_VLSUCOUPONMODEL_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUCOUPONMODEL_H_
// One coupon of the claim list and of the player's coupons.
#include <string>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

// One coupon; "cid" kept as it came.
struct VLSuCouponModel {
  platform::JsonBox cid;
  std::string coupon_money, pay_money, gamename, time, end_time, is_get;
  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLSuCouponModel, cid), PLATFORM_FIELD(VLSuCouponModel, coupon_money),
        PLATFORM_FIELD(VLSuCouponModel, pay_money), PLATFORM_FIELD(VLSuCouponModel, gamename),
        PLATFORM_FIELD(VLSuCouponModel, time), PLATFORM_FIELD(VLSuCouponModel, end_time),
        PLATFORM_FIELD(VLSuCouponModel, is_get));
  }
  static VLSuCouponModel fromJson(const platform::Json& object);
  bool isGot() const;
  // `cid` as the text sent back when claiming.
  std::string cidText() const;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUCOUPONMODEL_H_
