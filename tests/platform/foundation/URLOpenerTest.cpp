/*
 * Checks which addresses the opener accepts, what it records and what it passes on, then which
 * addresses the system browser takes. The opener decides by the scheme of the address against a
 * list of installed schemes that tests can extend or shorten. Opening and handing off are separate
 * steps: an address can count as opened without reaching the hand-off.
 */
#include "platform/foundation/URLOpener.h"

#include <gtest/gtest.h>

#include "platform/foundation/SystemBrowser.h"

namespace platform {
namespace {

TEST(URLOpenerTest, CanOpenAnswersFromInstalledSchemes) {
  URLOpener opener;
  struct Case {
    const char* url;
    bool canOpen;
  };
  // Without any setup http and https are installed, and the scheme is compared without regard to
  // case. Text with no scheme, or an empty one, cannot be opened.
  const Case byDefault[] = {
      {"https://example.com/pay", true},
      {"HTTP://example.com", true},
      {"weixin://wap/pay?x=1", false},
      {"alipay://platformapi", false},
      {"no scheme", false},
      {"://empty", false},
      {"", false},
  };
  for (const auto& c : byDefault) EXPECT_EQ(opener.canOpenURL(c.url), c.canOpen) << c.url;

  opener.addInstalledScheme("Weixin");
  EXPECT_TRUE(opener.canOpenURL("weixin://wap/pay?x=1"));
  opener.removeInstalledScheme("http");
  EXPECT_FALSE(opener.canOpenURL("http://example.com"));
}

TEST(URLOpenerTest, OpenRecordsEveryCallAndHandsOffOnlyOpenedWebAddresses) {
  URLOpener opener;
  opener.addInstalledScheme("alipay");
  std::vector<std::string> handedOff;
  // Collects the addresses in a list, so the test can see exactly what was passed on.
  opener.setHandOff([&](const std::string& url) { handedOff.push_back(url); });

  EXPECT_TRUE(opener.openURL("https://example.com/agreement"));
  EXPECT_TRUE(opener.openURL("alipay://platformapi/startapp"));
  // No such scheme is installed: the call fails yet still adds the third record, marked as not
  // opened.
  EXPECT_FALSE(opener.openURL("SorvyBox://open"));

  ASSERT_EQ(opener.records().size(), 3u);
  EXPECT_FALSE(opener.records()[2].opened);
  EXPECT_EQ(opener.openedURLs(), (std::vector<std::string>{"https://example.com/agreement",
                                                           "alipay://platformapi/startapp"}));
  // The alipay address was opened but is not a web address, so it is absent here.
  EXPECT_EQ(handedOff, std::vector<std::string>{"https://example.com/agreement"});
}

TEST(SystemBrowserTest, RefusesAnythingButPlainWebAddresses) {
  EXPECT_TRUE(SystemBrowser::acceptable("https://example.com/a?b=c&d=$(x)"));
  // Other schemes, a leading dash, which a command could take for an option, and a line break are
  // all refused.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-https://x",
                          "https://example.com/\nsecond", "weixin://pay"}) {
    EXPECT_FALSE(SystemBrowser::acceptable(url)) << url;
    // The command true succeeds whatever it is given, so a failure here comes from refusing the
    // address.
    EXPECT_FALSE(SystemBrowser::openWith("true", url).has_value()) << url;
  }
}

}  // namespace
}  // namespace platform
