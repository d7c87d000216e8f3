// Each request of the account and pay APIs: its path, its transport and its
// exact parameters, with the account's stored values set and unset; the
// channel stand-in's field table notes nothing about them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "channel/api/VLLoginAPI.h"
#include "channel/api/VLPayAPI.h"
#include "channel/order/ChannelOrder.h"
#include "channel/session/ShareVale.h"
#include "channel/session/VLKeyChain.h"
#include "tests/channel/api/ChannelApiTest.h"

namespace channel {
namespace {

using platform::Json;
using testing::kZeroAdvertisingId;

// Encoded requests are read back from the journal entry's channelFields, Form ones from its plain
// form fields. The SMS code is the one Form case in the table.
enum class Transport { Encoded, Form };

// The order and the payment of the pay requests' cases.
ChannelOrder testOrder() {
  // The texts all differ, so two fields swapped on their way into the request would fail the exact
  // comparison.
  return {.roleId = "r1",
          .serverId = "s1",
          .money = "6",
          .productName = "name",
          .productDesc = "desc",
          .cpExtend = "ext"};
}

VLPayAPI::Payment testPayment(VLPayAPI::Text cid, VLPayAPI::Text sb, VLPayAPI::Text orderNumber) {
  // The amounts differ for the same reason: "p" must carry 6, "b" 5.5 and "xx" 0.5. A nullopt cid
  // means that no "cid" key is expected.
  return {.money = "6",
          .realMoney = "5.5",
          .cid = std::move(cid),
          .sb = std::move(sb),
          .discount = "0.5",
          .orderNumber = std::move(orderNumber)};
}

struct RequestCase {
  const char* name;
  std::function<void()> send;
  std::string path;
  Transport transport;
  Json loggedIn;                                 // the exact dictionary with the account set
  std::vector<const char*> absentWhenLoggedOut;  // keys left out without it
};

class RequestTableTest : public testing::ChannelApiTest {
 protected:
  // Builds the table afresh for each test. The send functions run after this method has returned,
  // so those that use its locals capture them by value; a reference to role or payOrder would
  // dangle.
  std::vector<RequestCase> cases() {
    // setSession does not touch this value, so the keys that hold it are still expected when
    // logged out.
    const std::string uuid = ShareVale::sharedInstance().idfaStr();
    const Json role = {{"roleId", "r1"}, {"roleName", "勇者"}, {"roleLevel", "10"},
                       {"zoneId", "1"},  {"zoneName", "一区"}, {"ext", "e"}};
    // Shared by account login, phone-code login, registration and token login; each row adds its
    // own keys.
    const Json base = {
        {"c", "3"}, {"d", "101996"}, {"e", kZeroAdvertisingId}, {"f", "1001"}, {"x", "2001"}};
    // Takes the dictionary by value, so base, order and balance stay unchanged for later rows. A
    // key present in both gets its value from more.
    auto with = [](Json dictionary, const Json& more) {
      for (auto it = more.begin(); it != more.end(); ++it) dictionary[it.key()] = it.value();
      return dictionary;
    };
    // Accepts any arguments, so it can stand in for success and failure callbacks whatever their
    // signatures.
    auto ignore = [](auto&&...) {};
    const ChannelOrder payOrder = testOrder();
    auto paying = [](VLPayAPI::Text cid, VLPayAPI::Text sb, VLPayAPI::Text orderNumber) {
      return testPayment(cid, sb, orderNumber);
    };
    // The common part of the Alipay, WeChat and H5 orders. Each row adds "z" and "h", because
    // these differ: Alipay sends the stored UUID under "h", the other two the zero advertising id.
    const Json order = {
        {"sb", "1"},   {"p", "6"},   {"b", "5.5"},    {"xx", "0.5"},  {"c", "demo_player"},
        {"d", "r1"},   {"e", "s1"},  {"f", "101996"}, {"x", "CP001"}, {"y", "desc"},
        {"l", "name"}, {"n", "ext"}, {"j", "2001"},   {"k", "1001"},  {"tr", "demo_player_1"},
        {"os", "ios"}};
    // Balance payments use other letters than the order layout: the account is under "f" instead
    // of "c", the role under "x" instead of "d", and "c" holds the UUID. That is why their rows
    // list "f" and "tr" as absent when logged out, where the orders list "c" and "tr". No key
    // holds the order number.
    const Json balance = {
        {"p", "6"},    {"b", "5.5"},  {"xx", "0.5"},           {"sb", "0"},
        {"c", uuid},   {"d", "2001"}, {"e", "1001"},           {"f", "demo_player"},
        {"x", "r1"},   {"h", "s1"},   {"j", "101996"},         {"k", "name"},
        {"l", "desc"}, {"y", "ext"},  {"tr", "demo_player_1"}, {"os", "ios"}};
    return {
        {"account login",
         [=] { VLLoginAPI::LonginWithUsername("u1", "p1", ignore, ignore); },
         "login/dologin",
         Transport::Encoded,
         with(base, {{"z", "u1"}, {"b", "p1"}}),
         {}},
        {"phone-code login",
         [=] { VLLoginAPI::doPhoneYzmLoginWithNumber("13800000000", "1234", ignore, ignore); },
         "Login/telregister",
         Transport::Encoded,
         with(base, {{"z", "13800000000"}, {"h", "16.4"}, {"i", "1234"}}),
         {}},
        {"registration",
         [=] { VLLoginAPI::registerNewWithUsername("u1", "p1", ignore, ignore); },
         "login/register",
         Transport::Encoded,
         with(base, {{"z", "u1"}, {"b", "p1"}, {"h", "16.4"}}),
         {}},
        {"SMS code",
         [=] { VLLoginAPI::getSdkCodeWithNumber("13800000000", "", "8", ignore, ignore); },
         "Sdkhome/yzm",
         Transport::Form,
         {{"sj", "13800000000"}, {"username", ""}, {"type", "8"}},
         {}},
        {"real-name check",
         [=] {
           // The real name and the id come from the arguments and are sent even when logged out;
           // only the account name under "i" goes missing.
           VLLoginAPI::postRealNameToServerWithRealName("张三", "11010519491231002X", ignore,
                                                        ignore);
         },
         "login/idcheck",
         Transport::Encoded,
         {{"id", "11010519491231002X"}, {"r", "张三"}, {"i", "demo_player"}, {"g", "101996"}},
         {"i"}},
        {"notice",
         [=] { VLLoginAPI::GetNoticeWithSuccess(ignore, ignore); },
         "Sdkmsg/getmsg",
         Transport::Encoded,
         {{"z", "demo_player"}, {"b", "1001"}, {"c", "101996"}},
         {"z"}},
        {"logout",
         [] { VLLoginAPI::LonginOutSendToService(); },
         "login/logout",
         Transport::Encoded,
         {{"z", "demo_player"},
          {"b", "3"},
          {"c", "101996"},
          {"d", kZeroAdvertisingId},
          {"e", "1001"},
          {"f", "2001"},
          {"h", "16.4"}},
         {"z"}},
        {"role report",
         [=] { VLLoginAPI::SetRoleInfoWithInfoDic(role, ignore, ignore); },
         "User/setRole",
         Transport::Encoded,
         {{"z", "demo_player"},
          {"b", "101996"},
          {"c", "r1"},
          {"d", "勇者"},
          {"e", "10"},
          {"f", "1"},
          {"x", "一区"},
          {"h", "e"},
          {"i", "2001"},
          {"xh", "demo_player_1"}},
         {"z", "xh"}},
        {"online time",
         [=] { VLLoginAPI::doUploadUserOlineTimeBlock(ignore); },
         "login/setTime",
         Transport::Encoded,
         {{"n", "demo_player"}, {"g", "101996"}},
         {"n"}},
        {"token login",
         [=] { VLLoginAPI::doNoPwdLoginWithSuccess(ignore, ignore); },
         "Login/auto_login",
         Transport::Encoded,
         with(base, {{"z", "demo_player"}, {"b", ""}, {"tk", "tk_3f8e2a91c0"}}),
         {"z", "tk"}},
        {"Alipay app order",
         [=] {
           // The path is an argument here and has to equal the row's own path, since the tests
           // wait for that one.
           VLPayAPI::doAlipayAppPayWithMoney(payOrder, paying(std::nullopt, "1", "CP001"),
                                             "AlipayappBillion/apppay", ignore, ignore);
         },
         "AlipayappBillion/apppay",
         Transport::Encoded,
         with(order, {{"z", "zfb"}, {"h", uuid}}),
         {"c", "tr"}},
        {"WeChat H5 order",
         [=] {
           // Uses another path than the reply tests do, which shows that the argument decides
           // where the request goes. The cid "c9" adds a "cid" key to the order layout.
           VLPayAPI::doWxPayWithMoney(payOrder, paying("c9", "1", "CP001"),
                                      "Wxh5otherBillion/h5pay", ignore, ignore);
         },
         "Wxh5otherBillion/h5pay",
         Transport::Encoded,
         with(order, {{"z", "wx"}, {"h", kZeroAdvertisingId}, {"cid", "c9"}}),
         {"c", "tr"}},
        {"platform-coin order",
         [=] {
           // CP001 is passed in, yet the expected dictionary has no place for it.
           // PlatformCoinOrderDropsItsOrderNumber checks the same with a value that is easy to
           // search for.
           VLPayAPI::doPtbPayWithMoney(payOrder, paying(std::nullopt, "0", "CP001"), ignore,
                                       ignore);
         },
         "TtbpayBillion/ttbnew",
         Transport::Encoded,
         with(balance, {{"z", "ptb"}}),
         {"f", "tr"}},
        {"voucher order",
         [=] {
           VLPayAPI::doDjqPayWithMoney(payOrder, paying("c9", "0", std::nullopt), ignore, ignore);
         },
         "TtbpayBillion/djqpay",
         Transport::Encoded,
         with(balance, {{"z", "djq"}, {"cid", "c9"}}),
         {"f", "tr"}},
        {"star-coin order",
         [=] {
           VLPayAPI::doStarsPayWithMoney(payOrder, paying(std::nullopt, "0", std::nullopt), ignore,
                                         ignore);
         },
         "TtbpayBillion/starcoinpay",
         Transport::Encoded,
         with(balance, {{"z", "xb"}}),
         {"f", "tr"}},
        {"coins by Alipay",
         [=] { VLPayAPI::doBuyPtbByAlipayWithMoney("10", ignore, ignore); },
         "Alipay/alipay",
         Transport::Encoded,
         {{"z", "zfb"},
          {"b", "10"},
          {"c", "demo_player"},
          {"h", kZeroAdvertisingId},
          {"j", "101996"},
          {"k", "1001"},
          {"os", "ios"}},
         {"c"}},
        {"coins by WeChat",
         [=] { VLPayAPI::doBuyPtbByWxWithMoney("10", ignore, ignore); },
         "Wxh5ptb/wxpay",
         Transport::Encoded,
         {{"z", "wx"},
          {"b", "10"},
          {"c", "demo_player"},
          {"h", kZeroAdvertisingId},
          {"j", "101996"},
          {"k", "1001"},
          {"os", "ios"}},
         {"c"}},
        {"service data",
         [=] { VLPayAPI::doGetSdkInfo(ignore, ignore); },
         "Service/getkefu",
         Transport::Encoded,
         {{"z", "2001"}, {"x", "ios"}, {"v", "4"}, {"g", "101996"}, {"f", "1001"}},
         {}},
        {"coin balance",
         [=] { VLPayAPI::GetMyPtbMoneyWithsuccess(ignore, ignore); },
         "Ttbpay/getTTB",
         Transport::Encoded,
         {{"z", "2001"}, {"b", "demo_player"}},
         {"b"}},
        {"voucher balance",
         [=] { VLPayAPI::GetMyDiscountMoneyWithsuccess(ignore, ignore); },
         "Ttbpay/getDJQ",
         Transport::Encoded,
         {{"z", "2001"}, {"b", "demo_player"}, {"c", "101996"}},
         {"b"}},
        {"pay records",
         [=] { VLPayAPI::payRecordsWithStatus("1", "2", ignore, ignore); },
         "pay/payRecords",
         Transport::Encoded,
         {{"z", "demo_player"}, {"b", "2001"}, {"c", "1"}, {"d", "2"}},
         {"z"}},
        {"pay ways",
         [=] { VLPayAPI::GetPayWayssuccess(ignore, ignore); },
         "PayBillion/getPayWayios",
         Transport::Encoded,
         {{"z", "2001"}, {"b", "101996"}, {"h", kZeroAdvertisingId}, {"os", "ios"}},
         {}},
        {"H5 pay",
         [=] {
           // The "zfb" argument comes out as "z"; unlike the Alipay and WeChat orders, this
           // request has a fixed path.
           VLPayAPI::doH5PayWithMoney(payOrder, paying(std::nullopt, "1", "CP001"), "zfb", ignore,
                                      ignore);
         },
         "H5pay/pay",
         Transport::Encoded,
         [&] {
           // Runs at once while the table is built, so capturing by reference is fine here, unlike
           // in the send functions. The payment's "sb" of 1 must not be sent, hence the erase.
           Json h5 = with(order, {{"z", "zfb"}, {"h", kZeroAdvertisingId}});
           h5.erase("sb");
           return h5;
         }(),
         {"c", "tr"}},
    };
  }

  // A dictionary's members by key: the order of keys carries nothing.
  static std::map<std::string, Json> members(const Json& dictionary) {
    // platform::Json keeps keys in the order they were added, as the key-order test below relies
    // on, so comparing two of them directly could depend on that order. Sorting the top-level
    // members into a map removes it. A null Json gives an empty map.
    std::map<std::string, Json> out;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) out[it.key()] = it.value();
    return out;
  }

  // The dictionary a journalled request carried.
  static Json sent(const devserver::JournalEntry& entry, Transport transport) {
    // An entry without channel fields yields null, so the comparison fails with the case's name
    // instead of following a null pointer.
    if (transport == Transport::Encoded) return entry.channelFields ? *entry.channelFields : Json();
    Json form = Json::object();
    for (const auto& [key, value] : entry.form) form[key] = value;
    return form;
  }
};

TEST_F(RequestTableTest, LoggedIn) {
  for (const auto& c : cases()) {
    setSession(true);  // the logout reply empties the user name
    // waitForRequest accepts an entry that is already in the journal, so old ones must go before
    // the send.
    devServer().journal().clear();
    c.send();
    const auto entry = waitForRequest(c.path);
    // Ends the whole test, because the checks after it dereference entry.
    ASSERT_TRUE(entry) << c.name;
    EXPECT_EQ(entry->method, "POST") << c.name;
    // Checks the transport both ways: encoded rows must have channel fields, and the form row must
    // have none.
    EXPECT_EQ(entry->channelFields != nullptr, c.transport == Transport::Encoded) << c.name;
    EXPECT_EQ(members(sent(*entry, c.transport)), members(c.loggedIn)) << c.name;
    EXPECT_EQ(entry->signNote, "") << c.name;
    // Lets the reply be handled before the next row sets the session; a late one could change the
    // stored name or token under it.
    settle();
  }
}

TEST_F(RequestTableTest, LoggedOut) {
  for (const auto& c : cases()) {
    setSession(false);  // replies of earlier cases store a user name and a token
    devServer().journal().clear();
    c.send();
    const auto entry = waitForRequest(c.path);
    ASSERT_TRUE(entry) << c.name;
    Json expected = c.loggedIn;
    // The keys must be missing, not empty. Token login, for example, loses "z" and "tk" but still
    // sends "b" as an empty text.
    for (const char* key : c.absentWhenLoggedOut) expected.erase(key);
    EXPECT_EQ(members(sent(*entry, c.transport)), members(expected)) << c.name;
    settle();
  }
}

TEST_F(RequestTableTest, PlatformCoinOrderDropsItsOrderNumber) {
  setSession(true);
  VLPayAPI::doPtbPayWithMoney(testOrder(), testPayment(std::nullopt, "0", "ORDER-NOT-SENT"),
                              nullptr, nullptr);
  const auto entry = waitForRequest("TtbpayBillion/ttbnew");
  ASSERT_TRUE(entry && entry->channelFields);
  // Searching the dumped dictionary finds the number under any key, including one the table does
  // not list.
  EXPECT_EQ(entry->channelFields->dump().find("ORDER-NOT-SENT"), std::string::npos);
}

// The request no road sends keeps the order layout's key order, without "sb".
TEST_F(RequestTableTest, H5PayKeepsTheOrderLayoutsKeyOrder) {
  setSession(true);
  VLPayAPI::doH5PayWithMoney(testOrder(), testPayment(std::nullopt, "1", "CP001"), "zfb", nullptr,
                             nullptr);
  const auto entry = waitForRequest("H5pay/pay");
  ASSERT_TRUE(entry && entry->channelFields);
  std::vector<std::string> keys;
  for (auto it = entry->channelFields->begin(); it != entry->channelFields->end(); ++it)
    keys.push_back(it.key());
  // Compared as a vector, because members() would lose the sequence. "h" comes late, just before
  // "os", and there is no "cid" since the payment has none.
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "p", "b", "xx", "c", "d", "e", "f", "x", "y", "l",
                                            "n", "j", "k", "tr", "h", "os"}));
  // These three are easy to mix up: "y" takes the product description, "l" the product name and
  // "n" the cpExtend text.
  EXPECT_EQ((*entry->channelFields)["y"], "desc");
  EXPECT_EQ((*entry->channelFields)["l"], "name");
  EXPECT_EQ((*entry->channelFields)["n"], "ext");
}

TEST_F(RequestTableTest, GameDetailNamesNoAddress) {
  VLPayAPI::getGameDetailInfosuccess([this](const Json& data) { record("success", data); },
                                     [this](const Json& message) { record("failed", message); });
  // The failure must arrive through the main queue: waitForCall counts from its own start, so a
  // callback run inside the call above would go unseen and the wait would fail.
  ASSERT_TRUE(waitForCall());
  EXPECT_EQ(calls().front().name, "failed");
  EXPECT_EQ(calls().front().values, "服务器错误");
  // Counts the whole journal and not one path, so a request sent anywhere on the dev server would
  // fail the test.
  EXPECT_EQ(devServer().journal().size(), 0u);
}

}  // namespace
}  // namespace channel
