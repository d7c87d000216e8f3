// Login: the 3-second guard, the consent decision, the channel's login, the
// server login with its token rule and birthday, the refusal alert, and the
// channel's logout reported through a failed login.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <ostream>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "devserver/lib/Scenario.h"
#include "gamesdk/core/CoreBirthday.h"
#include "gamesdk/core/CoreLoginRefusalAlert.h"
#include "gamesdk/core/CoreProcessExit.h"
#include "gamesdk/core/ZRJHUUID.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLOpener.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/CoreEntityFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using devserver::Reply;
using platform::Json;

// Local noon of a calendar day, as the device's clock would show it.
platform::WallTime localNoon(int year, int month, int day) {
  // std::tm counts years from 1900 and months from 0, so 15 March 2024 is stored as 124, 2 and 15.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  // Noon is far from both midnights, so a shift of an hour cannot move the result to another day.
  local.tm_hour = 12;
  // A negative value lets mktime work out whether daylight saving time applies on that day. A
  // fixed 0 would put summer dates an hour off where it does.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

class CoreLoginTest : public CoreEntityTest {
 protected:
  // Counts the logins that reached the channel. The tests use it to tell an accepted start from
  // one that was ignored or held back by the consent pop-up.
  std::size_t channelLogins() { return channel().callCount("loadLoginViewResultSuccess"); }

  // A login start, with the queued channel login run.
  void startLogin() {
    core().zrjh_lightLoginStart();
    // The core posts the channel's login to the main queue, so without this turn the channel would
    // not have been called yet.
    platform::mainQueue()->runPending();
  }

  // The channel answers the pending login; waits until the server's reply
  // has been handled.
  void channelSucceeds(std::optional<std::string> loginTime = "1714528800",
                       std::optional<std::string> userName = "demo_player",
                       std::optional<std::string> sign = "sign-7c4a8d09ca37") {
    // Counted before the answer, so that the wait below is for the request this login causes. With
    // one earlier login it waits for the second request, not the first again.
    const std::size_t before = requests("/login/index").size();
    // In a helper that returns void, a failed ASSERT leaves just the helper. The calling test goes
    // on and fails at its own checks.
    ASSERT_TRUE(channel().succeedLogin(loginTime, userName, sign));
    ASSERT_TRUE(waitForRequest("/login/index", before + 1).has_value());
  }

  // Gives null when there is no root controller, when nothing is presented, and when what is
  // presented is not an alert, so tests can poll it until an alert appears.
  std::shared_ptr<platform::AlertController> presentedAlert() {
    auto root = ui().window()->rootViewController();
    return root ? std::dynamic_pointer_cast<platform::AlertController>(
                      root->presentedViewController())
                : nullptr;
  }
};

// The clock stands at 0, 1000, 2999 and 3000 ms at the four starts. The first and the last go
// through, so the guard ends at exactly three seconds, and starts ignored in between do not
// lengthen it.
TEST_F(CoreLoginTest, OneLoginEveryThreeSeconds) {
  startLogin();
  EXPECT_EQ(channelLogins(), 1u);
  EXPECT_EQ(props().callCount("props_closeSocket"), 1u);

  clock().advance(1s);
  startLogin();
  EXPECT_EQ(channelLogins(), 1u);
  // An ignored start has no side effects: the service's socket is not closed again and the player
  // sees no error text.
  EXPECT_EQ(props().callCount("props_closeSocket"), 1u);
  EXPECT_TRUE(hud().errorTexts().empty());

  clock().advance(1999ms);
  startLogin();
  EXPECT_EQ(channelLogins(), 1u);

  clock().advance(1ms);
  startLogin();
  EXPECT_EQ(channelLogins(), 2u);
  EXPECT_EQ(props().callCount("props_closeSocket"), 2u);
}

TEST_F(CoreLoginTest, TheChannelLoginStartsOnALaterTurn) {
  core().zrjh_lightLoginStart();
  // The start closes the service's socket at once but merely queues the channel's login, so the
  // count is still zero when the call returns.
  EXPECT_EQ(channelLogins(), 0u);
  EXPECT_EQ(props().callCount("props_closeSocket"), 1u);
  platform::mainQueue()->runPending();
  EXPECT_EQ(channelLogins(), 1u);
}

// One combination of the game list's "privacy" and the consent in the user defaults, and whether
// the pop-up must come up.
struct ConsentCase {
  const char* name;
  Json privacy;                       // null: no key
  // Without a value the key is not written at all, which is a different case from a stored "0".
  std::optional<std::string> stored;  // "kZRJHServiceShow"
  bool asks;
};

void PrintTo(const ConsentCase& c, std::ostream* os) {
  *os << c.name;
}

class CoreConsentDecisionTest : public CoreLoginTest,
                                public ::testing::WithParamInterface<ConsentCase> {};

// The two outcomes exclude each other: a start either asks for consent or reaches the channel.
TEST_P(CoreConsentDecisionTest, AsksOnlyWhenTheGameWantsItAndNoConsentIsStored) {
  const ConsentCase& c = GetParam();
  Json list{{"game_id", 101996}};
  // A null leaves the key out of the list; it does not write a JSON null.
  if (!c.privacy.is_null()) list["privacy"] = c.privacy;
  environment().writeGameList(list);
  if (c.stored)
    platform::UserDefaults::standardUserDefaults().setString(*c.stored, "kZRJHServiceShow");

  startLogin();

  EXPECT_EQ(popups().count("showConsent"), c.asks ? 1u : 0u);
  EXPECT_EQ(channelLogins(), c.asks ? 0u : 1u);
}

// "privacy" asks as the text "1" and as the number 1. A stored "0" does not count as consent, so
// the player is asked again. With "0" or no key in the list, a missing consent does not matter.
INSTANTIATE_TEST_SUITE_P(
    Settings, CoreConsentDecisionTest,
    ::testing::Values(ConsentCase{"PrivacyWithoutConsent", "1", std::nullopt, true},
                      ConsentCase{"PrivacyNumberWithoutConsent", 1, std::nullopt, true},
                      ConsentCase{"PrivacyWithRefusedValue", "1", "0", true},
                      ConsentCase{"PrivacyWithConsent", "1", "1", false},
                      ConsentCase{"NoPrivacy", "0", std::nullopt, false},
                      ConsentCase{"NoKey", nullptr, std::nullopt, false}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return info.param.name; });

// The world for tests of the pop-up itself: the game list asks for consent and none is stored, so
// the first startLogin() brings the pop-up up.
class CoreConsentTest : public CoreLoginTest {
 protected:
  void SetUp() override {
    // The base builds the world first, and the game list is then written into it.
    CoreLoginTest::SetUp();
    environment().writeGameList({{"game_id", 101996}, {"privacy", "1"}});
  }
};

TEST_F(CoreConsentTest, AgreeingStoresTheConsentAndLogsInWithoutASecondTap) {
  startLogin();
  ASSERT_EQ(popups().consents().size(), 1u);
  EXPECT_EQ(popups().consents().front().content, JHLCoreEntity::kConsentText);
  EXPECT_TRUE(core().isShowingConsent());

  // Taps while the pop-up is up stack no second one.
  clock().advance(3s);
  startLogin();
  EXPECT_EQ(popups().consents().size(), 1u);
  EXPECT_EQ(channelLogins(), 0u);

  // The consent is stored within this call, as the next line reads it before the queue runs. The
  // channel's login is queued and follows on the turn after.
  popups().consents().front().agree();
  EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey("kZRJHServiceShow"), "1");
  platform::mainQueue()->runPending();
  EXPECT_EQ(channelLogins(), 1u);
  EXPECT_FALSE(core().isShowingConsent());

  // With the consent stored, a start after the guard's three seconds goes straight to the channel,
  // so the pop-up count stays at one.
  clock().advance(3s);
  startLogin();
  EXPECT_EQ(popups().consents().size(), 1u);
  EXPECT_EQ(channelLogins(), 2u);
}

// The real ending skips the context's end: what the defaults and the
// keychain still hold behind is on disk before it, as the ending finds the
// files.
TEST_F(CoreConsentTest, DisagreeingEndsTheProcessWithTheDefaultsOnDisk) {
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  // A marker goes into each store before the refusal. The test later looks for both in the files
  // themselves.
  ASSERT_TRUE(defaults.stageObject("kept", "ZRJHExitProbe"));
  auto& keychain = platform::Keychain::defaultKeychain();
  ASSERT_TRUE(keychain.set("ZRJHExitProbe", "ZRJHExitProbe", "kept-secret").has_value());
  std::string fileAtExit;
  std::string keychainAtExit;
  // Reads the bytes of the file and does not ask the stores, which could answer from memory. A
  // missing file gives an empty string, so the searches below fail.
  const auto raw = [](const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // Takes the place of the real ending and copies both files at that very moment. Reading them
  // after disagree() had returned could hide a write that came too late.
  setProcessExitForTesting([&](int) {
    fileAtExit = raw(defaults.filePath());
    keychainAtExit = raw(keychain.storePath());
  });
  startLogin();
  ASSERT_EQ(popups().consents().size(), 1u);
  popups().consents().front().disagree();
  // Searches for the marker's name, not its value, and prints the whole file when it is missing.
  EXPECT_NE(fileAtExit.find("ZRJHExitProbe"), std::string::npos) << fileAtExit;
  // Service names are kept as text, values hex-encoded.
  EXPECT_NE(keychainAtExit.find("ZRJHExitProbe"), std::string::npos) << keychainAtExit;
}

TEST_F(CoreConsentTest, TheConsentTextIsTheAgreedOne) {
  const std::string text = JHLCoreEntity::kConsentText;
  // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
  // that the text begins with these words.
  EXPECT_EQ(text.rfind("感谢您信任并选择本游戏。\n我们非常重视", 0), 0u);
  EXPECT_NE(text.find("《用户服务协议》和《用户隐私政策》"), std::string::npos);
  EXPECT_NE(text.find("\n如您已详细阅读并接受全部条款，请点击“同意”开始使用我们的服务。"),
            std::string::npos);
}

TEST_F(CoreConsentTest, DisagreeingEndsTheProcess) {
  startLogin();
  ASSERT_EQ(popups().consents().size(), 1u);
  popups().consents().front().disagree();
  // The recorded list must equal {1}: the ending was asked for exactly once, with status 1. The
  // test process itself goes on, which allows the checks below.
  EXPECT_EQ(exits(), std::vector<int>{1});
  // Runs whatever the refusal may have queued, so that a login posted by mistake would be counted.
  platform::mainQueue()->runPending();
  EXPECT_EQ(channelLogins(), 0u);
  // A refusal stores nothing, not even a "0", so the next login start finds no consent and asks
  // again.
  EXPECT_FALSE(
      platform::UserDefaults::standardUserDefaults().stringForKey("kZRJHServiceShow").has_value());
}

TEST_F(CoreConsentTest, TheLinksOpenTheAgreementPages) {
  launch();
  startLogin();
  ASSERT_EQ(popups().consents().size(), 1u);
  popups().consents().front().openPrivacyPolicy();
  popups().consents().front().openUserAgreement();

  const std::string site = platform::Settings::shared().string("AgreementSiteBaseURL").value_or("");
  // The configured site already has a scheme and must appear unchanged in the links. A missing
  // setting becomes empty text and stops the test here.
  ASSERT_EQ(site.rfind("http://", 0), 0u);
  // Both links lead to the same page with the same game and platform ids. Only "type" tells the
  // policy from the agreement, and the list keeps the order of the taps.
  EXPECT_EQ(platform::URLOpener::shared().openedURLs(),
            (std::vector<std::string>{
                site + "/gamePrivacy/index.html?gameId=101996&platformId=256&type=privacy",
                site + "/gamePrivacy/index.html?gameId=101996&platformId=256&type=user"}));
}

TEST_F(CoreConsentTest, AnAgreementSiteWithoutASchemeIsHttpsAndNoSiteOpensNothing) {
  const struct {
    const char* site;
    std::vector<std::string> opened;
  } cases[] = {
      {"agreements.example.com",
       {"https://agreements.example.com/gamePrivacy/"
        "index.html?gameId=101996&platformId=256&type=privacy"}},
      {"", {}},
  };
  launch();
  startLogin();
  ASSERT_EQ(popups().consents().size(), 1u);
  // Both rounds tap the same pop-up, though the setting changes in between, so the site has to be
  // looked up at the tap and not when the pop-up is made.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.site);
    // Starts from the fixture's own settings file so that just the agreement site changes and the
    // servers' other entries stay valid.
    auto values = platform::readPropertyList(devServer().settingsPath());
    ASSERT_TRUE(values.has_value());
    (*values)["AgreementSiteBaseURL"] = c.site;
    platform::Settings::install(platform::Settings(*values));
    // A new opener begins with an empty record. Otherwise the link of the first round would still
    // be listed in the second.
    platform::ApplicationContext::current().registerSingleton(
        std::make_shared<platform::URLOpener>());
    popups().consents().front().openPrivacyPolicy();
    EXPECT_EQ(platform::URLOpener::shared().openedURLs(), c.opened);
  }
}

TEST_F(CoreLoginTest, TheServerLoginCarriesTheChannelAccountAndTheHostGetsThePlayer) {
  launch();
  // The birthday is counted back from the device's date, so the date is fixed before the login.
  // 2024-03-15 less 19 years, 2 months and 1 day gives the 2005-01-14 expected below.
  clock().setWallTime(localNoon(2024, 3, 15));
  startLogin();
  channelSucceeds();

  const auto login = requests("/login/index").front();
  // The channel's values travel under other names: the sign as "token", the user name as "uid" and
  // the login time as "channel_code".
  EXPECT_EQ(login.form, (devserver::FieldList{{"game_id", "101996"},
                                              {"token", "sign-7c4a8d09ca37"},
                                              {"platform_id", "256"},
                                              {"uid", "demo_player"},
                                              {"channel_code", "1714528800"},
                                              {"os_type", "2"}}));
  ASSERT_TRUE(waitUntil([&] { return host().count("zrjh_LightGetChannelLoginCallBack") == 1; }));
  const auto call = host().calls("zrjh_LightGetChannelLoginCallBack").front();
  EXPECT_TRUE(call.onMainThread);
  // The token handed to the host is the one from the server's reply, not the channel's sign that
  // was sent as "token" in the request.
  EXPECT_EQ(call.argument, (Json{{"channel_id", "256"},
                                 {"super_user_id", "10001"},
                                 {"token", "5f2b8c1d9e0a4b7c"},
                                 {"auth", "1"},
                                 {"birthday", "2005-01-14"}}));
  EXPECT_EQ(core().super_user_id(), "10001");
}

TEST_F(CoreLoginTest, MissingChannelValuesAreSentAsThePlatformReadsThem) {
  launch();
  startLogin();
  // The two missing values are sent differently: no login time becomes empty text, while no user
  // name becomes the text "(null)".
  channelSucceeds(std::nullopt, std::nullopt, "sign-1");
  const auto login = requests("/login/index").front();
  EXPECT_EQ(login.formField("channel_code"), "");
  EXPECT_EQ(login.formField("uid"), "(null)");
}

// A token as the server may send it. It is held as JSON because the table also needs a number and
// a null.
struct TokenCase {
  const char* name;
  Json token;
  bool reported;
};

void PrintTo(const TokenCase& c, std::ostream* os) {
  *os << c.name;
}

class CoreLoginTokenTest : public CoreLoginTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(CoreLoginTokenTest, OnlyATokenLongerThanFiveCharactersIsReported) {
  const TokenCase& c = GetParam();
  scenario()
      .on("sdk", "POST", "/login/index")
      .replyJson({{"code", 200},
                  {"msg", "ok"},
                  {"data", {{"super_user_id", "10001"}, {"token", c.token}}}});
  launch();
  startLogin();
  channelSucceeds();

  // Waits for the stored reply and not for the host, which hears nothing in the rows with a
  // refused token.
  ASSERT_TRUE(waitUntil([&] { return core().loginResponse().is_object(); }));
  EXPECT_EQ(host().count("zrjh_LightGetChannelLoginCallBack"), c.reported ? 1u : 0u);
  // The player's id is taken from the reply even when the token is too short to be reported.
  EXPECT_EQ(core().super_user_id(), "10001");
}

// Length is counted in characters, not bytes: five Chinese characters take 15 bytes in UTF-8 and
// are still too short. The number 1234567 is read as seven characters. Length alone is not enough,
// as "(null)" has six and the row of spaces eight, and both are refused.
INSTANTIATE_TEST_SUITE_P(Tokens, CoreLoginTokenTest,
                         ::testing::Values(TokenCase{"FiveCharacters", "12345", false},
                                           TokenCase{"SixCharacters", "123456", true},
                                           TokenCase{"SixChineseCharacters", "一二三四五六", true},
                                           TokenCase{"FiveChineseCharacters", "一二三四五", false},
                                           TokenCase{"Number", 1234567, true},
                                           TokenCase{"Null", nullptr, false},
                                           TokenCase{"NullText", "(null)", false},
                                           TokenCase{"Spaces", "        ", false}),
                         [](const ::testing::TestParamInfo<TokenCase>& info) {
                           return info.param.name;
                         });

TEST_F(CoreLoginTest, ARefusedLoginShowsTheServersMessageWithTheCopyAction) {
  scenario()
      .on("sdk", "POST", "/login/index")
      .replyJson({{"code", 300}, {"msg", "账号已封禁"}, {"data", Json::array()}});
  launch();
  startLogin();
  channelSucceeds();

  ASSERT_TRUE(waitUntil([&] { return presentedAlert() != nullptr; }));
  auto alert = presentedAlert();
  EXPECT_FALSE(alert->title().has_value());
  EXPECT_EQ(alert->message(), "账号已封禁");
  // Stops the test if the count is wrong, because the next lines index into the list.
  ASSERT_EQ(alert->actions().size(), 2u);
  EXPECT_EQ(alert->actions()[0]->title(), "复制设备码");
  EXPECT_EQ(alert->actions()[0]->style(), platform::AlertActionStyle::Default);
  EXPECT_EQ(alert->actions()[1]->title(), "取消");
  EXPECT_EQ(alert->actions()[1]->style(), platform::AlertActionStyle::Cancel);
  // The host is not told of a refused login, neither now nor after the player has chosen an
  // action.
  EXPECT_EQ(host().total(), 0u);
  EXPECT_TRUE(hud().errorTexts().empty());

  clock().advance(1s);
  EXPECT_TRUE(alert->chooseAction("复制设备码"));
  clock().advance(1s);
  // The copied code is the same device id that the operations service receives at launch.
  EXPECT_EQ(platform::Pasteboard::generalPasteboard().string(), ZRJHUUID::uuidForDevice());
  EXPECT_EQ(host().total(), 0u);
}

TEST_F(CoreLoginTest, ANullMessageIsShownAsNoText) {
  scenario()
      .on("sdk", "POST", "/login/index")
      .replyJson({{"code", 300}, {"msg", nullptr}, {"data", nullptr}});
  launch();
  startLogin();
  channelSucceeds();
  ASSERT_TRUE(waitUntil([&] { return presentedAlert() != nullptr; }));
  // A null message becomes empty text here, unlike the missing user name, which is sent as
  // "(null)".
  EXPECT_EQ(presentedAlert()->message(), "");
  EXPECT_EQ(host().total(), 0u);
}

// Code 400 shows the message twice, in the alert and in the HUD, while the refusal with code 300
// above leaves the HUD empty. The reply has no "data" member, which must not disturb either of
// them.
TEST_F(CoreLoginTest, ARefusalWithCode400IsAlsoShownInTheHud) {
  scenario().on("sdk", "POST", "/login/index").replyJson({{"code", 400}, {"msg", "参数错误"}});
  launch();
  startLogin();
  channelSucceeds();
  ASSERT_TRUE(waitUntil([&] { return presentedAlert() != nullptr; }));
  EXPECT_EQ(presentedAlert()->message(), "参数错误");
  // Waited for separately, as the HUD's text need not arrive together with the alert.
  ASSERT_TRUE(waitUntil([&] { return !hud().errorTexts().empty(); }));
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"参数错误"});
}

TEST_F(CoreLoginTest, AnUnreachableServerLoginShowsTheFailureText) {
  scenario().on("sdk", "POST", "/login/index").reply(Reply::drop());
  launch();
  startLogin();
  channelSucceeds();
  ASSERT_TRUE(waitUntil([&] { return !hud().errorTexts().empty(); }));
  // Checks that there is some text but not its wording. A dropped connection carries no server
  // message, so the alert with the copy action must stay away.
  EXPECT_FALSE(hud().errorTexts().front().empty());
  EXPECT_EQ(host().total(), 0u);
  EXPECT_EQ(presentedAlert(), nullptr);
}

// A failure code from the channel and whether it stands for a logout made in the channel's own
// screens.
struct ChannelFailureCase {
  const char* name;
  long code;
  bool logsOut;
};

void PrintTo(const ChannelFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class CoreChannelLoginFailureTest : public CoreLoginTest,
                                    public ::testing::WithParamInterface<ChannelFailureCase> {};

TEST_P(CoreChannelLoginFailureTest, OnlyALogoutFromTheChannelsScreensIsPassedOn) {
  const ChannelFailureCase& c = GetParam();
  startLogin();
  ASSERT_TRUE(channel().failLogin(c.code, "message"));
  EXPECT_EQ(host().total(), 0u);  // not on the channel's own turn
  platform::mainQueue()->runPending();

  // A logout reaches both the host and the operations service, once each. Other failures reach
  // neither.
  EXPECT_EQ(host().count("logOutCallBack"), c.logsOut ? 1u : 0u);
  EXPECT_EQ(props().callCount("props_logout"), c.logsOut ? 1u : 0u);
  if (c.logsOut) {
    EXPECT_TRUE(host().calls("logOutCallBack").front().onMainThread);
    // The host gets the text "success" although the news arrived as a failed login, since from its
    // side the logout worked.
    EXPECT_EQ(host().last("logOutCallBack"), "success");
  }
  // A failed channel login has no account to send on, so no server login may follow.
  EXPECT_EQ(requests("/login/index").size(), 0u);
}

// Only -9 means a logout. Its neighbours -8 and -10 are in the table to show that the code is
// compared exactly and not as a range.
INSTANTIATE_TEST_SUITE_P(Codes, CoreChannelLoginFailureTest,
                         ::testing::Values(ChannelFailureCase{"LoggedOut", -9, true},
                                           ChannelFailureCase{"UpdateRequired", -10, false},
                                           ChannelFailureCase{"RequestFailed", 501, false},
                                           ChannelFailureCase{"RegistrationRefused", -8, false},
                                           ChannelFailureCase{"ServerStatus", 0, false}),
                         [](const ::testing::TestParamInfo<ChannelFailureCase>& info) {
                           return info.param.name;
                         });

// 19 years, 2 months and 1 day back, unit by unit, pinned to month ends.
TEST(CoreBirthdayTest, NineteenYearsTwoMonthsAndADayBefore) {
  // The day is cut to the month's length after each unit. 2024-04-30 becomes 2005-04-30, then
  // 2005-02-28 as there is no 30th, then 2005-02-27. 2027-04-30 lands in the leap year 2008, so it
  // goes through 02-29 to 02-28. The order counts: 2024-02-29 is first cut to 2005-02-28, then
  // gives 2004-12-28 and 2004-12-27, where taking the months first would end a day later.
  const struct {
    int year, month, day;
    const char* birthday;
  } table[] = {
      {2024, 3, 15, "2005-01-14"}, {2024, 3, 31, "2005-01-30"},  {2024, 4, 30, "2005-02-27"},
      {2024, 2, 29, "2004-12-27"}, {2024, 5, 31, "2005-03-30"},  {2024, 3, 1, "2004-12-31"},
      {2024, 1, 1, "2004-10-31"},  {2024, 12, 31, "2005-10-30"}, {2028, 4, 30, "2009-02-27"},
      {2027, 4, 30, "2008-02-28"}, {2026, 1, 1, "2006-10-31"},
  };
  // EXPECT lets the remaining rows run after a failure, and the date printed with it tells which
  // row was wrong.
  for (const auto& row : table)
    EXPECT_EQ(birthdayText(localNoon(row.year, row.month, row.day)), row.birthday)
        << row.year << "-" << row.month << "-" << row.day;
}

}  // namespace
}  // namespace gamesdk::testing
