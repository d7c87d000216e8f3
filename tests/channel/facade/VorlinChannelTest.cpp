// The channel SDK behind its facade, against the channel stand-in: the
// update gate of the launch, the login and pay mappings, the role report,
// the logout, the return addresses of other apps and the orientation mask.
#include "channel/VorlinSDK.h"
#include "channel/api/VLLoginAPI.h"
#include "channel/helperbutton/KVDHelperBtn.h"
#include "channel/order/ChannelOrder.h"
#include "channel/session/ShareVale.h"
#include "channel/update/VLSdkInitUtil.h"
#include "channel/update/VLUpdateView.h"
#include "platform/dispatch/Timer.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/URLOpener.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/net/URLCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/channel/facade/ChannelWorld.h"
#include "tests/channel/login/LoginWindowDriver.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace channel::testing {
namespace {

using platform::testing::ViewQuery;

// The callbacks hold this by reference, so it must outlive any login that may still answer.
// Failures are kept as a list so that a test can tell one report from several.
struct LoginOutcome {
  int successes = 0;
  std::vector<std::pair<long, std::string>> failures;
};

class VorlinChannelTest : public ChannelWorldTest {
 protected:
  // Counts the login window's openings instead of logging in.
  void recordLoginWindow() {
    // The stub calls neither callback, so a login that gets this far stays open and leaves its
    // LoginOutcome empty.
    VorlinChannel::installLoginWindow(
        [this](VorlinLoginSuccess, VorlinChannel::WindowFailure) { ++windowOpenings_; });
  }
  // Logs in through the login window (when the seam opens it).
  void logIn(LoginOutcome& outcome) {
    // The replies are scripted before the login starts, so that its first request already finds
    // them.
    prepareLoginThroughWindow(scenario());
    VorlinSDK::loadLoginViewResultSuccess(
        [&outcome](const auto&, const auto&, const auto&, const auto&) { ++outcome.successes; },
        [&outcome](long code, const std::string& message) {
          outcome.failures.emplace_back(code, message);
        });
    // There is no window when the update gate refused the login or when a stub took the window's
    // place. A failed assertion leaves only this helper, not the calling test, and success may
    // arrive later, so callers wait for it themselves.
    if (VLLoginVC::current()) {
      ASSERT_TRUE(passLoginWindow(ui()));
    }
  }
  std::size_t prompts() { return driver().findAllOfType<VLUpdateView>().size(); }
  void launchAndWaitForServiceData() {
    VorlinSDK::didFinishLaunching();
    ASSERT_TRUE(waitForRequests("Service/getkefu", 1));
    // The journal entry proves only that the request arrived. Settling lets the answer be handled
    // too, so the gate has its final state on return.
    settleNetwork();
  }

  int windowOpenings_ = 0;
};

// ---- The update gate ------------------------------------------------------------------

struct UpdateRow {
  const char* name;
  std::optional<platform::Json> reply;  // nullopt: the connection drops
  bool gated;
};

class UpdateGateTest : public VorlinChannelTest, public ::testing::WithParamInterface<UpdateRow> {};

// Each row scripts the service data, launches, and then tries to log in. The window stub counts
// logins that pass the gate, while outcome.failures collects those that are refused.
TEST_P(UpdateGateTest, OnlyAnUpdateAddressStopsTheLogin) {
  const auto& row = GetParam();
  if (row.reply) {
    replyWith("Service/getkefu", *row.reply);
  } else {
    replyWith("Service/getkefu", devserver::Reply::drop());
  }
  recordLoginWindow();
  launchAndWaitForServiceData();
  // The launch alone already shows the prompt, before any login is tried.
  EXPECT_EQ(prompts(), row.gated ? 1u : 0u);

  LoginOutcome outcome;
  logIn(outcome);
  driver().settle();
  if (row.gated) {
    // A refused login fails within the call: one report with code -10, and the login window is not
    // opened.
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].first, -10);
    EXPECT_EQ(outcome.failures[0].second, "SDK需要更新");
    EXPECT_EQ(windowOpenings_, 0);
    // The refused login adds its own prompt to the one from the launch, 1 + 1 = 2.
    EXPECT_EQ(prompts(), 2u);
  } else {
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(windowOpenings_, 1);
    EXPECT_EQ(prompts(), 0u);
  }
}

// The address counts once it has a scheme, even ftp, while "abc" and the empty string do not. With
// code 0 even a valid address is ignored, and a dropped connection leaves the login open.
INSTANTIATE_TEST_SUITE_P(
    Replies, UpdateGateTest,
    ::testing::Values(
        UpdateRow{"web_address",
                  platform::Json{{"code", 1}, {"data", {{"url", "http://update.example/sdk"}}}},
                  true},
        UpdateRow{"other_scheme", platform::Json{{"code", 1}, {"data", {{"url", "ftp://a/b"}}}},
                  true},
        UpdateRow{"empty", platform::Json{{"code", 1}, {"data", {{"url", ""}}}}, false},
        UpdateRow{"no_scheme", platform::Json{{"code", 1}, {"data", {{"url", "abc"}}}}, false},
        UpdateRow{"no_url", platform::Json{{"code", 1}, {"data", platform::Json::object()}}, false},
        UpdateRow{"refused",
                  platform::Json{{"code", 0}, {"data", {{"url", "http://update.example/sdk"}}}},
                  false},
        UpdateRow{"dropped", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VorlinChannelTest, OnlyATransportFailureOfTheServiceDataIsLogged) {
  platform::log::CaptureForTesting capture;
  replyWith("Service/getkefu", devserver::Reply::drop());
  launchAndWaitForServiceData();
  EXPECT_TRUE(capture.contains("errorStr = 服务器错误"));
  // Without this the line logged by the dropped reply would still be found by the check at the
  // end.
  capture.clear();
  replyWith("Service/getkefu", platform::Json{{"code", 0}, {"msg", "维护中"}});
  launchAndWaitForServiceData();
  // The helper waits for one request, which the first launch has already supplied. Only a count of
  // 2 shows that the second launch sent its own.
  ASSERT_TRUE(waitForRequests("Service/getkefu", 2));
  settleNetwork();
  // A reply with code 0 is an answer from the server, not a transport failure, so it leaves no
  // error line.
  EXPECT_FALSE(capture.contains("errorStr"));
  EXPECT_EQ(prompts(), 0u);
}

TEST_F(VorlinChannelTest, ALoginBeforeTheServiceDataPassesTheGate) {
  // The reply is held back for the whole test, so the login meets a gate that knows no update
  // address yet. Waiting for the service data here would only run into the limit.
  replyWith("Service/getkefu", devserver::Reply::never());
  recordLoginWindow();
  VorlinSDK::didFinishLaunching();
  LoginOutcome outcome;
  logIn(outcome);
  // Nothing pumps the queue after the login, so this also shows that the window opens within the
  // call.
  EXPECT_EQ(windowOpenings_, 1);
  EXPECT_TRUE(outcome.failures.empty());
}

TEST_F(VorlinChannelTest, TheLaunchInstallsTheSharedURLCache) {
  // Starting from no cache proves that the one found below comes from the launch.
  EXPECT_EQ(platform::URLCache::sharedURLCache(), nullptr);
  launchAndWaitForServiceData();
  auto cache = platform::URLCache::sharedURLCache();
  ASSERT_NE(cache, nullptr);
  // The sizes are 4 * 1024 * 1024 bytes in memory and 32 * 1024 * 1024 bytes on disk.
  EXPECT_EQ(cache->memoryCapacity(), 4194304u);
  EXPECT_EQ(cache->diskCapacity(), 33554432u);
  EXPECT_EQ(cache->diskFolder().filename(), "nsurlcache");
}

TEST_F(VorlinChannelTest, WithoutAKeyWindowThePromptIsDroppedButTheGateHolds) {
  // Setting the address directly closes the gate without a launch, so no earlier prompt can
  // disturb the count.
  VLSdkInitUtil::sharedInstance().setUpdateUrl(std::string("http://update.example/sdk"));
  auto window = platform::Application::shared().keyWindow();
  platform::Application::shared().setKeyWindow(nullptr);
  recordLoginWindow();
  LoginOutcome outcome;
  logIn(outcome);
  // The refusal depends on the address alone; a prompt that cannot be shown does not let the login
  // through.
  EXPECT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(windowOpenings_, 0);
  // The window goes back before the prompts are counted, so the zero below also means that no
  // prompt was kept for later.
  platform::Application::shared().setKeyWindow(window.get());
  EXPECT_EQ(prompts(), 0u);
}

TEST_F(VorlinChannelTest, ThePromptOpensOnlyAWebUpdateAddress) {
  struct Row {
    const char* url;
    bool opened;
  };
  const Row rows[] = {{"https://update.example/sdk", true},
                      {"http://update.example/sdk", true},
                      {"weixin://update", false},
                      {"javascript://alert", false}};
  // With the scheme installed, a weixin address that stays closed was turned down by the prompt,
  // not for want of an app to open it.
  platform::URLOpener::shared().addInstalledScheme("weixin");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    // A new opener for each row starts with no opened addresses, so a row cannot pass on what an
    // earlier one opened. It also knows no installed schemes, hence the repeated registration.
    platform::ApplicationContext::current().registerSingleton(
        std::make_shared<platform::URLOpener>());
    platform::URLOpener::shared().addInstalledScheme("weixin");
    VLSdkInitUtil::sharedInstance().setUpdateUrl(std::string(row.url));
    VLSdkInitUtil::sharedInstance().showAlterView();
    // Prompts stay up after a tap, so those of earlier rows are still on screen; the last one
    // found is taken as this row's.
    auto prompt = driver().findAllOfType<VLUpdateView>().back();
    // The tap goes to the prompt's last subview, so this test depends on the order in which the
    // prompt adds its subviews.
    ASSERT_TRUE(driver().tap(*prompt->subviews().back()).has_value());
    const auto opened = platform::URLOpener::shared().openedURLs();
    EXPECT_EQ(!opened.empty() && opened.back() == row.url, row.opened);
    if (!row.opened) {
      EXPECT_TRUE(opened.empty());
    }
    // The prompt cannot be dismissed.
    EXPECT_NE(prompt->superview(), nullptr);
  }
}

// ---- Login and pay mappings -----------------------------------------------------------

TEST_F(VorlinChannelTest, TheWindowsFailureCodeBecomesAnInteger) {
  struct Row {
    const char* code;
    long expected;
  };
  // The number is read from the front and stops at the first character that does not fit:
  // "1003abc" gives 1003. With no leading digits, as in "abc" or "", the result is 0.
  const Row rows[] = {{"501", 501}, {"-8", -8}, {"1003abc", 1003}, {"abc", 0}, {"", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    // The window reports message first and code second, while the host's callback takes the code
    // first. The stub answers at once, so the outcome is complete when logIn returns.
    VorlinChannel::installLoginWindow(
        [&row](VorlinLoginSuccess, VorlinChannel::WindowFailure failed) {
          failed("密码错误", row.code);
        });
    LoginOutcome outcome;
    logIn(outcome);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].first, row.expected);
    EXPECT_EQ(outcome.failures[0].second, "密码错误");
  }
}

// This test spells the login out instead of calling logIn because it needs the user name that
// logIn's success callback discards.
TEST_F(VorlinChannelTest, TheLoginWindowsEndShowsTheButtonAndStartsTheTimer) {
  LoginOutcome outcome;
  std::optional<std::string> userName;
  prepareLoginThroughWindow(scenario());
  VorlinSDK::loadLoginViewResultSuccess(
      [&](const auto&, const std::optional<std::string>& user, const auto&, const auto&) {
        ++outcome.successes;
        userName = user;
      },
      [&](long code, const std::string& message) { outcome.failures.emplace_back(code, message); });
  ASSERT_TRUE(passLoginWindow(ui()));
  ASSERT_TRUE(waitUntil([&] { return outcome.successes == 1; }));
  // The host hears of the chosen sub-account.
  EXPECT_EQ(userName, std::optional<std::string>("demo_player_1"));
  // The session keeps the main account, demo_player, while the host was given the sub-account,
  // demo_player_1.
  EXPECT_EQ(ShareVale::sharedInstance().userName(), std::optional<std::string>("demo_player"));
  auto button = KVDHelperBtn::shared();
  EXPECT_FALSE(button->isHidden());
  ASSERT_NE(button->timer(), nullptr);
  EXPECT_TRUE(button->timer()->isRunning());
  // After a login the button keeps a way back to the host's failure callback. Calling it by hand
  // with "-9" shows that the text code becomes the integer -9 on this path as well.
  ASSERT_TRUE(button->FailedBlock);
  button->FailedBlock("注销", "-9");
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].first, -9);
}

TEST_F(VorlinChannelTest, ThePlayerWhoSwitchedTheButtonOffDoesNotSeeItAfterALogin) {
  // The choice is set before the login, since the end of the login decides whether the button
  // shows.
  ShareVale::sharedInstance().isHideSuspend = true;
  LoginOutcome outcome;
  logIn(outcome);
  ASSERT_TRUE(waitUntil([&] { return outcome.successes == 1; }));
  EXPECT_TRUE(KVDHelperBtn::shared()->isHidden());
}

// The pay centre stub keeps the order it receives and fails at once, so both directions are
// checked without a wait: the order on its way in, and message, code and money on the way back.
TEST_F(VorlinChannelTest, PayArgumentsAndCodesAreMappedAndNothingIsChecked) {
  std::optional<ChannelOrder> seen;
  VorlinChannel::installPayCentre(
      [&](const ChannelOrder& order, VorlinPaySuccess, VorlinChannel::PayCentreFailure faild) {
        seen = order;
        faild("已取消", "-2", order.money);
      });
  std::vector<std::tuple<std::string, long, std::string>> failures;
  // Money and description are empty on purpose: the order must still reach the pay centre
  // unchanged, without being refused on the way.
  const ChannelOrder order{.roleId = "r1",
                           .serverId = "s9",
                           .money = "",
                           .productName = "钻石",
                           .productDesc = "",
                           .cpExtend = "cp-7"};
  VorlinSDK::loadToPayVCWithroleid(
      order, [](const auto&, const auto&) {},
      [&](const std::string& message, long code, const std::string& money) {
        failures.emplace_back(message, code, money);
      });
  EXPECT_EQ(seen, order);
  ASSERT_EQ(failures.size(), 1u);
  // The code "-2" arrives as the integer -2, and the empty money comes back as it went in.
  EXPECT_EQ(failures[0], std::make_tuple(std::string("已取消"), -2L, std::string("")));
}

// ---- Role report ----------------------------------------------------------------------

struct RoleRow {
  const char* name;
  std::vector<std::string> fields;  // role id, name, level, zone id, zone name, attach
  std::optional<devserver::Reply> reply;
  // The result is 2 when a needed field is empty, 1 when the server accepts, and 0 when it refuses
  // or the connection drops. `sent` tells whether a request may leave at all.
  long expected;
  bool sent;
};

class RoleReportTest : public VorlinChannelTest, public ::testing::WithParamInterface<RoleRow> {};

TEST_P(RoleReportTest, AnswersTwoOneOrZero) {
  const auto& row = GetParam();
  // Without a scripted reply the demo scenario answers, which these rows count on to accept the
  // role.
  if (row.reply) replyWith("User/setRole", *row.reply);
  std::vector<long> results;
  const auto& f = row.fields;
  VorlinSDK::SetUserInfoDataWithRoleId(f[0], f[1], f[2], f[3], f[4], f[5],
                                       [&](long code) { results.push_back(code); });
  if (row.sent) {
    ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
    const auto sent = requests("User/setRole");
    ASSERT_EQ(sent.size(), 1u);
    // The attach text travels in body field "h". For the row with an empty attach the field must
    // still be present, holding an empty string.
    EXPECT_EQ(sent[0].bodyField("h"), std::optional<std::string>(f[5]));
  } else {
    // Absence can be proven only after everything pending has run, so this branch settles before
    // it looks at the journal.
    settleNetwork();
    EXPECT_TRUE(requests("User/setRole").empty());
  }
  // Exactly one answer is expected, also for a report that ends without a request.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], row.expected);
}

const std::vector<std::string> kRoleFields = {"10001", "剑客", "12", "3", "三区", "vip"};

// Works on a copy, so each row differs from the accepted one in a single field: index 4 with ""
// blanks the zone name and leaves the other five as they are.
std::vector<std::string> roleFieldsWith(std::size_t index, std::string value) {
  auto fields = kRoleFields;
  fields[index] = std::move(value);
  return fields;
}

// An empty zone name, role id or level stops the report before it is sent; an empty attach does
// not.
INSTANTIATE_TEST_SUITE_P(
    Rows, RoleReportTest,
    ::testing::Values(RoleRow{"empty_zone_name", roleFieldsWith(4, ""), std::nullopt, 2, false},
                      RoleRow{"empty_role_id", roleFieldsWith(0, ""), std::nullopt, 2, false},
                      RoleRow{"empty_level", roleFieldsWith(2, ""), std::nullopt, 2, false},
                      RoleRow{"empty_attach", roleFieldsWith(5, ""), std::nullopt, 1, true},
                      RoleRow{"accepted", kRoleFields, std::nullopt, 1, true},
                      RoleRow{"refused", kRoleFields,
                              devserver::Reply::json(platform::Json{{"code", 0},
                                                                    {"msg", "角色信息有误"}}),
                              0, true},
                      RoleRow{"dropped", kRoleFields, devserver::Reply::drop(), 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Logout ---------------------------------------------------------------------------

TEST_F(VorlinChannelTest, LogoutStopsTheTimerHidesTheButtonAndReportsOnce) {
  LoginOutcome outcome;
  logIn(outcome);
  ASSERT_TRUE(waitUntil([&] { return outcome.successes == 1; }));
  auto button = KVDHelperBtn::shared();
  // Held weakly so that the test does not keep the timer alive itself; expiry then proves that its
  // last owner has let go.
  std::weak_ptr<platform::RepeatingTimer> running = button->timer();
  ASSERT_FALSE(running.expired());

  VorlinSDK::LoginOut();
  // The timer is gone before the request leaves.
  EXPECT_TRUE(running.expired());
  EXPECT_EQ(button->timer(), nullptr);
  EXPECT_TRUE(button->isHidden());
  EXPECT_EQ(ShareVale::sharedInstance().loginStyle(), 2u);
  ASSERT_TRUE(waitForRequests("login/logout", 1));
  // The manual clock moves on by 250 seconds without real waiting, so that a timer still running
  // would get its chance to send login/setTime.
  advanceSeconds(250);
  settleNetwork();
  EXPECT_TRUE(requests("login/setTime").empty());
  EXPECT_EQ(requests("login/logout").size(), 1u);
  // A logout started by the host is not echoed through its failure callback, unlike the button's
  // own FailedBlock.
  EXPECT_TRUE(outcome.failures.empty());
}

// ---- Return addresses -----------------------------------------------------------------

enum class Entry { Handle, Source, Options };

// `source` matters only for the Source and Options entries, as Handle passes none. Rows that leave
// out user and password get nullopt, meaning that the session's account must stay as it was.
struct ReturnRow {
  const char* name;
  const char* url;
  Entry entry;
  const char* source;
  bool companionConfigured;
  int payReturns;
  std::optional<std::string> user;
  std::optional<std::string> password;
};

class ReturnURLTest : public VorlinChannelTest, public ::testing::WithParamInterface<ReturnRow> {};

// One address can have two effects: a pay return, counted by the installed handler, or a quick
// login, seen as a changed account plus a notification. Each row states both expectations, so an
// address taken for the wrong kind fails.
TEST_P(ReturnURLTest, OnlyTheGamesSchemeCounts) {
  const auto& row = GetParam();
  if (row.companionConfigured) addSettings({{"ChannelCompanionAppID", "com.vorlin.box"}});
  int payReturns = 0;
  VorlinChannel::installAlipayReturn([&](const std::string& url) {
    ++payReturns;
    // The handler receives the address whole, including its scheme and query.
    EXPECT_EQ(url, row.url);
  });
  int quickLogins = 0;
  auto observer = platform::NotificationCenter::defaultCenter().addObserverForName(
      "SendQuickLogin", [&](const platform::Notification&) { ++quickLogins; });
  auto& session = ShareVale::sharedInstance();
  // Known values make an untouched account distinguishable from one that was overwritten or
  // cleared.
  session.setUserName(std::string("before"));
  session.setPassWord(std::string("before-pw"));

  platform::log::CaptureForTesting capture;
  auto& app = platform::Application::shared();
  switch (row.entry) {
    case Entry::Handle: VorlinSDK::handleOpenURL(app, row.url); break;
    case Entry::Source: VorlinSDK::openURL(app, row.url, std::string(row.source)); break;
    case Entry::Options:
      VorlinSDK::openURL(app, row.url, platform::OpenURLOptions{row.source});
      break;
  }
  EXPECT_EQ(payReturns, row.payReturns);
  EXPECT_EQ(session.userName(), row.user.value_or("before"));
  EXPECT_EQ(session.passWord(), row.password.value_or("before-pw"));
  // The notification goes out once when an account is taken over and not at all otherwise.
  EXPECT_EQ(quickLogins, row.user ? 1 : 0);
  EXPECT_EQ(session.loginStyle(), 0u);
  // The account handed in is never written to the log.
  for (const char* secret : {"alice", "Alice", "pw1", "pw9", "bob"})
    EXPECT_FALSE(capture.contains(secret)) << secret;
}

// Must equal the companion id that the test body puts into the settings, or the rows expecting a
// quick login would fail.
constexpr const char* kBox = "com.vorlin.box";

// A pay return needs the exact scheme and the host "safepay", case included; one more digit, as in
// 1019961, makes it another game's. A quick login needs the configured companion as source and a
// non-empty user and password. The first part need only contain the marker. In
// "xVOR_QUICKx&Alice&P&w/path" the second part gives the user Alice, the last part gives the
// password, and the path is cut off, leaving "w".
INSTANTIATE_TEST_SUITE_P(
    Rows, ReturnURLTest,
    ::testing::Values(
        ReturnRow{"safepay", "VorlinAliPayScheme101996://safepay/?result=1", Entry::Handle, "",
                  false, 1},
        ReturnRow{"safepay_options", "VorlinAliPayScheme101996://safepay/", Entry::Options, "x",
                  false, 1},
        ReturnRow{"other_game", "VorlinAliPayScheme1019961://safepay/", Entry::Handle, "", false,
                  0},
        ReturnRow{"scheme_case", "vorlinalipayscheme101996://safepay/", Entry::Handle, "", false,
                  0},
        ReturnRow{"host_case", "VorlinAliPayScheme101996://SafePay/", Entry::Handle, "", false, 0},
        ReturnRow{"other_host", "VorlinAliPayScheme101996://pay/", Entry::Source, kBox, true, 0},
        ReturnRow{"quick_from_companion", "VorlinAliPayScheme101996://VOR_QUICK&alice&pw1",
                  Entry::Source, kBox, true, 0, "alice", "pw1"},
        ReturnRow{"quick_options", "VorlinAliPayScheme101996://xVOR_QUICKx&Alice&P&w/path",
                  Entry::Options, kBox, true, 0, "Alice", "w"},
        ReturnRow{"quick_more_fields", "VorlinAliPayScheme101996://VOR_QUICK&bob&mid&pw9",
                  Entry::Source, kBox, true, 0, "bob", "pw9"},
        ReturnRow{"quick_without_source", "VorlinAliPayScheme101996://VOR_QUICK&alice&pw1",
                  Entry::Handle, "", true, 0},
        ReturnRow{"quick_empty_source", "VorlinAliPayScheme101996://VOR_QUICK&alice&pw1",
                  Entry::Options, "", true, 0},
        ReturnRow{"quick_other_source", "VorlinAliPayScheme101996://VOR_QUICK&alice&pw1",
                  Entry::Source, "com.other.app", true, 0},
        ReturnRow{"quick_not_configured", "VorlinAliPayScheme101996://VOR_QUICK&alice&pw1",
                  Entry::Source, kBox, false, 0},
        ReturnRow{"quick_one_part", "VorlinAliPayScheme101996://VOR_QUICK", Entry::Source, kBox,
                  true, 0},
        ReturnRow{"quick_empty_user", "VorlinAliPayScheme101996://VOR_QUICK&&pw1", Entry::Source,
                  kBox, true, 0},
        ReturnRow{"quick_empty_password", "VorlinAliPayScheme101996://VOR_QUICK&alice&",
                  Entry::Source, kBox, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Orientation ----------------------------------------------------------------------

TEST_F(VorlinChannelTest, TheMaskFollowsTheInfoPlist) {
  struct Row {
    const char* name;
    std::optional<platform::Json> orientations;
    std::uint32_t mask;
  };
  // The mask has one bit per orientation: 2 is portrait, and 8 + 16 = 24 is both landscapes. One
  // landscape entry brings in both, so portrait with landscape right gives 2 + 24 = 26. Upside
  // down alone counts as portrait, and an empty or missing list falls back to 24.
  const Row rows[] = {
      {"landscapes",
       platform::Json::array(
           {"UIInterfaceOrientationLandscapeLeft", "UIInterfaceOrientationLandscapeRight"}),
       24},
      {"portrait", platform::Json::array({"UIInterfaceOrientationPortrait"}), 2},
      {"upside_down_only", platform::Json::array({"UIInterfaceOrientationPortraitUpsideDown"}), 2},
      {"portrait_and_right",
       platform::Json::array(
           {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeRight"}),
       26},
      {"empty", platform::Json::array(), 24},
      {"missing", std::nullopt, 24},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Built anew for each row, so the "missing" row has no orientation key left over from the row
    // before.
    platform::Json info = {{"CFBundleIdentifier", "com.example.game"}};
    if (row.orientations) info["UISupportedInterfaceOrientations"] = *row.orientations;
    // The file changes between calls in one process, so the mask must follow the current plist and
    // not a value remembered from the first call.
    bundle().writeInfoPlist(info);
    const auto mask = VorlinSDK::supportedInterfaceOrientationsForWindow(
        platform::Application::shared(), nullptr);
    EXPECT_EQ(static_cast<std::uint32_t>(mask), row.mask);
  }
}

}  // namespace
}  // namespace channel::testing
