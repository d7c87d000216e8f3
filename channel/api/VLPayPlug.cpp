/*
 * Sends a stored order to the Alipay client and turns the result that comes back into one call of
 * the stored callback. The order and the pay way must be set before doPay, which reads both at
 * once. pending_ links the two halves: doPay raises it, setAlipayResultDic lowers it.
 */
#include "channel/api/VLPayPlug.h"

#include <nlohmann/json.hpp>

#include "channel/alipay/AlipaySDK.h"
#include "channel/models/PayResponses.h"
#include "channel/session/ShareVale.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"
#include "platform/log/LogFields.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

VLPayPlug& VLPayPlug::sharedInstance() {
  return platform::ApplicationContext::current().service<VLPayPlug>(
      [] { return std::shared_ptr<VLPayPlug>(new VLPayPlug()); });
}

void VLPayPlug::doPay(Block block) {
  block_ = std::move(block);
  if (payWay_ != 0) return;
  pending_ = true;
  const std::string order = alipayInfo_ && alipayInfo_->signStr->is_string()
                                ? alipayInfo_->signStr->get<std::string>()
                                : std::string();
  const std::string scheme =
      "VorlinAliPayScheme" + ShareVale::sharedInstance().gameID().value_or("(null)");
  alipay::AlipaySDK::defaultService().payOrder(order, scheme, [](const platform::Json& result) {
    platform::log::info("回调 = {}", platform::log::fields(platform::textOf(result)));
  });
}

void VLPayPlug::setAlipayResultDic(const platform::Json& result) {
  if (!pending_) {
    platform::log::warn("wallet: a payment result with no payment waiting dropped");
    return;
  }
  // Lowered before the callback runs, so that a doPay made from inside it can raise the flag for
  // its own payment.
  pending_ = false;
  alipayResultDic_ = result;
  // A result without a status reads "(null)" and ends as "充值失败".
  const std::string status = result.is_object() && result.contains("resultStatus")
                                 ? platform::textOf(result["resultStatus"])
                                 : std::string("(null)");
  if (!block_) return;
  // A copy is called, since a doPay inside the callback assigns block_ while it would still be
  // running.
  auto block = block_;
  if (status == "9000") {
    block(payWay_, "充值成功", std::nullopt);
    return;
  }
  PayError error;
  error.code = static_cast<long>(platform::integerValue(status));
  (*error.userInfo)["ErrorInfo"] =
      result.is_object() && result.contains("memo") ? result["memo"] : platform::Json();
  if (status == "6001") {
    error.domain = "支付失败,用户取消支付";
    block(payWay_, "取消充值", error);
  } else {
    error.domain = "支付失败";
    block(payWay_, "充值失败", error);
  }
}

}  // namespace channel
