// The login window against the channel stand-in: the whole road from a
// typed login to the floating button, the automatic-login rule, the
// refusals that reach the facade, and one window at a time.
#include <nlohmann/json.hpp>

#include "platform/values/TextOf.h"

#include "channel/helperbutton/KVDHelperBtn.h"
#include "channel/models/LoginResponses.h"
#include "gamesdk/core/ZRJHLightChannelDelegate.h"
#include "gamesdk/core/libZRJHLightChannel.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "tests/channel/login/LoginWindowDriver.h"
#include "tests/channel/login/LoginWorld.h"

namespace channel::testing {
namespace {

using platform::Json;

// Follows the login window from the typed login to the host's callbacks and checks the requests
// sent, the session values and the views on screen along the way. Replies are waited for, while
// delays and animations are moved on with advanceSeconds, so a test can look at the state just
// before a step is due. roadSubAccounts supplies the one sub-account whose name, sign and login
// time are followed to the facade and, in the last test, to the channel adapter.
platform::Json roadSubAccounts() {
  return Json{{"code", 1},
              {"msg", "success"},
              {"headimage", ""},
              {"data", Json::array({Json{{"id", 3},
                                         {"nickname", "主号"},
                                         {"username", "sub1"},
                                         {"sign", "sg"},
                                         {"login_time", "170"},
                                         {"lasttime", "1"}}})}};
}

// The order of the steps is what counts: the session is filled first, the notice follows, then the
// list, the choice and the host's callback. Checks that a step has not happened yet stand before
// the clock is moved on.
TEST_F(LoginWorld, TypedLoginRunsTheStepsAndHandsTheSubAccountOn) {
  // The stored id 6 differs from the 7 in the reply, and the session must hold 7 once the notice
  // is up.
  ShareVale::sharedInstance().setNoticeId(std::string("6"));
  replyWith("Sdkmsg/getmsg",
            Json{{"code", 1}, {"data", {{"id", 7}, {"status", "0"}, {"content", "新服开启"}}}});
  replyWith("loginxiao/xiaohao", roadSubAccounts());
  replyWith("Index/adddllog", Json{{"a", 1}, {"b", "ok"}});

  openWindow();
  ASSERT_TRUE(window());
  // Despite its name, keyWindow() gives a window that is on screen without being the key one.
  EXPECT_FALSE(window()->keyWindow()->isKeyWindow());
  logInWithPassword("player01", "secret1");
  ASSERT_TRUE(waitForLoginData());
  const auto login = requests("login/dologin");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].bodyField("z"), std::optional<std::string>("player01"));
  EXPECT_EQ(login[0].bodyField("b"), std::optional<std::string>("secret1"));
  // Accepted: the session holds the account before any step.
  auto& session = ShareVale::sharedInstance();
  // Name and password come from the accepted reply and not from the fields: player01 and secret1
  // were typed, main_player and pw123456 are stored.
  EXPECT_EQ(session.userName(), std::optional<std::string>("main_player"));
  EXPECT_EQ(session.passWord(), std::optional<std::string>("pw123456"));
  EXPECT_EQ(session.sid(), std::optional<std::string>("9"));
  EXPECT_EQ(session.loginStyle(), 1u);
  EXPECT_TRUE(platform::ViewProgressIndicator::indicatorIn(*window()->loginView()));

  // The notice is asked for one second later.
  settleNetwork();
  // The network is quiet and the clock has not moved, so the request is held back and not merely
  // slow.
  EXPECT_TRUE(requests("Sdkmsg/getmsg").empty());
  advanceSeconds(1);
  ASSERT_TRUE(waitUntil([&] { return byId("VLNoticeVC") != nullptr; }));
  // The panel makes way for the notice and is shown again when the chooser comes up.
  EXPECT_TRUE(window()->loginView()->isHidden());
  EXPECT_FALSE(platform::ViewProgressIndicator::indicatorIn(*window()->loginView()));
  EXPECT_EQ(session.noticeId(), std::optional<std::string>("7"));
  EXPECT_TRUE(showsText("新服开启"));

  tap("notice_close");
  EXPECT_FALSE(byId("VLNoticeVC"));
  ASSERT_TRUE(waitUntil([&] { return byId("sub_row_0") != nullptr; }));
  EXPECT_FALSE(window()->loginView()->isHidden());
  const auto list = requests("loginxiao/xiaohao");
  ASSERT_EQ(list.size(), 1u);
  // The list is asked for under the stored main_player, not under the typed name.
  EXPECT_EQ(list[0].bodyField("z"), std::optional<std::string>("main_player"));
  EXPECT_EQ(list[0].bodyField("t"), std::optional<std::string>("ios"));

  tap("sub_row_0");
  ASSERT_TRUE(waitForRequests("Index/adddllog", 1));
  const auto log = requests("Index/adddllog")[0];
  // Both names are logged: the chosen sub-account as xh, the main account as username.
  EXPECT_EQ(log.formField("xh"), std::optional<std::string>("sub1"));
  EXPECT_EQ(log.formField("username"), std::optional<std::string>("main_player"));
  EXPECT_EQ(log.formField("version"), std::optional<std::string>("4"));
  ASSERT_TRUE(waitUntil([&] { return ShareVale::sharedInstance().subUserName().has_value(); }));
  EXPECT_EQ(session.subUserName(), std::optional<std::string>("sub1"));
  // The id stays the JSON number it was in the reply; the text "3" would not compare equal.
  EXPECT_EQ(*session.xiaohao_id, Json(3));
  EXPECT_EQ(session.xiaohao_nickName, std::optional<std::string>("主号"));

  // The panel falls out, then the host hears of the sub-account.
  EXPECT_TRUE(successes.empty());
  // Enough for the fall but not for the fade, which takes another 0.35 seconds; the callback has
  // to come between the two.
  advanceSeconds(0.35);
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes[0].loginTime, "170");
  EXPECT_EQ(successes[0].userName, "sub1");
  EXPECT_EQ(successes[0].sign, "sg");
  EXPECT_EQ(successes[0].rzStatus, "1");
  EXPECT_EQ(session.isRz(), Json("1"));
  auto button = KVDHelperBtn::shared();
  EXPECT_FALSE(button->isHidden());
  EXPECT_TRUE(button->loginData());
  EXPECT_TRUE(failures.empty());

  // The window fades and goes.
  advanceSeconds(0.35);
  EXPECT_FALSE(window());

  // The online-time report runs on the button's timer.
  advanceSeconds(120);
  EXPECT_TRUE(waitForRequests("login/setTime", 1));
}

// Reads presentation values, since these show how far an animation has come. No login is made, so
// the callbacks can be empty.
TEST_F(LoginWorld, WindowDimsTheGameAndThePanelDropsIn) {
  VorlinSDK::loadLoginViewResultSuccess([](const auto&, const auto&, const auto&, const auto&) {},
                                        [](long, const std::string&) {});
  driver().settle();
  auto vc = window();
  ASSERT_TRUE(vc);
  auto keyWindow = vc->keyWindow();
  EXPECT_FALSE(keyWindow->isKeyWindow());
  EXPECT_EQ(keyWindow->frame(), platform::Screen::main().bounds());
  auto panel = vc->loginView();
  EXPECT_EQ(panel->cornerRadius(), 8);
  EXPECT_TRUE(panel->clipsToBounds());
  // Early on: the game dims, the panel is on its way from 600 points above.
  advanceSeconds(0.05);
  const auto dim = keyWindow->presentation().backgroundColor;
  // Strictly between 0 and the final 0.5, which shows a dimming that has begun and is still under
  // way.
  EXPECT_GT(dim.a, 0.0);
  EXPECT_LT(dim.a, 0.45);
  EXPECT_LT(panel->presentation().transform.ty, -1);
  // 0.05 + 0.55 = 0.6 seconds in all, by which time both animations have to be at their end.
  advanceSeconds(0.55);
  EXPECT_NEAR(keyWindow->presentation().backgroundColor.a, 0.5, 1e-6);
  EXPECT_NEAR(panel->presentation().transform.ty, 0, 1e-6);
}

// The rows are all six pairs of the styles 0, 1 and 2 with the switch; style 1 with the switch off
// is the one that sends.
TEST_F(LoginWorld, AutomaticLoginOnlyAfterALoginThatWasNotSwitchedOff) {
  struct Row {
    std::uint64_t style;
    bool notAuto;
    bool sends;
  };
  // The row that sends comes last: its login stays unanswered, and a row
  // after it could not wait for the network to go quiet.
  const Row rows[] = {{0, false, false}, {0, true, false}, {1, true, false},
                      {2, false, false}, {2, true, false}, {1, false, true}};
  // The request log covers all rows, so these totals turn it into what a single row has added.
  std::size_t sentBefore = 0;
  std::size_t windowsBefore = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "loginStyle " << row.style << " notAuto " << row.notAuto);
    auto& session = ShareVale::sharedInstance();
    session.setLoginStyle(row.style);
    session.setIsNotAutoLogin(row.notAuto);
    // With name and password emptied, the decision rests on the style and the switch alone.
    session.setUserName(std::nullopt);
    session.setPassWord(std::nullopt);
    // With no answer coming, the indicator is still up when the sending row looks for it.
    replyWith("login/dologin", devserver::Reply::never());
    openWindow();
    if (row.sends) {
      // Its login stays unanswered: wait for the two requests of the build.
      ASSERT_TRUE(waitForRequests("login/dologin", sentBefore + 1));
      ASSERT_TRUE(waitForRequests("login/oneRegister", windowsBefore + 1));
    } else {
      settleNetwork();
    }
    const auto sent = requests("login/dologin");
    EXPECT_EQ(sent.size() - sentBefore, row.sends ? 1u : 0u);
    if (row.sends) {
      // The empty stored name goes out as it is, while the panel drops.
      EXPECT_TRUE(platform::ViewProgressIndicator::indicatorIn(*window()->loginView()));
    }
    sentBefore = sent.size();
    // A suggested name is asked for at every build.
    EXPECT_EQ(requests("login/oneRegister").size(), ++windowsBefore);
    // Close this window for the next row.
    if (auto vc = window()) {
      vc->releaseWindow();
    }
    driver().settle();
  }
}

// A refusal brings code 0 with the server's own text, a dropped connection 501 with 服务器错误. One
// window serves both rows, so the second also shows that the pages still work after a failure.
TEST_F(LoginWorld, RefusedAndFailedLoginsReachTheFacadeOnceAndKeepThePages) {
  struct Row {
    const char* name;
    devserver::Reply reply;
    long code;
    std::string message;
  };
  const Row rows[] = {
      {"refusal", devserver::Reply::json(Json{{"z", 0}, {"x", "密码错误"}}), 0, "密码错误"},
      {"no network", devserver::Reply::drop(), 501, "服务器错误"},
  };
  openWindow();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Emptied in each row, so that a size of 1 means one report for this login.
    failures.clear();
    replyWith("login/dologin", row.reply);
    tap("pwd_login");
    // In the second row the fields and the agreement are still set from the first, so the tap
    // above has already sent the login; filling them in again would send another.
    if (!byId<platform::Button>("pwd_agree")->isSelected()) logInWithPassword();
    ASSERT_TRUE(waitUntil([&] { return !failures.empty(); }));
    // Leaves time for a second report to arrive before they are counted.
    settleNetwork();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, row.code);
    EXPECT_EQ(failures[0].second, row.message);
    EXPECT_TRUE(showsText(row.message));
    EXPECT_FALSE(platform::ViewProgressIndicator::indicatorIn(*window()->loginView()));
    EXPECT_FALSE(window()->loginData());
    advanceSeconds(3);
  }
  EXPECT_TRUE(successes.empty());
}

// The second call must end at the same controller, with as many visible windows as before and no
// further request for a suggested name, which a new build would make.
TEST_F(LoginWorld, ASecondRequestWhileOpenOpensNoSecondWindow) {
  openWindow();
  auto first = window();
  ASSERT_TRUE(first);
  const auto windows = platform::Application::shared().visibleWindows().size();
  openWindow();
  settleNetwork();
  EXPECT_EQ(window(), first);
  EXPECT_EQ(platform::Application::shared().visibleWindows().size(), windows);
  EXPECT_EQ(requests("login/oneRegister").size(), 1u);
}

// The server still answers the login, but that answer may neither start the next step nor report
// success or failure.
TEST_F(LoginWorld, RepliesAfterTheWindowWentDoNothing) {
  openWindow();
  tap("type_password");
  type("pwd_name", "player01");
  type("pwd_password", "secret1");
  tap("pwd_agree");
  // A weak pointer keeps the test from holding the controller itself; if the pending request owned
  // it, expired() would be false after the release.
  std::weak_ptr<VLLoginVC> gone = window();
  // The request leaves, and the window goes before its reply is read.
  window()->pwdLoginWithName("player01", "secret1");
  window()->releaseWindow();
  EXPECT_TRUE(gone.expired());
  ASSERT_TRUE(waitForRequests("login/dologin", 1));
  settleNetwork();
  // Longer than the one second before the notice is asked for, so a step still scheduled would
  // show up as a request.
  advanceSeconds(2);
  settleNetwork();
  EXPECT_TRUE(requests("Sdkmsg/getmsg").empty());
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(successes.empty());
  EXPECT_FALSE(ShareVale::sharedInstance().loginStyle() == 1);
}

// Keeps each payload, so that a callback delivered twice shows in the size.
class AdapterLoginListener : public gamesdk::ZRJHLightChannelDelegate {
 public:
  void zrjhChannel_LightGetChannelLoginCallBack(const platform::Json& data) override {
    logins.push_back(data);
  }
  std::vector<platform::Json> logins;
};

TEST_F(LoginWorld, TheChosenSubAccountReachesTheChannelAdapter) {
  auto listener = std::make_shared<AdapterLoginListener>();
  auto adapter = gamesdk::libZRJHLightChannel::sharedInstance();
  adapter->setDelegate(listener);
  prepareLoginThroughWindow(scenario());
  // Set after the general preparation and before the login starts, so that this list answers with
  // the values checked below.
  replyWith("loginxiao/xiaohao", roadSubAccounts());
  adapter->zrjhChannel_lightLoginStart();
  ASSERT_TRUE(passLoginWindow(ui()));
  ASSERT_TRUE(waitUntil([&] { return !listener->logins.empty(); }));
  ASSERT_EQ(listener->logins.size(), 1u);
  const auto& data = listener->logins[0];
  // The adapter hands the values on under other names: the sign sg as token, the sub-account sub1
  // as uid and the login time 170 as channel_code.
  EXPECT_EQ(platform::textOfKey(data, "token"), "sg");
  EXPECT_EQ(platform::textOfKey(data, "uid"), "sub1");
  EXPECT_EQ(platform::textOfKey(data, "channel_code"), "170");
}

}  // namespace
}  // namespace channel::testing
