#pragma once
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

  // `url`: "AlipayappBillion/apppay" or "AlipayappotherBillion/apppay".
  // The device identifier sent is ShareVale::idfaStr.
  static void doAlipayAppPayWithMoney(const Text& money, const Text& realMoney, const Text& cid,
                                      const Text& sb, const Text& orderNumber, const Text& discount,
                                      const Text& roleId, const Text& serverId,
                                      const Text& productName, const Text& productDesc,
                                      const Text& cpExtend, const std::string& url,
                                      std::function<void(std::shared_ptr<AlipayInfo>)> success,
                                      Failure failed);
  // `url`: "Wxh5Billion/h5pay" or "Wxh5otherBillion/h5pay". Success gets a
  // record whose url is the reply's "data"; an undecodable reply fails with
  // "服务器错误". The live advertising identifier is sent.
  static void doWxPayWithMoney(const Text& money, const Text& realMoney, const Text& cid,
                               const Text& sb, const Text& orderNumber, const Text& discount,
                               const Text& roleId, const Text& serverId, const Text& productName,
                               const Text& productDesc, const Text& cpExtend,
                               const std::string& url,
                               std::function<void(std::shared_ptr<NotifyServer>)> success,
                               Failure failed);
  // "TtbpayBillion/ttbnew". `orderNumber` is taken and not sent.
  static void doPtbPayWithMoney(const Text& money, const Text& realMoney, const Text& cid,
                                const Text& sb, const Text& orderNumber, const Text& discount,
                                const Text& roleId, const Text& serverId, const Text& productName,
                                const Text& productDesc, const Text& cpExtend,
                                std::function<void(std::shared_ptr<PtbPay>)> success,
                                BalanceFailure failed);
  // "TtbpayBillion/djqpay".
  static void doDjqPayWithMoney(const Text& money, const Text& realMoney, const Text& cid,
                                const Text& sb, const Text& discount, const Text& roleId,
                                const Text& serverId, const Text& productName,
                                const Text& productDesc, const Text& cpExtend,
                                std::function<void(std::shared_ptr<DiscountPayWay>)> success,
                                BalanceFailure failed);
  // "TtbpayBillion/starcoinpay".
  static void doStarsPayWithMoney(const Text& money, const Text& realMoney, const Text& cid,
                                  const Text& sb, const Text& discount, const Text& roleId,
                                  const Text& serverId, const Text& productName,
                                  const Text& productDesc, const Text& cpExtend,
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
  // "H5pay/pay": the order layout without "sb", "z" the pay type.
  static void doH5PayWithMoney(const Text& money, const Text& realMoney, const Text& cid,
                               const Text& orderNumber, const Text& discount, const Text& payType,
                               const Text& roleId, const Text& serverId, const Text& productName,
                               const Text& productDesc, const Text& cpExtend,
                               std::function<void(std::shared_ptr<NotifyServer>)> success,
                               Failure failed);
  // Do nothing.
  static void getGiffCodeForInfoid(const Text& infoId, std::function<void()> success,
                                   Failure failed);
  static void GetGamePresentHtmlsuccess(std::function<void()> success, Failure failed);
};

}  // namespace channel
