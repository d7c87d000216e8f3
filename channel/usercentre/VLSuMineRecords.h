#ifndef CHANNEL_USERCENTRE_VLSUMINERECORDS_H_
#define CHANNEL_USERCENTRE_VLSUMINERECORDS_H_
// The Mine page's reply ("c" of "Sdkhomexiao/index") read where it arrives:
// the account ("uinfo") and the coupon summary ("coupon"). The truth values
// and the unread count are kept as they came.
#include <string>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

struct VLSuMineAccount {
  std::string avatar, vippic, paypic, nicename, user_login, money, djq, starcoin, mobile;
  platform::JsonBox ismobile, id_card, weidu;
  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLSuMineAccount, avatar), PLATFORM_FIELD(VLSuMineAccount, vippic),
        PLATFORM_FIELD(VLSuMineAccount, paypic), PLATFORM_FIELD(VLSuMineAccount, nicename),
        PLATFORM_FIELD(VLSuMineAccount, user_login), PLATFORM_FIELD(VLSuMineAccount, money),
        PLATFORM_FIELD(VLSuMineAccount, djq), PLATFORM_FIELD(VLSuMineAccount, starcoin),
        PLATFORM_FIELD(VLSuMineAccount, mobile), PLATFORM_FIELD(VLSuMineAccount, ismobile),
        PLATFORM_FIELD(VLSuMineAccount, id_card), PLATFORM_FIELD(VLSuMineAccount, weidu));
  }
};

struct VLSuMineCoupons {
  std::string money, count;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuMineCoupons, money),
                                  PLATFORM_FIELD(VLSuMineCoupons, count));
  }
};

struct VLSuMineInfo {
  VLSuMineAccount uinfo;
  VLSuMineCoupons coupon;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuMineInfo, uinfo),
                                  PLATFORM_FIELD(VLSuMineInfo, coupon));
  }
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_VLSUMINERECORDS_H_
