#ifndef CHANNEL_MODELS_PAYRESPONSES_H_
#define CHANNEL_MODELS_PAYRESPONSES_H_
// Replies of the pay requests, and the pay records no request builds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/models/VLBaseResponse.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

// "TtbpayBillion/ttbnew".
class PtbPay : public VLBaseResponse {
 public:
  platform::JsonBox orderID;  // "b"
  static constexpr auto fields() {
    return platform::recordFields(platform::field("z", &PtbPay::code),
                                  platform::field("c", &PtbPay::mesage),
                                  platform::field("b", &PtbPay::orderID));
  }
  static std::shared_ptr<PtbPay> responseWithDic(const platform::Json& dic);
};

// "TtbpayBillion/djqpay", "TtbpayBillion/starcoinpay".
class DiscountPayWay : public VLBaseResponse {
 public:
  platform::JsonBox orderID;  // "b"
  static constexpr auto fields() {
    return platform::recordFields(platform::field("z", &DiscountPayWay::code),
                                  platform::field("c", &DiscountPayWay::mesage),
                                  platform::field("b", &DiscountPayWay::orderID));
  }
  static std::shared_ptr<DiscountPayWay> responseWithDic(const platform::Json& dic);
};

// "Alipay/alipay", "AlipayappBillion/apppay": the order text for the Alipay
// app. code and mesage are not filled.
class AlipayInfo : public VLBaseResponse {
 public:
  platform::JsonBox signStr;  // "c"
  static constexpr auto fields() {
    return platform::recordFields(platform::field("c", &AlipayInfo::signStr));
  }
  static std::shared_ptr<AlipayInfo> responseWithDic(const platform::Json& dic);
};

// The WeChat requests make an empty one and set url (and messge) themselves.
class NotifyServer : public VLBaseResponse {
 public:
  platform::JsonBox messge;
  platform::JsonBox url;
  static constexpr auto fields() {
    return platform::recordFields(platform::field("b", &NotifyServer::messge),
                                  platform::field("z", &NotifyServer::code),
                                  platform::field("c", &NotifyServer::url));
  }
  static std::shared_ptr<NotifyServer> responseWithDic(const platform::Json& dic);
};

// "Ttbpay/getTTB".
class GetMyPtbResult : public VLBaseResponse {
 public:
  platform::JsonBox ptb;  // "b"
  static constexpr auto fields() {
    return platform::recordFields(platform::field("z", &GetMyPtbResult::code),
                                  platform::field("b", &GetMyPtbResult::ptb),
                                  platform::field("c", &GetMyPtbResult::mesage));
  }
  static std::shared_ptr<GetMyPtbResult> responseWithDic(const platform::Json& dic);
};

// "Ttbpay/getDJQ".
class GetMyDiscountResult : public VLBaseResponse {
 public:
  platform::JsonBox discountNum;  // "b"
  static constexpr auto fields() {
    return platform::recordFields(platform::field("z", &GetMyDiscountResult::code),
                                  platform::field("b", &GetMyDiscountResult::discountNum),
                                  platform::field("c", &GetMyDiscountResult::mesage));
  }
  static std::shared_ptr<GetMyDiscountResult> responseWithDic(const platform::Json& dic);
};

// "pay/payRecords": the outer record holds one record per element of a
// "data" list (nothing when "data" is no list); its own fields stay null.
class OrderRecords : public VLBaseResponse {
 public:
  platform::JsonBox orderID;         // "z"
  platform::JsonBox amount;          // "b"
  platform::JsonBox Paytype;         // "paytype"
  platform::JsonBox creatSinceTime;  // "create_time"
  platform::JsonBox creatTime;       // "d"
  std::optional<std::vector<std::shared_ptr<OrderRecords>>> dataArray;

  static std::shared_ptr<OrderRecords> responseWithDic(const platform::Json& dic);
};

// No request builds it: code "code", mesage "msg", one PayWay per element
// of "data" (code its "z", mesage its "b"); nothing when "data" is no list.
class PayWay : public VLBaseResponse {
 public:
  std::optional<std::vector<std::shared_ptr<PayWay>>> data;
  static std::shared_ptr<PayWay> responseWithDic(const platform::Json& dic);
};

// No request builds it.
class QuickPay : public VLBaseResponse {
 public:
  platform::JsonBox url;      // "b"
  platform::JsonBox orderID;  // "d"
  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("z", &QuickPay::code), platform::field("b", &QuickPay::url),
        platform::field("c", &QuickPay::mesage), platform::field("d", &QuickPay::orderID));
  }
  static std::shared_ptr<QuickPay> responseWithDic(const platform::Json& dic);
};

// No request builds it: the keys of the same names in "data"; timestamp
// taken as its text.
class WeiXinInfo : public VLBaseResponse {
 public:
  platform::JsonBox appid;
  platform::JsonBox noncestr;
  platform::JsonBox package;
  platform::JsonBox partnerid;
  platform::JsonBox prepayid;
  platform::JsonBox sign;
  std::string timestamp;
  static std::shared_ptr<WeiXinInfo> responseWithDic(const platform::Json& dic);
};

}  // namespace channel

#endif  // CHANNEL_MODELS_PAYRESPONSES_H_
