#ifndef CHANNEL_PAY_VLCOUPONSMODEL_H_
#define CHANNEL_PAY_VLCOUPONSMODEL_H_
// One coupon of the coupon reply; every value kept as a text (numbers as
// the texts of those numbers).
#include <memory>
#include <string>

#include "platform/values/Json.h"

namespace channel {

class VLCouponsModel {
 public:
  std::string gamename;
  std::string cid;
  std::string coupon_name;
  std::string pay_money;
  std::string coupon_money;
  std::string av_time;
  std::string av;
  std::string gid;

  static std::shared_ptr<VLCouponsModel> initWithDictionary(const platform::Json& dic);
  // "av" is "1".
  bool isUsable() const { return av == "1"; }
  // "gid" as a number is not 0.
  bool isGameBound() const;
};

}  // namespace channel

#endif  // CHANNEL_PAY_VLCOUPONSMODEL_H_
