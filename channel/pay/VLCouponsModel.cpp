/*
 * Turns one coupon object of the reply into a model of plain texts, so a field that is missing or
 * null becomes an empty text and not an error.
 */
#include "channel/pay/VLCouponsModel.h"

#include <nlohmann/json.hpp>

#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

// The const operator[] of nlohmann's json needs an existing key, so the object and key checks must
// come first.
std::string couponText(const platform::Json& dic, const char* key) {
  if (!dic.is_object() || !dic.contains(key) || dic[key].is_null()) return {};
  return platform::textOf(dic[key]);
}

}  // namespace

std::shared_ptr<VLCouponsModel> VLCouponsModel::initWithDictionary(const platform::Json& dic) {
  auto model = std::make_shared<VLCouponsModel>();
  model->gamename = couponText(dic, "gamename");
  model->cid = couponText(dic, "cid");
  model->coupon_name = couponText(dic, "coupon_name");
  model->pay_money = couponText(dic, "pay_money");
  model->coupon_money = couponText(dic, "coupon_money");
  model->av_time = couponText(dic, "av_time");
  model->av = couponText(dic, "av");
  model->gid = couponText(dic, "gid");
  return model;
}

// A gid of "12" makes the cell show "专用券", "0" makes it show "通用券".
bool VLCouponsModel::isGameBound() const {
  return platform::integerValue(gid) != 0;
}

}  // namespace channel
