// The cashier's pure parts: the navigation filter as a table of addresses,
// its percent coding, and the signed pay-page address as a table of order ids.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gamesdk/core/cashier/CashierConfiguration.h"
#include "gamesdk/core/cashier/CashierNavigationFilter.h"
#include "gamesdk/core/cashier/CashierPayPage.h"
#include "gamesdk/core/cashier/CashierUrlCoding.h"
#include "platform/crypto/Md5.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/Url.h"

namespace gamesdk {
namespace {

using Policy = platform::NavigationActionPolicy;

constexpr const char* kCheckPage = "https://wx.tenpay.com/cgi-bin/mmpayweb-bin/checkmweb";

// Built from literals, so these tests need neither settings nor a server. The host name must stay
// the host of the base address, since the expected values below use both.
CashierConfiguration configuration() {
  CashierConfiguration config;
  config.sdkBaseUrl = "https://sdk.example.com";
  config.sdkHostName = "sdk.example.com";
  config.weChatCheckPage = kCheckPage;
  return config;
}

// An empty load or open means that the filter must not produce one. The rows use four outcomes:
// cancel with a load for the check page, cancel with an open for Alipay, allow with an open for
// WeChat, and plain allow for the rest.
struct FilterCase {
  const char* name;
  std::string address;
  Policy policy;
  std::optional<std::string> load;  // the address loaded instead
  std::optional<std::string> open;  // the address handed to another app
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside the
// struct; failures then print the case name instead of raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) {
  *out << c.name;
}

class CashierNavigationFilterTable : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CashierNavigationFilterTable, DecidesAsTheCashierMust) {
  const FilterCase& c = GetParam();
  const auto decision = decideCashierNavigation(platform::URLRequest(c.address), configuration());
  EXPECT_EQ(decision.policy, c.policy);
  // Only the address of the replacement request is compared here; its headers and timeout have
  // their own test below. Comparing optionals also fails a row that gets a load it should not
  // have.
  EXPECT_EQ(decision.load ? std::optional<std::string>(decision.load->url) : std::nullopt, c.load);
  EXPECT_EQ(decision.open, c.open);
}

// A std::string, so that the rows can join it to literals with +, which two character pointers do
// not allow.
const std::string kCheck = kCheckPage;
// Has no leading ampersand, and the filter adds none: a query ending in package=26 becomes
// package=26redirect_url=sdk.example.com. Where another redirect_url exists, the address is cut
// from that field onward and this text takes its place, so a package field after it is dropped
// too.
const std::string kHome = "redirect_url=sdk.example.com";

INSTANTIATE_TEST_SUITE_P(
    Addresses, CashierNavigationFilterTable,
    ::testing::Values(
        FilterCase{"CheckPageWithoutRedirectGetsItAppendedWithoutAmpersand",
                   kCheck + "?prepay_id=wx01&package=26", Policy::Cancel,
                   kCheck + "?prepay_id=wx01&package=26" + kHome, std::nullopt},
        FilterCase{
            "CheckPageWithAnotherRedirectHasItReplaced",
            kCheck +
                "?prepay_id=wx01&redirect_url=https%3A%2F%2Fshop.example.org%2Fback&package=26",
            Policy::Cancel, kCheck + "?prepay_id=wx01&" + kHome, std::nullopt},
        FilterCase{"CheckPageAlreadyReturningHomeIsAllowed", kCheck + "?prepay_id=wx01&" + kHome,
                   Policy::Allow, std::nullopt, std::nullopt},
        FilterCase{"CheckPageReturningHomeWhenDecodedIsAllowed",
                   kCheck + "?prepay_id=wx01&redirect_url%3Dsdk.example.com", Policy::Allow,
                   std::nullopt, std::nullopt},
        FilterCase{"CheckPageOverPlainHttpIsNotTheCheckPage",
                   "http://wx.tenpay.com/cgi-bin/mmpayweb-bin/checkmweb?a=1", Policy::Allow,
                   std::nullopt, std::nullopt},
        FilterCase{"WeChatIsAllowedAndHandedOffUndecoded",
                   "weixin://wap/pay?prepayid%3Dwx01%26package%3D26", Policy::Allow, std::nullopt,
                   "weixin://wap/pay?prepayid%3Dwx01%26package%3D26"},
        FilterCase{"AlipaysWithoutReturnSchemeIsOpenedUnchanged",
                   "alipays://platformapi/startapp?appId=20000125&orderSuffix=t%3D1",
                   Policy::Cancel, std::nullopt,
                   "alipays://platformapi/startapp?appId=20000125&orderSuffix=t%3D1"},
        FilterCase{"AlipaysWithReturnSchemeReturnsToTheSdkHost",
                   "alipays://platformapi/startapp?appId=20000125&fromAppUrlScheme=alipays",
                   Policy::Cancel, std::nullopt,
                   "alipay://alipayclient/"
                   "?sdk.example.com%3A%2F%2Fplatformapi%2Fstartapp%3FappId%3D20000125%26"
                   "fromAppUrlScheme%3Dsdk.example.com"},
        FilterCase{"AlipayClientAddressIsRewrittenOnce",
                   "alipay://alipayclient/"
                   "?%7B%22fromAppUrlScheme%22%3A%22alipays%22%2C%22requestType%22%3A%22"
                   "SafePay%22%7D",
                   Policy::Cancel, std::nullopt,
                   "alipay://alipayclient/"
                   "?%7B%22fromAppUrlScheme%22%3A%22sdk.example.com%22%2C%22requestType%22"
                   "%3A%22SafePay%22%7D"},
        FilterCase{"WalletSchemesCompareWithoutCase", "ALIPAYS://platformapi/startapp?a=1",
                   Policy::Cancel, std::nullopt, "ALIPAYS://platformapi/startapp?a=1"},
        FilterCase{"WeChatSchemeInCapitalsIsHandedOff", "WeiXin://wap/pay?p=1", Policy::Allow,
                   std::nullopt, "WeiXin://wap/pay?p=1"},
        FilterCase{"AlipayNamedInsideAWebAddressStaysInThePage",
                   "https://shop.example.org/?next=alipays://x", Policy::Allow, std::nullopt,
                   std::nullopt},
        FilterCase{"AlipayInAPhoneAddressIsNotHandedOff", "tel:alipay://10086", Policy::Allow,
                   std::nullopt, std::nullopt},
        FilterCase{"AlipayInAFileAddressIsNotHandedOff", "file:///tmp/alipay://x", Policy::Allow,
                   std::nullopt, std::nullopt},
        FilterCase{"AlipayInAScriptIsNotHandedOff",
                   "javascript:location='alipays://platformapi/startapp'", Policy::Allow,
                   std::nullopt, std::nullopt},
        FilterCase{"WeChatInAScriptIsNotHandedOff", "javascript:void('weixin://wap/pay')",
                   Policy::Allow, std::nullopt, std::nullopt},
        FilterCase{"SchemesThatOnlyStartLikeAWalletAreNotHandedOff",
                   "alipayx://platformapi/startapp", Policy::Allow, std::nullopt, std::nullopt},
        FilterCase{"EncodedWeChatAddressIsNotASchemeOfItsOwn", "weixin%3A%2F%2Fwap%2Fpay",
                   Policy::Allow, std::nullopt, std::nullopt},
        FilterCase{"NoSchemeAtAllIsAllowed", "://alipay://x", Policy::Allow, std::nullopt,
                   std::nullopt},
        FilterCase{"ThePayPageItselfIsAllowed", "https://sdk.example.com/pay/index?order_id=1",
                   Policy::Allow, std::nullopt, std::nullopt},
        FilterCase{"AnyOtherPageIsAllowed", "https://example.org/weixin://later", Policy::Allow,
                   std::nullopt, std::nullopt}));

TEST(CashierNavigationFilter, CheckPageIsReloadedWithTheCancelledHeadersAndTheSdkReferer) {
  platform::URLRequest cancelled(kCheck + "?prepay_id=wx01");
  cancelled.setValueForHTTPHeaderField("Accept-Language", "zh-CN");
  // Set to a foreign value to show that the reload overwrites the referer, while other headers
  // such as Accept-Language are carried over.
  cancelled.setValueForHTTPHeaderField("Referer", "https://elsewhere.example.org");

  const auto decision = decideCashierNavigation(cancelled, configuration());
  ASSERT_TRUE(decision.load.has_value());
  EXPECT_EQ(decision.load->valueForHTTPHeaderField("Accept-Language"), "zh-CN");
  // The referer is the full base address with its scheme, whereas redirect_url takes the bare host
  // name.
  EXPECT_EQ(decision.load->valueForHTTPHeaderField("Referer"), "https://sdk.example.com");
  EXPECT_DOUBLE_EQ(decision.load->timeoutInterval, 30);
  EXPECT_EQ(decision.load->cachePolicy, platform::URLRequestCachePolicy::UseProtocolCachePolicy);
  // The reloaded address passes the filter.
  EXPECT_EQ(decideCashierNavigation(*decision.load, configuration()).policy, Policy::Allow);
}

TEST(CashierNavigationFilter, WithoutACheckPageSettingNoAddressIsTakenForIt) {
  CashierConfiguration config = configuration();
  // Every address starts with an empty string, so a plain prefix comparison would take any page
  // for the check page; an unset value has to switch the rule off.
  config.weChatCheckPage.clear();
  const auto decision =
      decideCashierNavigation(platform::URLRequest(kCheck + "?prepay_id=wx01"), config);
  EXPECT_EQ(decision.policy, Policy::Allow);
  EXPECT_FALSE(decision.load.has_value());
}

TEST(CashierUrlCoding, EncodesEveryDelimiterAndDecodesEveryEscape) {
  // Letters and the marks - . _ ~ stay as they are, a blank becomes %20 and not +, and a non-ASCII
  // character is escaped byte by byte, three escapes for this one.
  EXPECT_EQ(cashierUrlEncoded("a b!*'();:@&=+$,/?%#[]-._~支"),
            "a%20b%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D-._~%E6%94%AF");
  // Decoding is not form decoding: the plus remains a plus, and the incomplete escape at the end
  // is kept as text.
  EXPECT_EQ(cashierUrlDecoded("%E6%94%AF%E4%BB%98+ok%2"), "支付+ok%2");
  EXPECT_EQ(cashierUrlDecoded(cashierUrlEncoded("{\"k\":\"v w\"}")), "{\"k\":\"v w\"}");
}

// Holds inputs only; the expected fields are worked out in the test body from the same id and way.
struct PayPageCase {
  const char* name;
  std::string orderId;
  CashierPayWay way;
};

void PrintTo(const PayPageCase& c, std::ostream* out) {
  *out << c.name;
}

class CashierPayPageTable : public ::testing::TestWithParam<PayPageCase> {};

// Parsed back, the address holds exactly the four fields, each value as it
// was signed, and no fragment.
TEST_P(CashierPayPageTable, CarriesEachValueWholeAndSignedRaw) {
  const PayPageCase& c = GetParam();
  const std::string key = "0123456789abcdef0123456789abcdef";
  // The base address has blanks around it and a trailing slash, which must not reach the result:
  // the path below has a single leading slash. The random text and the key are passed in so that
  // the signature can be computed again.
  const std::string address =
      cashierPayPageAddress(" https://sdk.example.com/ ", c.orderId, c.way, "48213", key);
  const auto parsed = platform::Url::parse(address);
  ASSERT_TRUE(parsed.has_value()) << address << ": " << parsed.error().message;
  EXPECT_EQ(parsed->host, "sdk.example.com");
  EXPECT_EQ(parsed->path(), "/pay/index");
  EXPECT_EQ(parsed->fragment, std::nullopt) << address;
  const std::string type = payTypeOf(c.way);
  // The signature is the MD5 of the raw id, type, random text and key joined without separators,
  // taken before any escaping. For the Plain row that is SDK202405010001, 2, 48213 and then the
  // key. Signing the escaped id would break the rows with special characters.
  const platform::HttpFields expected{{"order_id", c.orderId},
                                      {"pay_type", type},
                                      {"random", "48213"},
                                      {"sign", platform::md5Hex(c.orderId + type + "48213" + key)}};
  EXPECT_EQ(parsed->query, expected) << address;
  // A server reading the query as form text sees the same values.
  EXPECT_EQ(platform::formDecode(parsed->queryText()), expected) << address;
}

// Most ids carry a character with a meaning of its own in a query. In a+b%20c% the percent signs
// must be escaped themselves, or %20 would come back as a blank. Blanks at the ends of an id are
// part of it and are kept, unlike those around the base address.
INSTANTIATE_TEST_SUITE_P(
    OrderIds, CashierPayPageTable,
    ::testing::Values(PayPageCase{"Plain", "SDK202405010001", CashierPayWay::WeChat},
                      PayPageCase{"AmpersandCannotAddAField", "SDK1&pay_type=1",
                                  CashierPayWay::WeChat},
                      PayPageCase{"HashCannotStartAFragment", "SDK1#frag", CashierPayWay::Alipay},
                      PayPageCase{"EqualsSignStaysInTheValue", "a=b==", CashierPayWay::Alipay},
                      PayPageCase{"SpacesAreKept", " SDK 2024 0001 ", CashierPayWay::WeChat},
                      PayPageCase{"PlusAndPercentAreKept", "a+b%20c%", CashierPayWay::WeChat},
                      PayPageCase{"NonAsciiGoesAsUtf8", "订单1", CashierPayWay::Alipay}));

TEST(CashierConfiguration, HostNameHasNoSchemeNorPort) {
  // Port and path are dropped along with the scheme, because the bare name is what the filter
  // writes into redirect_url and uses as the return scheme.
  EXPECT_EQ(CashierConfiguration::hostNameOf("http://127.0.0.1:8080/base"), "127.0.0.1");
  EXPECT_EQ(CashierConfiguration::hostNameOf("https://sdk.example.com"), "sdk.example.com");
  // Text that is no address yields an empty name, not an error, so callers have to expect one.
  EXPECT_EQ(CashierConfiguration::hostNameOf("not an address"), "");
}

}  // namespace
}  // namespace gamesdk
