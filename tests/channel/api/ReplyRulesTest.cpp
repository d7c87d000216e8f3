// Which callback each request calls, with which values, and what it changes
// in the session, for a success, a refusal, an undecodable reply (an HTML
// page with status 500) and no reply at all (a dropped connection).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "channel/api/VLLoginAPI.h"
#include "channel/api/VLPayAPI.h"
#include "channel/models/LoginResponses.h"
#include "channel/models/PayResponses.h"
#include "channel/order/ChannelOrder.h"
#include "channel/session/ShareVale.h"
#include "devserver/lib/Scenario.h"
#include "tests/channel/api/ChannelApiTest.h"

namespace channel {
namespace {

using devserver::Reply;
using platform::Json;

// The order and the payment of the pay requests' rules.
ChannelOrder ruleOrder() {
  // These tests look at replies, so the order's values are short fillers that no rule checks.
  return {.roleId = "r",
          .serverId = "s",
          .money = "6",
          .productName = "n",
          .productDesc = "d",
          .cpExtend = "e"};
}

VLPayAPI::Payment rulePayment(VLPayAPI::Text orderNumber) {
  // The cid is always left out; orderNumber may be nullopt for payments made without one.
  return {.money = "6",
          .realMoney = "6",
          .cid = std::nullopt,
          .sb = "0",
          .discount = "0",
          .orderNumber = std::move(orderNumber)};
}

Reply html500() {
  return Reply::text("<html><body>500</body></html>", 500, "text/html");
}

// A reply for the case: JSON, or one of the two broken ones.
struct Answer {
  // Bracing a Json alone leaves kind at Dictionary, which is why a table row can open with plain
  // JSON. The Json is read for that kind only; the two broken answers carry a null one.
  Json json;
  enum Kind { Dictionary, Html500, Drop } kind = Dictionary;
};
const Answer kHtml500{Json(), Answer::Html500};
const Answer kDrop{Json(), Answer::Drop};

// In a table row the nested braces are, from the outside in, the RuleCase, its Answer, the JSON
// object and one key-value pair. Values compare with their JSON type, so 0 and "0" are different
// expectations.
struct RuleCase {
  Answer answer;
  std::string call;  // "" when no callback runs
  Json values;       // the recorded values
};

class ReplyRulesTest : public testing::ChannelApiTest {
 protected:
  // Each test starts logged in, but runRules does not restore the session between its cases: what
  // one success stores is still there for the next.
  void SetUp() override {
    ChannelApiTest::SetUp();
    setSession(true);
  }

  void answerWith(const std::string& path, const Answer& answer) {
    switch (answer.kind) {
      case Answer::Dictionary: replyWith(path, answer.json); break;
      case Answer::Html500: replyWith(path, html500()); break;
      case Answer::Drop: replyWith(path, Reply::drop()); break;
    }
  }

  // Sends the request once per case and checks the one call it made.
  void runRules(const char* name, const std::string& path, const std::function<void()>& send,
                const std::vector<RuleCase>& rules) {
    for (std::size_t i = 0; i < rules.size(); ++i) {
      const auto& rule = rules[i];
      answerWith(path, rule.answer);
      // Cleared before the send, so that the size check below counts this case's callbacks alone.
      clearCalls();
      send();
      // waitForCall(false) returns true when nothing came, so waited means "as expected" for both
      // sorts of case.
      const bool waited = waitForCall(!rule.call.empty());
      EXPECT_TRUE(waited) << name << " case " << i;
      // Gives a duplicate or late callback time to show up; without it the check for exactly one
      // call could pass too early.
      settle();
      if (rule.call.empty()) {
        EXPECT_TRUE(calls().empty()) << name << " case " << i;
        continue;
      }
      // ASSERT and not EXPECT, as calls()[0] below needs an element. It leaves runRules only: the
      // remaining rows of this table are skipped, while the test goes on to its next table.
      ASSERT_EQ(calls().size(), 1u) << name << " case " << i;
      EXPECT_EQ(calls()[0].name, rule.call) << name << " case " << i;
      EXPECT_EQ(calls()[0].values, rule.values) << name << " case " << i;
    }
  }

  // Records message and code as a two-element array in that order, so a row's {"密码错误", 0} checks
  // the text, the code and whether the code came as a number or as text.
  VLLoginAPI::LoginFailure loginFailed() {
    return [this](const Json& message, const Json& code) {
      record("failed", Json::array({message, code}));
    };
  }
  // For requests whose failure carries a message only. A null message is recorded as null and
  // matches a row's Json().
  VLLoginAPI::Failure failed() {
    return [this](const Json& message) { record("failed", message); };
  }
  VLPayAPI::BalanceFailure balanceFailed() {
    return [this](const Json& message, const Json& code) {
      record("failed", Json::array({message, code}));
    };
  }
};

// Expected when the connection drops: a message and the code "501" as text, not as a number. Token
// login has a different message and spells out its own pair.
const Json kServerLoginFailure = Json::array({"服务器错误", "501"});
// Message and code are both null, yet the callback still has to run.
const Json kNothing = Json::array({Json(), Json()});

TEST_F(ReplyRulesTest, AccountLogin) {
  runRules("account login", "login/dologin",
           [this] {
             VLLoginAPI::LonginWithUsername(
                 "u", "p",
                 [this](std::shared_ptr<LoginResult> result) {
                   // The box address is in place before success runs.
                   record("success", {*result->userName,
                                      ShareVale::sharedInstance().iosWapBoxUrl.value_or("-")});
                 },
                 loginFailed());
           },
           {
               {{{{"z", "1"}, {"b", "u"}, {"url", "http://box.example/"}}},
                "success",
                {"u", "http://box.example/"}},
               {{{{"z", 1}, {"b", "v"}}}, "success", {"v", "-"}},
               {{{{"z", 0}, {"x", "密码错误"}}}, "failed", {"密码错误", 0}},
               {{{{"z", "2"}}}, "failed", {Json(), "2"}},
               {kHtml500, "failed", kNothing},
               {kDrop, "failed", kServerLoginFailure},
           });
  // A refusal leaves the box address as the last success set it.
  EXPECT_EQ(ShareVale::sharedInstance().iosWapBoxUrl, std::nullopt);
}

TEST_F(ReplyRulesTest, PhoneCodeLoginStoresTheToken) {
  auto send = [this] {
    VLLoginAPI::doPhoneYzmLoginWithNumber(
        "138", "1",
        [this](std::shared_ptr<LoginResult>) {
          // Both values are read from the session, not from the result, so the row passes only if
          // the token and the box address were stored before the callback ran.
          record("success", {ShareVale::sharedInstance().loginToken().value_or("-"),
                             ShareVale::sharedInstance().iosWapBoxUrl.value_or("-")});
        },
        loginFailed());
  };
  runRules("phone-code login", "Login/telregister", send,
           {
               {{{{"z", 1}, {"tk", "tk_new"}, {"url", "u"}}}, "success", {"tk_new", "u"}},
               {{{{"z", 0}, {"x", "验证码错误"}, {"tk", "tk_other"}}}, "failed", {"验证码错误", 0}},
               {kDrop, "failed", kServerLoginFailure},
           });
  // The refused reply carried tk_other, so tk_new here shows that a refusal does not replace the
  // stored token.
  EXPECT_EQ(ShareVale::sharedInstance().loginToken(), "tk_new");
}

TEST_F(ReplyRulesTest, RegistrationRealNameAndSmsCode) {
  // A refused registration takes its text from "d", where account login uses "x". The HTML page
  // gives a null message, the dropped connection a fixed text.
  runRules("registration", "login/register",
           [this] {
             VLLoginAPI::registerNewWithUsername(
                 "u", "p",
                 [this](std::shared_ptr<RegisterResult> r) { record("success", *r->userName); },
                 failed());
           },
           {
               {{{{"z", 1}, {"b", "u"}}}, "success", "u"},
               {{{{"z", 0}, {"d", "账号已存在"}}}, "failed", "账号已存在"},
               {kHtml500, "failed", Json()},
               {kDrop, "failed", "服务器错误"},
           });
  // The status handed to success comes from "nrz", and the refusal text from "b" instead of the
  // "d" used for registration.
  runRules("real-name check", "login/idcheck",
           [this] {
             VLLoginAPI::postRealNameToServerWithRealName(
                 "张三", "1",
                 [this](std::shared_ptr<rzResult> r) { record("success", *r->rzStatus); },
                 failed());
           },
           {
               {{{{"z", "1"}, {"nrz", "1"}}}, "success", "1"},
               {{{{"z", 0}, {"b", "身份证号有误"}}}, "failed", "身份证号有误"},
               {kDrop, "failed", "服务器错误"},
           });
  // The status key is "a" here, and success reports a fixed text, as the reply holds none. A JSON
  // array can be decoded but is not a dictionary: it fails with null, whereas the HTML page fails
  // with the server-error text.
  runRules("SMS code", "Sdkhome/yzm",
           [this] {
             VLLoginAPI::getSdkCodeWithNumber(
                 "138", "", "8",
                 [this](std::shared_ptr<VLBaseResponse> r) { record("success", *r->mesage); },
                 failed());
           },
           {
               {{{{"a", 1}}}, "success", "验证码已发送"},
               {{{{"a", "1"}}}, "success", "验证码已发送"},
               {{{{"a", 0}, {"b", "发送太频繁"}}}, "failed", "发送太频繁"},
               {{Json::array({1})}, "failed", Json()},
               {kHtml500, "failed", "服务器错误"},
               {kDrop, "failed", "服务器错误"},
           });
}

TEST_F(ReplyRulesTest, Notice) {
  // The numeric data.status 1 must come out as the text "1". A refusal gives a fixed message with
  // the server's code, the HTML page the same message with a null code, so only the code tells the
  // two apart.
  runRules("notice", "Sdkmsg/getmsg",
           [this] {
             VLLoginAPI::GetNoticeWithSuccess(
                 [this](std::shared_ptr<GetNotice> n) { record("success", n->status); },
                 loginFailed());
           },
           {
               {{{{"code", 1}, {"data", {{"status", 1}}}}}, "success", "1"},
               {{{{"code", 0}}}, "failed", {"获取失败", 0}},
               {kHtml500, "failed", {"获取失败", Json()}},
               {kDrop, "failed", kServerLoginFailure},
           });
}

TEST_F(ReplyRulesTest, LogoutClearsTheUserNameOnAnyReply) {
  struct Case {
    Answer answer;
    // An empty string and nullopt differ: a handled reply leaves the name set but empty, it does
    // not unset it.
    std::optional<std::string> userName;
  };
  // A refusal and an HTML page empty the name just as a success does; the dropped connection, with
  // no reply at all, keeps demo_player.
  const Case cases[] = {
      {{{{"z", 1}}}, ""},
      {{{{"z", 0}, {"b", "x"}}}, ""},
      {kHtml500, ""},
      {kDrop, "demo_player"},
  };
  for (const auto& c : cases) {
    // Set again on each pass, since an earlier pass has emptied the name.
    setSession(true);
    answerWith("login/logout", c.answer);
    // Without this, waitForRequest would find the previous pass's entry and return before the new
    // request had arrived.
    devServer().journal().clear();
    VLLoginAPI::LonginOutSendToService();
    ASSERT_TRUE(waitForRequest("login/logout"));
    // The journal shows that the request arrived, not that its reply was handled. Logout takes no
    // callback to wait for, so the queue runs a little longer before the name is read.
    settle();
    EXPECT_EQ(ShareVale::sharedInstance().userName(), c.userName);
  }
}

TEST_F(ReplyRulesTest, RoleAndOnlineTime) {
  // Success has no arguments, so record's default null is expected. The server's own "msg" is not
  // passed on: code 0 with "x" still reports the fixed text.
  runRules("role report", "User/setRole",
           [this] {
             VLLoginAPI::SetRoleInfoWithInfoDic(
                 {{"roleId", "1"}}, [this] { record("success"); }, failed());
           },
           {
               {{{{"code", "1"}}}, "success", Json()},
               {{{{"code", 0}, {"msg", "x"}}}, "failed", "信息错误"},
               {kHtml500, "failed", "信息错误"},
               {kDrop, "failed", "服务器错误"},
           });
  // The callback runs for status -2, as number or text, and gets the text in "b". Status 1 and a
  // dropped connection must stay silent, which the empty call name expresses.
  runRules("online time", "login/setTime",
           [this] {
             VLLoginAPI::doUploadUserOlineTimeBlock(
                 [this](const Json& message) { record("used up", message); });
           },
           {
               {{{{"z", -2}, {"b", "今日游戏时间已用完"}}}, "used up", "今日游戏时间已用完"},
               {{{{"z", "-2"}, {"b", "t"}}}, "used up", "t"},
               {{{{"z", 1}, {"b", "t"}}}, "", Json()},
               {kDrop, "", Json()},
           });
}

TEST_F(ReplyRulesTest, TokenLogin) {
  runRules("token login", "Login/auto_login",
           [this] {
             VLLoginAPI::doNoPwdLoginWithSuccess(
                 [this](std::shared_ptr<LoginResult>) {
                   // Read from the session to show that tk_next is already stored when success
                   // runs.
                   record("success", ShareVale::sharedInstance().loginToken().value_or("-"));
                 },
                 loginFailed());
           },
           {
               {{{{"z", 1}, {"tk", "tk_next"}}}, "success", "tk_next"},
               {{{{"z", 0}, {"x", "登录已过期"}}}, "failed", {"登录已过期", 0}},
               {kDrop, "failed", {"无法连接服务器", "501"}},
           });
}

TEST_F(ReplyRulesTest, OrderPayments) {
  // Status 11, as number or text, does not pass its message on: failed gets the text "11", which
  // lets a caller tell it from an ordinary refusal, whose "b" is passed through.
  runRules("Alipay app", "AlipayappBillion/apppay",
           [this] {
             VLPayAPI::doAlipayAppPayWithMoney(
                 ruleOrder(), rulePayment("CP1"), "AlipayappBillion/apppay",
                 [this](std::shared_ptr<AlipayInfo> info) { record("success", *info->signStr); },
                 failed());
           },
           {
               {{{{"z", "1"}, {"c", "order-text"}}}, "success", "order-text"},
               {{{{"z", 11}, {"b", "无需支付"}}}, "failed", "11"},
               {{{{"z", "11"}, {"b", "无需支付"}}}, "failed", "11"},
               {{{{"z", 0}, {"b", "下单失败"}}}, "failed", "下单失败"},
               {kHtml500, "failed", Json()},
               {kDrop, "failed", "服务器错误"},
           });
  // The same rule for 11 under other keys: the status is in "code", the address in "data" and the
  // message in "msg". Unlike the Alipay table, the HTML page gives a text here instead of null.
  runRules(
      "WeChat H5", "Wxh5Billion/h5pay",
      [this] {
        VLPayAPI::doWxPayWithMoney(
            ruleOrder(), rulePayment("CP1"), "Wxh5Billion/h5pay",
            [this](std::shared_ptr<NotifyServer> notify) { record("success", *notify->url); },
            failed());
      },
      {
          {{{{"code", 1}, {"data", "http://pay.example/x"}}}, "success", "http://pay.example/x"},
          {{{{"code", "11"}, {"msg", "m"}}}, "failed", "11"},
          {{{{"code", 0}, {"msg", "下单失败"}}}, "failed", "下单失败"},
          {kHtml500, "failed", "服务器错误"},
          {kDrop, "failed", "服务器错误"},
      });
}

TEST_F(ReplyRulesTest, BalancePaymentsPassStatusElevenOn) {
  // Here 11 arrives as the code beside its message, {"无需支付", 11}, and does not take the message's
  // place. Codes keep the type they came with: 11 stays a number and "0" stays text. The order id
  // is read from "b", the message from "c".
  runRules("platform coins", "TtbpayBillion/ttbnew",
           [this] {
             VLPayAPI::doPtbPayWithMoney(
                 ruleOrder(), rulePayment("CP1"),
                 [this](std::shared_ptr<PtbPay> pay) { record("success", *pay->orderID); },
                 balanceFailed());
           },
           {
               {{{{"z", 1}, {"b", "VL1"}, {"c", "ok"}}}, "success", "VL1"},
               {{{{"z", 11}, {"c", "无需支付"}}}, "failed", {"无需支付", 11}},
               {{{{"z", "0"}, {"c", "余额不足"}}}, "failed", {"余额不足", "0"}},
               {kHtml500, "failed", kNothing},
               {kDrop, "failed", kServerLoginFailure},
           });
  // Vouchers, like the star coins below, are paid without an order number, hence the nullopt; the
  // id recorded on success comes from the reply's "b".
  runRules("vouchers", "TtbpayBillion/djqpay",
           [this] {
             VLPayAPI::doDjqPayWithMoney(
                 ruleOrder(), rulePayment(std::nullopt),
                 [this](std::shared_ptr<DiscountPayWay> pay) { record("success", *pay->orderID); },
                 balanceFailed());
           },
           {
               {{{{"z", "1"}, {"b", "VL2"}}}, "success", "VL2"},
               {kDrop, "failed", kServerLoginFailure},
           });
  runRules("star coins", "TtbpayBillion/starcoinpay",
           [this] {
             VLPayAPI::doStarsPayWithMoney(
                 ruleOrder(), rulePayment(std::nullopt),
                 [this](std::shared_ptr<DiscountPayWay> pay) { record("success", *pay->orderID); },
                 balanceFailed());
           },
           {
               {{{{"z", 1}, {"b", "VL3"}}}, "success", "VL3"},
               {{{{"z", 0}, {"c", "星币不足"}}}, "failed", {"星币不足", 0}},
           });
}

TEST_F(ReplyRulesTest, CoinPurchasesAndServiceData) {
  // Buying coins gives 11 no special treatment: the caller gets the message "m", where the Alipay
  // order would report "11".
  runRules("coins by Alipay", "Alipay/alipay",
           [this] {
             VLPayAPI::doBuyPtbByAlipayWithMoney(
                 "10",
                 [this](std::shared_ptr<AlipayInfo> info) { record("success", *info->signStr); },
                 failed());
           },
           {
               {{{{"z", 1}, {"c", "sig"}}}, "success", "sig"},
               {{{{"z", 11}, {"b", "m"}}}, "failed", "m"},
               {kHtml500, "failed", Json()},
               {kDrop, "failed", "服务器错误"},
           });
  runRules("coins by WeChat", "Wxh5ptb/wxpay",
           [this] {
             VLPayAPI::doBuyPtbByWxWithMoney(
                 "10",
                 [this](std::shared_ptr<NotifyServer> n) {
                   // Both values are recorded so that swapped keys would show: the address comes
                   // from "c" and the message from "b".
                   record("success", {*n->url, *n->messge});
                 },
                 failed());
           },
           {
               {{{{"z", 1}, {"c", "http://pay/"}, {"b", "ok"}}}, "success", {"http://pay/", "ok"}},
               {{{{"z", 0}, {"b", "m"}}}, "failed", "m"},
           });
  // Success hands over the whole "data" object. A refusal or an HTML page runs neither callback,
  // so a caller must not count on hearing back; the dropped connection does reach failed.
  runRules("service data", "Service/getkefu",
           [this] {
             VLPayAPI::doGetSdkInfo([this](const Json& data) { record("success", data); },
                                    failed());
           },
           {
               {{{{"code", 1}, {"data", {{"url", "u"}}}}}, "success", {{"url", "u"}}},
               {{{{"code", 0}, {"msg", "m"}}}, "", Json()},
               {kHtml500, "", Json()},
               {kDrop, "failed", "服务器错误"},
           });
}

TEST_F(ReplyRulesTest, UnreachedRequests) {
  // The text "1" succeeds with the balance in "b". A numeric 1 that comes with a "c" ends in
  // failed with "m", although "b" holds 120, so this status does not follow the account login,
  // where 1 and "1" both succeed.
  runRules("coin balance", "Ttbpay/getTTB",
           [this] {
             VLPayAPI::GetMyPtbMoneyWithsuccess(
                 [this](std::shared_ptr<GetMyPtbResult> r) { record("success", *r->ptb); },
                 failed());
           },
           {
               {{{{"z", "1"}, {"b", "120"}}}, "success", "120"},
               {{{{"z", 1}, {"b", "120"}, {"c", "m"}}}, "failed", "m"},
               {kDrop, "failed", "无法连接服务器"},
           });
  runRules(
      "voucher balance", "Ttbpay/getDJQ",
      [this] {
        VLPayAPI::GetMyDiscountMoneyWithsuccess(
            [this](std::shared_ptr<GetMyDiscountResult> r) { record("success", *r->discountNum); },
            failed());
      },
      {
          {{{{"z", "1"}, {"b", "3"}}}, "success", "3"},
          {kDrop, "failed", "无法连接服务器"},
      });
  runRules("pay records", "pay/payRecords",
           [this] {
             VLPayAPI::payRecordsWithStatus(
                 "1", "1",
                 [this](std::shared_ptr<OrderRecords> r) {
                   // A null list counts as zero, so it would show up as a wrong number and not as
                   // a null access; the reply with one record gives 1.
                   record("success", static_cast<int>(r->dataArray ? r->dataArray->size() : 0));
                 },
                 failed());
           },
           {
               {{{{"code", "1"}, {"data", Json::array({{{"z", "o"}}})}}}, "success", 1},
               {{{{"code", 0}, {"msg", "m"}}}, "failed", "m"},
           });
  // The list is boiled down to one value. With the entries 1/a and "2"/b, success gets "b"; with
  // 1/a alone the reply counts as a failure and its "msg" is passed on.
  runRules("pay ways", "PayBillion/getPayWayios",
           [this] {
             VLPayAPI::GetPayWayssuccess([this](const Json& way) { record("success", way); },
                                         failed());
           },
           {
               {{{{"data", Json::array({{{"z", 1}, {"d", "a"}}, {{"z", "2"}, {"d", "b"}}})}}},
                "success",
                "b"},
               {{{{"data", Json::array({{{"z", 1}, {"d", "a"}}})}, {"msg", "m"}}}, "failed", "m"},
           });
  // Follows the order payments: 11 is reported as the text "11" and its "b" is dropped, while
  // status 0 passes "b" on.
  runRules("H5 pay", "H5pay/pay",
           [this] {
             VLPayAPI::doH5PayWithMoney(
                 ruleOrder(), rulePayment("CP"), "wx",
                 [this](std::shared_ptr<NotifyServer> n) { record("success", *n->url); }, failed());
           },
           {
               {{{{"z", 1}, {"c", "http://h5/"}}}, "success", "http://h5/"},
               {{{{"z", 11}, {"b", "m"}}}, "failed", "11"},
               {{{{"z", 0}, {"b", "m"}}}, "failed", "m"},
           });
}

}  // namespace
}  // namespace channel
