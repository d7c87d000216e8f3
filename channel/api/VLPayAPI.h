#ifndef CHANNEL_API_VLPAYAPI_H_
#define CHANNEL_API_VLPAYAPI_H_
// The channel's payment requests on the encoded transport: the five order
// payments of the pay centre (Alipay app, WeChat H5, platform coins,
// vouchers, star coins), the two platform-coin purchases of the user
// centre, the service data of the launch, and the requests no road reaches.
// Each builds its dictionary from its arguments and the session at the
// moment of the call (an absent value leaves its key out), reads its own
// status key and answers through exactly one callback on the main queue,
// except where noted.
//
// Order payments turn status 11 (nothing to pay) into the failure text
// "11"; balance payments hand on the server's message and status instead.
// No log line holds a parameter.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/order/ChannelOrder.h"
#include "platform/values/Json.h"

namespace channel {

class AlipayInfo;
class NotifyServer;
class PtbPay;
class DiscountPayWay;
class GetMyPtbResult;
class GetMyDiscountResult;
class OrderRecords;

class VLPayAPI {
 public:
  VLPayAPI() = delete;

  using Text = std::optional<std::string>;
  using Failure = std::function<void(const platform::Json& message)>;
  // (message, code).
  using BalanceFailure =
      std::function<void(const platform::Json& message, const platform::Json& code)>;

  // What one payment adds to the order: the chosen way's amounts, the
  // coupon, the subsidy flag, the discount and a fresh order number.
  struct Payment {
    Text money;        // "p": the order amount (in coins for the platform-coin way)
    Text realMoney;    // "b": the amount to pay
    Text cid;          // the chosen coupon; absent when none
    Text sb;           // the subsidy flag, "1" chosen, "0" not
    Text discount;     // "xx"
    Text orderNumber;  // "x" of the order layout; the balance layout has none
  };

  // The order payments: the order and the payment under the order layout's
  // keys. `url`: "AlipayappBillion/apppay" or "AlipayappotherBillion/apppay".
  // The device identifier sent is ShareVale::idfaStr.
  static void doAlipayAppPayWithMoney(const ChannelOrder& order, const Payment& payment,
                                      const std::string& url,
                                      std::function<void(std::shared_ptr<AlipayInfo>)> success,
                                      Failure failed);
  // `url`: "Wxh5Billion/h5pay" or "Wxh5otherBillion/h5pay". Success gets a
  // record whose url is the reply's "data"; an undecodable reply fails with
  // "服务器错误". The live advertising identifier is sent.
  static void doWxPayWithMoney(const ChannelOrder& order, const Payment& payment,
                               const std::string& url,
                               std::function<void(std::shared_ptr<NotifyServer>)> success,
                               Failure failed);
  // The balance payments: the order and the payment under the balance
  // layout's keys; the payment's order number is not sent.
  // "TtbpayBillion/ttbnew".
  static void doPtbPayWithMoney(const ChannelOrder& order, const Payment& payment,
                                std::function<void(std::shared_ptr<PtbPay>)> success,
                                BalanceFailure failed);
  // "TtbpayBillion/djqpay".
  static void doDjqPayWithMoney(const ChannelOrder& order, const Payment& payment,
                                std::function<void(std::shared_ptr<DiscountPayWay>)> success,
                                BalanceFailure failed);
  // "TtbpayBillion/starcoinpay".
  static void doStarsPayWithMoney(const ChannelOrder& order, const Payment& payment,
                                  std::function<void(std::shared_ptr<DiscountPayWay>)> success,
                                  BalanceFailure failed);

  // "Alipay/alipay".
  static void doBuyPtbByAlipayWithMoney(const Text& money,
                                        std::function<void(std::shared_ptr<AlipayInfo>)> success,
                                        Failure failed);
  // "Wxh5ptb/wxpay": url the reply's "c", messge its "b".
  static void doBuyPtbByWxWithMoney(const Text& money,
                                    std::function<void(std::shared_ptr<NotifyServer>)> success,
                                    Failure failed);

  // "Service/getkefu": success gets the reply's "data" when "code" is 1;
  // another code calls neither callback.
  static void doGetSdkInfo(std::function<void(const platform::Json& data)> success, Failure failed);

  // No road reaches these.
  // "Ttbpay/getTTB": success only for "z" the text "1"; a transport failure
  // gives "无法连接服务器".
  static void GetMyPtbMoneyWithsuccess(std::function<void(std::shared_ptr<GetMyPtbResult>)> success,
                                       Failure failed);
  // "Ttbpay/getDJQ", likewise.
  static void GetMyDiscountMoneyWithsuccess(
      std::function<void(std::shared_ptr<GetMyDiscountResult>)> success, Failure failed);
  // "pay/payRecords": "code" 1 gives the records, else "msg".
  static void payRecordsWithStatus(const Text& status, const Text& page,
                                   std::function<void(std::shared_ptr<OrderRecords>)> success,
                                   Failure failed);
  // No address of the table serves it, so nothing is sent: it fails with
  // "服务器错误" on a later turn of the main queue.
  static void getGameDetailInfosuccess(std::function<void(const platform::Json& data)> success,
                                       Failure failed);
  // "PayBillion/getPayWayios": success gets the "d" of the first way of the
  // reply's "data" list whose "z" is 2; without one, failed gets "msg".
  static void GetPayWayssuccess(std::function<void(const platform::Json& way)> success,
                                Failure failed);
  // "H5pay/pay": the order layout without "sb" (the payment's flag is not
  // sent), "z" the pay type.
  static void doH5PayWithMoney(const ChannelOrder& order, const Payment& payment,
                               const Text& payType,
                               std::function<void(std::shared_ptr<NotifyServer>)> success,
                               Failure failed);
  // Do nothing.
  static void getGiffCodeForInfoid(const Text& infoId, std::function<void()> success,
                                   Failure failed);
  static void GetGamePresentHtmlsuccess(std::function<void()> success, Failure failed);
};

}  // namespace channel

#endif  // CHANNEL_API_VLPAYAPI_H_
