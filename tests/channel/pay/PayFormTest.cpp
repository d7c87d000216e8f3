// The whole road of an order from the channel facade to the channel server:
// an order handed to VorlinSDK opens the pay centre, and each way's payment
// reaches the channel stand-in with exactly these keys, values and key
// order (the encoded body is made from this dictionary as it stands).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "channel/VorlinSDK.h"
#include "channel/order/ChannelOrder.h"
#include "channel/pay/VLCouponsModel.h"
#include "channel/pay/VLPayVC.h"
#include "channel/session/ShareVale.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "tests/channel/pay/PayCentreWorld.h"

namespace channel::testing {
namespace {

using KeyedValues = std::vector<std::pair<std::string, std::string>>;

// Stands for the order number a wallet order makes afresh.
constexpr const char* kFreshOrderNumber = "<orderNumber>";

// One payment and the form it must produce. In the coins row an order of 10 becomes p=100 coins,
// and the 0.9 subsidy leaves b=90 with xx=0.90 and sb=1. The vouchers row expects no subsidy: p
// and b both stay 10, xx is 1.00 and sb is 0.
struct FormRow {
  // Also becomes the test's name suffix, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  long row;  // of the demo list
  const char* path;
  const char* fields;   // "key=value ..." in the order sent
  bool coupon = false;  // "满6减1" (cid "301") picked before paying
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of FormRow. Without
// it a failing row would be printed as raw bytes.
void PrintTo(const FormRow& row, std::ostream* out) {
  *out << row.name;
}

// Joins the pay centre fixture with one table row; GoogleTest builds a fresh fixture object for
// each row.
class PayFormTest : public PayCentreWorld, public ::testing::WithParamInterface<FormRow> {};

// Flattens the dictionary into pairs in its own iteration order, which makes key order part of the
// comparison. A value that is not a string is written as its JSON text, so the number 10 and the
// string "10" look the same here.
KeyedValues inOrder(const platform::Json& dictionary) {
  KeyedValues out;
  for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
    out.emplace_back(it.key(),
                     it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
  return out;
}

// Splits at whitespace, so a value in the table cannot contain a space. The first equals sign ends
// the key and later ones belong to the value: "p=100" gives ("p", "100").
KeyedValues parseFields(const std::string& text) {
  KeyedValues out;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    // A word without an equals sign would come out as both key and value, because npos + 1 wraps
    // to 0. Table entries therefore need the sign even for an empty value.
    const auto equals = word.find('=');
    out.emplace_back(word.substr(0, equals), word.substr(equals + 1));
  }
  return out;
}

// The session values of the layouts, by name.
std::string sessionValue(const std::string& value) {
  // These values are known at run time, so the table holds a marker and the lookup happens while
  // the test runs. A value that is not a marker passes through unchanged.
  auto& session = ShareVale::sharedInstance();
  if (value == "<idfaStr>") return session.idfaStr();
  if (value == "<advertisingId>") return platform::DeviceInfo::current().advertisingIdentifier();
  return value;
}

TEST_P(PayFormTest, TheFacadesOrderReachesTheServerKeyByKey) {
  const auto& row = GetParam();
  // Differs from the user name "demo_player" set in SetUp, so the form shows which of the two went
  // under "tr" and which under "f" or "c".
  ShareVale::sharedInstance().setSubUserName(std::string("demo_player_1"));
  advanceSeconds(1);
  // Every value differs, so a value under another key shows.
  VorlinSDK::loadToPayVCWithroleid(
      {.roleId = "r1",
       .serverId = "s9",
       .money = "10",
       .productName = "钻石",
       .productDesc = "60颗钻石",
       .cpExtend = "SDK-77"},
      [](const std::string&, const std::string&) {},
      [](const std::string&, long, const std::string&) {});
  // Asserted before use, since the remaining steps dereference it.
  auto pay = VLPayVC::current();
  ASSERT_NE(pay, nullptr);
  advanceSeconds(1);
  // Waits for a total of one, as this test opens a single pay centre. The network is then settled
  // so the list is in place before a row is chosen.
  ASSERT_TRUE(waitForRequests("PayBillion/getPayWayios", 1));
  settleNetwork();
  // Row 0 is not tapped: the coins rows pay with the choice the pay centre makes by itself on
  // opening.
  if (row.row != 0) choose(*pay, row.row);
  // Picked after the way is chosen. The coupon comes off before the subsidy: (10 - 1) * 0.9 gives
  // b=8.1 for the wallet and b=81 for coins, while p keeps the full 10 or 100.
  if (row.coupon) {
    auto coupon = std::make_shared<VLCouponsModel>();
    coupon->cid = "301";
    coupon->pay_money = "6";
    coupon->coupon_money = "1";
    pay->didPickCoupon(coupon);
  }
  ASSERT_TRUE(payAndWait(*pay, row.path));

  const auto sent = requests(row.path);
  // The wait is satisfied by a first request; this also catches a tap that pays twice. It must
  // stop the test, because the next lines read the first element.
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_NE(sent[0].channelFields, nullptr);
  EXPECT_EQ(sent[0].signNote, "");
  KeyedValues got = inOrder(*sent[0].channelFields);
  KeyedValues expected;
  for (const auto& field : parseFields(row.fields)) {
    const std::string& key = field.first;
    const std::string& value = field.second;
    // The number differs on each run, so its shape is checked instead of its value. 13 digits is
    // the length of a present-day millisecond count, which makes the bound a minimum and not the
    // exact length.
    if (value == kFreshOrderNumber) {
      // Milliseconds since 1970 and four random digits.
      const auto at =
          std::find_if(got.begin(), got.end(), [&](const auto& sent) { return sent.first == key; });
      // A missing key has to end the test here, as the iterator is dereferenced next.
      ASSERT_NE(at, got.end()) << key;
      EXPECT_GE(at->second.size(), 13u);
      EXPECT_EQ(at->second.find_first_not_of("0123456789"), std::string::npos);
      // Taking over the value that was sent lets the final comparison still check that the key
      // stands in its proper place.
      expected.emplace_back(key, at->second);
      continue;
    }
    expected.emplace_back(key, sessionValue(value));
  }
  // Comparing the whole lists reports a missing, extra, renamed or moved key as well as a wrong
  // value.
  EXPECT_EQ(got, expected);
}

// The demo list: coins (subsidy 0.9 switched on after loading), vouchers,
// star coins, wallet, WeChat, second wallet, second WeChat. Each form is
// "key=value" in the order sent.
INSTANTIATE_TEST_SUITE_P(
    DemoWays, PayFormTest,
    ::testing::Values(FormRow{"coins", 0, "TtbpayBillion/ttbnew",
                              "z=ptb p=100 b=90 xx=0.90 sb=1 c=<idfaStr> d=2001 e=1001 "
                              "f=demo_player x=r1 h=s9 j=101996 k=钻石 l=60颗钻石 y=SDK-77 "
                              "tr=demo_player_1 os=ios"},
                      FormRow{"coins_with_coupon", 0, "TtbpayBillion/ttbnew",
                              "z=ptb p=100 b=81 cid=301 xx=0.90 sb=1 c=<idfaStr> d=2001 "
                              "e=1001 f=demo_player x=r1 h=s9 j=101996 k=钻石 l=60颗钻石 y=SDK-77 "
                              "tr=demo_player_1 os=ios",
                              true},
                      FormRow{"vouchers", 1, "TtbpayBillion/djqpay",
                              "z=djq p=10 b=10 xx=1.00 sb=0 c=<idfaStr> d=2001 e=1001 "
                              "f=demo_player x=r1 h=s9 j=101996 k=钻石 l=60颗钻石 y=SDK-77 "
                              "tr=demo_player_1 os=ios"},
                      FormRow{"star_coins", 2, "TtbpayBillion/starcoinpay",
                              "z=xb p=10 b=10 xx=1.00 sb=0 c=<idfaStr> d=2001 e=1001 "
                              "f=demo_player x=r1 h=s9 j=101996 k=钻石 l=60颗钻石 y=SDK-77 "
                              "tr=demo_player_1 os=ios"},
                      FormRow{"wallet", 3, "AlipayappBillion/apppay",
                              "z=zfb sb=1 p=10 b=9 xx=0.90 c=demo_player d=r1 e=s9 f=101996 "
                              "x=<orderNumber> y=60颗钻石 l=钻石 n=SDK-77 j=2001 k=1001 "
                              "tr=demo_player_1 h=<idfaStr> os=ios"},
                      FormRow{"wallet_with_coupon", 3, "AlipayappBillion/apppay",
                              "z=zfb sb=1 p=10 b=8.1 xx=0.90 cid=301 c=demo_player d=r1 e=s9 "
                              "f=101996 x=<orderNumber> y=60颗钻石 l=钻石 n=SDK-77 j=2001 k=1001 "
                              "tr=demo_player_1 h=<idfaStr> os=ios",
                              true},
                      FormRow{"wechat", 4, "Wxh5Billion/h5pay",
                              "z=wx sb=1 p=10 b=9 xx=0.90 c=demo_player d=r1 e=s9 f=101996 "
                              "x=<orderNumber> y=60颗钻石 l=钻石 n=SDK-77 j=2001 k=1001 "
                              "tr=demo_player_1 h=<advertisingId> os=ios"},
                      FormRow{"second_wallet", 5, "AlipayappotherBillion/apppay",
                              "z=zfb sb=1 p=10 b=9 xx=0.90 c=demo_player d=r1 e=s9 f=101996 "
                              "x=<orderNumber> y=60颗钻石 l=钻石 n=SDK-77 j=2001 k=1001 "
                              "tr=demo_player_1 h=<idfaStr> os=ios"},
                      FormRow{"second_wechat", 6, "Wxh5otherBillion/h5pay",
                              "z=wx sb=1 p=10 b=9 xx=0.90 c=demo_player d=r1 e=s9 f=101996 "
                              "x=<orderNumber> y=60颗钻石 l=钻石 n=SDK-77 j=2001 k=1001 "
                              "tr=demo_player_1 h=<advertisingId> os=ios"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace channel::testing
