/*
 * Turns a payment, a coin purchase or an account query into a parameter dictionary, posts it and
 * sorts the reply into success or failure. A layout helper first reads the arguments and the
 * session, so the values sent are those held at the time of the call. The sender then takes the
 * dictionary with two closures, one that reads the reply's status key and one for a failed
 * transport. Order payments share orderLayout and orderRefusal, balance payments run through
 * postBalancePay, and coin purchases use coinPurchase. The closures own copies of the caller's
 * callbacks, and nothing here keeps state between calls.
 */
#include "channel/api/VLPayAPI.h"

#include <nlohmann/json.hpp>

#include "channel/api/FailureTexts.h"
#include "channel/api/ReplyReading.h"
#include "channel/api/RequestContext.h"
#include "channel/api/RequestParameters.h"
#include "channel/models/PayResponses.h"
#include "channel/session/ShareVale.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/log/Log.h"
#include "platform/values/JsonAccess.h"

namespace channel {
namespace {

using platform::Json;
using Text = VLPayAPI::Text;

using requests::failWith;
using requests::liveAdvertisingId;
using requests::session;

// Takes both closures by value and moves them on, so the request owns them after the caller's
// frame is gone. The path goes to PostCouponURL as it stands. The coin and voucher balance queries
// call POST with an address from requestURL instead, so the two ways of sending are not
// interchangeable.
void post(std::string_view path, const RequestParameters& parameters,
          NetWorkManager::Success success, NetWorkManager::Failure failure) {
  NetWorkManager::sharedInstance().PostCouponURL(std::string(path), parameters.json(),
                                                 std::move(success), std::move(failure));
}

// The two-argument counterpart of failWith. The transport error is dropped, and the caller gets a
// fixed text and a fixed code in the places where a refusal puts the server's message and status.
NetWorkManager::Failure balanceFailure(VLPayAPI::BalanceFailure failed) {
  return [failed = std::move(failed)](const platform::HttpError&) {
    if (failed) failed(Json(texts::kServerError), Json(texts::kRequestFailedCode));
  };
}

// Whether the order layout carries the subsidy flag (the H5 pay request
// leaves it out).
enum class SubsidyFlag { Sent, Left };

// The order layout (Alipay app, WeChat H5, H5 pay).
RequestParameters orderLayout(const Text& kind, const ChannelOrder& order,
                              const VLPayAPI::Payment& payment, const Text& deviceId,
                              SubsidyFlag subsidy = SubsidyFlag::Sent) {
  // The keys have to be read per layout, since the same letter carries different values in the
  // two. Here "c" is the user name, "x" the order number and "l" the product name; in
  // balanceLayout they are idfaStr, the role id and the product description. A line copied from
  // one layout to the other would send a wrong value under a valid key.
  auto& s = session();
  RequestParameters p;
  // The caller picks `kind` and `deviceId`: Alipay passes "zfb" with the session's idfaStr, WeChat
  // "wx" with the live identifier, H5 its own pay type. With SubsidyFlag::Left the flag becomes
  // nullopt, so "sb" stays out even when payment.sb is "1".
  p.set("z", kind)
      .set("sb", subsidy == SubsidyFlag::Sent ? payment.sb : std::nullopt)
      .set("p", payment.money)
      .set("b", payment.realMoney)
      .set("xx", payment.discount)
      .set("cid", payment.cid)
      .set("c", s.userName())
      .set("d", order.roleId)
      .set("e", order.serverId)
      .set("f", s.gameID())
      .set("x", payment.orderNumber)
      .set("y", order.productDesc)
      .set("l", order.productName)
      .set("n", order.cpExtend)
      .set("j", s.appID())
      .set("k", s.chanelid())
      .set("tr", s.subUserName())
      .set("h", deviceId)
      .set("os", "ios");
  return p;
}

// The balance layout (platform coins, vouchers, star coins): no order number.
RequestParameters balanceLayout(const char* kind, const ChannelOrder& order,
                                const VLPayAPI::Payment& payment) {
  // Amounts keep the keys they have in orderLayout ("p" the order amount, "b" the amount to pay),
  // while most of the other letters move. payment.orderNumber is not read here, so setting it has
  // no effect on a balance payment.
  auto& s = session();
  RequestParameters p;
  p.set("z", kind)
      .set("p", payment.money)
      .set("b", payment.realMoney)
      .set("cid", payment.cid)
      .set("xx", payment.discount)
      .set("sb", payment.sb)
      .set("c", s.idfaStr())
      .set("d", s.appID())
      .set("e", s.chanelid())
      .set("f", s.userName())
      .set("x", order.roleId)
      .set("h", order.serverId)
      .set("j", s.gameID())
      .set("k", order.productName)
      .set("l", order.productDesc)
      .set("y", order.cpExtend)
      .set("tr", s.subUserName())
      .set("os", "ios");
  return p;
}

// An order payment's refusal: "11" for status 11, else the server's message.
Json orderRefusal(const Json& reply, std::string_view statusKey, std::string_view messageKey) {
  // The status is tested before the message is read, so a server text that comes with status 11 is
  // dropped. With statusKey "z" and messageKey "b", {"z": 11, "b": "m"} gives "11" and {"z": 0,
  // "b": "m"} gives "m".
  if (reply::status(reply, statusKey) == 11) return Json(texts::kNoMoneyNeeded);
  return reply::value(reply, messageKey);
}

// Builds the reply handler of the balance payments for any Record with a static responseWithDic.
// Status 11 gets no special treatment: {"z": 11, "c": "m"} calls failed with "m" and 11, and the
// caller tells refusals apart by that code.
template <typename Record>
NetWorkManager::Success balanceAnswer(std::function<void(std::shared_ptr<Record>)> success,
                                      VLPayAPI::BalanceFailure failed) {
  return [success = std::move(success), failed = std::move(failed)](const Json& reply) {
    // The success check is nested inside the status test on purpose. Joined with &&, a paid reply
    // with an empty success callback would fall through to failed.
    if (reply::status(reply, "z") == 1) {
      if (success) success(Record::responseWithDic(reply));
    } else if (failed) {
      failed(reply::value(reply, "c"), reply::value(reply, "z"));
    }
  };
}

// Posts a balance payment of `kind` to `path`.
template <typename Record>
void postBalancePay(std::string_view path, const char* kind, const ChannelOrder& order,
                    const VLPayAPI::Payment& payment,
                    std::function<void(std::shared_ptr<Record>)> success,
                    VLPayAPI::BalanceFailure failed) {
  // `failed` is copied into both closures, not moved. The order in which function arguments are
  // evaluated is unspecified, so moving it into one could leave the other with an empty callback.
  // `success` goes to one closure and can be moved.
  post(path, balanceLayout(kind, order, payment), balanceAnswer<Record>(std::move(success), failed),
       balanceFailure(failed));
}

// The purchase amount goes under "b" and there is no "p", because a coin purchase has no separate
// order amount, role or product. `kind` is "zfb" or "wx", matching the path the caller posts to.
RequestParameters coinPurchase(const char* kind, const Text& money) {
  auto& s = session();
  RequestParameters p;
  p.set("z", kind)
      .set("b", money)
      .set("c", s.userName())
      .set("h", liveAdvertisingId())
      .set("j", s.gameID())
      .set("k", s.chanelid())
      .set("os", "ios");
  return p;
}

// `reply[key]` equal to the text "1" (a number does not count).
bool isTextOne(const Json& reply, std::string_view key) {
  // The type is checked before get_ref, which throws when the value is not a string. {"z": "1"}
  // passes; {"z": 1} and a reply without the key do not.
  const Json* found = platform::jsonMember(reply, key);
  return found && found->is_string() && found->get_ref<const std::string&>() == "1";
}

}  // namespace

void VLPayAPI::doAlipayAppPayWithMoney(const ChannelOrder& order, const Payment& payment,
                                       const std::string& url,
                                       std::function<void(std::shared_ptr<AlipayInfo>)> success,
                                       Failure failed) {
  // Sends the session's stored idfaStr where the WeChat and H5 requests send liveAdvertisingId(),
  // so the device identifier can differ between ways of paying.
  const auto p = orderLayout("zfb", order, payment, session().idfaStr());
  post(
      url, p,
      [success, failed](const Json& reply) {
        if (reply::status(reply, "z") == 1) {
          if (success) success(AlipayInfo::responseWithDic(reply));
        } else if (failed) {
          failed(orderRefusal(reply, "z", "b"));
        }
      },
      failWith(failed, texts::kServerError));
}

void VLPayAPI::doWxPayWithMoney(const ChannelOrder& order, const Payment& payment,
                                const std::string& url,
                                std::function<void(std::shared_ptr<NotifyServer>)> success,
                                Failure failed) {
  const auto p = orderLayout("wx", order, payment, liveAdvertisingId());
  post(
      url, p,
      [success, failed](const Json& reply) {
        // The null test comes first because an undecodable reply has no "msg" to hand on; the
        // failure branch repeats the test to give the server error text instead. This reply uses
        // "code", "data" and "msg", not the single-letter keys of the Alipay one.
        if (!reply.is_null() && reply::status(reply, "code") == 1) {
          auto record = std::make_shared<NotifyServer>();
          record->url = reply::value(reply, "data");
          if (success) success(std::move(record));
        } else if (failed) {
          failed(reply.is_null() ? Json(texts::kServerError) : orderRefusal(reply, "code", "msg"));
        }
      },
      failWith(failed, texts::kServerError));
}

void VLPayAPI::doPtbPayWithMoney(const ChannelOrder& order, const Payment& payment,
                                 std::function<void(std::shared_ptr<PtbPay>)> success,
                                 BalanceFailure failed) {
  // Record is deduced from the type of `success`, here PtbPay, so changing the callback's type
  // also changes which record parses the reply.
  postBalancePay(paths::kTtbpayBillionTtbnew, "ptb", order, payment, std::move(success),
                 std::move(failed));
}

void VLPayAPI::doDjqPayWithMoney(const ChannelOrder& order, const Payment& payment,
                                 std::function<void(std::shared_ptr<DiscountPayWay>)> success,
                                 BalanceFailure failed) {
  // Differs from the star coin payment in path and kind alone; both parse the reply into
  // DiscountPayWay.
  postBalancePay(paths::kTtbpayBillionDjqpay, "djq", order, payment, std::move(success),
                 std::move(failed));
}

void VLPayAPI::doStarsPayWithMoney(const ChannelOrder& order, const Payment& payment,
                                   std::function<void(std::shared_ptr<DiscountPayWay>)> success,
                                   BalanceFailure failed) {
  postBalancePay(paths::kTtbpayBillionStarcoinpay, "xb", order, payment, std::move(success),
                 std::move(failed));
}

void VLPayAPI::doBuyPtbByAlipayWithMoney(const Text& money,
                                         std::function<void(std::shared_ptr<AlipayInfo>)> success,
                                         Failure failed) {
  post(
      paths::kAlipayAlipay, coinPurchase("zfb", money),
      [success, failed](const Json& reply) {
        if (reply::status(reply, "z") == 1) {
          if (success) success(AlipayInfo::responseWithDic(reply));
        } else if (failed) {
          // Purchases skip orderRefusal, so a status of 11 reaches the caller as the server's "b"
          // and not as the text "11".
          failed(reply::value(reply, "b"));
        }
      },
      failWith(failed, texts::kServerError));
}

void VLPayAPI::doBuyPtbByWxWithMoney(const Text& money,
                                     std::function<void(std::shared_ptr<NotifyServer>)> success,
                                     Failure failed) {
  post(
      paths::kWxh5ptbWxpay, coinPurchase("wx", money),
      [success, failed](const Json& reply) {
        if (reply::status(reply, "z") == 1) {
          auto record = std::make_shared<NotifyServer>();
          // "b" serves both outcomes: it is stored in the record beside the address on status 1,
          // and is the failure message on any other status.
          record->url = reply::value(reply, "c");
          record->messge = reply::value(reply, "b");
          if (success) success(std::move(record));
        } else if (failed) {
          failed(reply::value(reply, "b"));
        }
      },
      failWith(failed, texts::kServerError));
}

void VLPayAPI::doGetSdkInfo(std::function<void(const platform::Json& data)> success,
                            Failure failed) {
  auto& s = session();
  RequestParameters p;
  p.set("z", s.appID())
      .set("x", "ios")
      .set("v", std::string(addresses::kSdkVersion))
      .set("g", s.gameID())
      .set("f", s.chanelid());
  post(
      paths::kServiceGetkefu, p,
      [success](const Json& reply) {
        // `failed` is not captured here, so it can run on a transport failure but not on a
        // refusal. A caller that waits for an answer has to allow for silence.
        if (reply::status(reply, "code") == 1 && success) success(reply::value(reply, "data"));
      },
      failWith(failed, texts::kServerError));
}

void VLPayAPI::GetMyPtbMoneyWithsuccess(
    std::function<void(std::shared_ptr<GetMyPtbResult>)> success, Failure failed) {
  auto& s = session();
  RequestParameters p;
  p.set("z", s.appID()).set("b", s.userName());
  NetWorkManager::sharedInstance().POST(
      addresses::requestURL(paths::kTtbpayGetTTB), p.json(),
      [success, failed](const Json& reply) {
        // Compares with the text "1" where the payments use reply::status, so a numeric 1 takes
        // the failure branch and hands on "c".
        if (isTextOne(reply, "z")) {
          if (success) success(GetMyPtbResult::responseWithDic(reply));
        } else if (failed) {
          failed(reply::value(reply, "c"));
        }
      },
      failWith(failed, texts::kCannotConnect));
}

void VLPayAPI::GetMyDiscountMoneyWithsuccess(
    std::function<void(std::shared_ptr<GetMyDiscountResult>)> success, Failure failed) {
  auto& s = session();
  RequestParameters p;
  // Adds the game id to what the coin balance query sends.
  p.set("z", s.appID()).set("b", s.userName()).set("c", s.gameID());
  NetWorkManager::sharedInstance().POST(
      addresses::requestURL(paths::kTtbpayGetDJQ), p.json(),
      [success, failed](const Json& reply) {
        if (isTextOne(reply, "z")) {
          if (success) success(GetMyDiscountResult::responseWithDic(reply));
        } else if (failed) {
          failed(reply::value(reply, "c"));
        }
      },
      failWith(failed, texts::kCannotConnect));
}

void VLPayAPI::payRecordsWithStatus(const Text& status, const Text& page,
                                    std::function<void(std::shared_ptr<OrderRecords>)> success,
                                    Failure failed) {
  auto& s = session();
  RequestParameters p;
  // "z" is the user name and "b" the app id, the reverse of the two balance queries above.
  p.set("z", s.userName()).set("b", s.appID()).set("c", status).set("d", page);
  post(
      paths::kPayPayRecords, p,
      [success, failed](const Json& reply) {
        if (reply::status(reply, "code") == 1) {
          if (success) success(OrderRecords::responseWithDic(reply));
        } else if (failed) {
          failed(reply::value(reply, "msg"));
        }
      },
      failWith(failed, texts::kServerError));
}

void VLPayAPI::getGameDetailInfosuccess(std::function<void(const platform::Json& data)>,
                                        Failure failed) {
  platform::log::warn("channel: the game detail request has no address; nothing is sent");
  // The failure is queued, not called directly, so it cannot run before this function has
  // returned. The callback is moved into the closure because the parameter no longer exists by
  // then.
  platform::mainQueue()->async([failed = std::move(failed)] {
    if (failed) failed(Json(texts::kServerError));
  });
}

void VLPayAPI::GetPayWayssuccess(std::function<void(const platform::Json& way)> success,
                                 Failure failed) {
  auto& s = session();
  RequestParameters p;
  p.set("z", s.appID()).set("b", s.gameID()).set("h", liveAdvertisingId()).set("os", "ios");
  post(
      paths::kPayBillionGetPayWayios, p,
      [success, failed](const Json& reply) {
        const Json ways = reply::value(reply, "data");
        // The reply's own status is not read; the list decides. For ways with "z" 1, 2, 2, the "d"
        // of the second is handed on and the third is not looked at. A "data" that is missing, not
        // a list or empty ends at the failure below.
        if (ways.is_array()) {
          for (const auto& way : ways) {
            if (reply::status(way, "z") == 2) {
              if (success) success(reply::value(way, "d"));
              // Leaves the handler even when `success` is empty, which keeps a found way from also
              // reporting a failure.
              return;
            }
          }
        }
        if (failed) failed(reply::value(reply, "msg"));
      },
      failWith(failed, texts::kServerError));
}

void VLPayAPI::doH5PayWithMoney(const ChannelOrder& order, const Payment& payment,
                                const Text& payType,
                                std::function<void(std::shared_ptr<NotifyServer>)> success,
                                Failure failed) {
  // The pay type becomes "z" of the request, while "z" of the reply is the status tested below.
  const auto p = orderLayout(payType, order, payment, liveAdvertisingId(), SubsidyFlag::Left);
  post(
      paths::kH5payPay, p,
      [success, failed](const Json& reply) {
        if (reply::status(reply, "z") == 1) {
          auto record = std::make_shared<NotifyServer>();
          record->url = reply::value(reply, "c");
          record->messge = reply::value(reply, "b");
          if (success) success(std::move(record));
        } else if (failed) {
          // As an order payment this maps status 11 to "11", unlike the WeChat coin purchase,
          // which reads the same "c" and "b" on success.
          failed(orderRefusal(reply, "z", "b"));
        }
      },
      failWith(failed, texts::kServerError));
}

void VLPayAPI::getGiffCodeForInfoid(const Text&, std::function<void()>, Failure) {}

void VLPayAPI::GetGamePresentHtmlsuccess(std::function<void()>, Failure) {}

}  // namespace channel
