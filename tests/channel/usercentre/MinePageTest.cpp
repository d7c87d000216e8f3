// The Mine page against the channel stand-in: what it sends, how it fills
// from the reply variants, when it loads again, its switches and
// shortcuts, and the phone forms on its cover with the SMS countdown on the
// manual clock.
#include "channel/ui/VLLoginRzView.h"
#include "channel/ui/VLLoginWebView.h"
#include "channel/ui/VLSuForgetView.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/account/VLSuBangView.h"
#include "channel/usercentre/account/VLSuJieView.h"
#include "channel/usercentre/account/VLSuSubNameVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/foundation/URLOpener.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "tests/channel/usercentre/UserCentreWorld.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace channel::testing {
namespace {

using platform::testing::ViewQuery;

// Adds to the user-centre fixture the moves these tests repeat: opening the centre as a given
// user, tapping a control by its id and reading the top page of the first tab.
class MinePageWorld : public UserCentreWorld {
 protected:
  // Sets the user name before opening, because the first load already sends it. Returns nullptr
  // when the centre does not open, tab 0 does not start with this page or no index request
  // arrives, so callers assert on the result. By the time the page is returned the network has
  // settled and its labels can be checked.
  std::shared_ptr<VLSuUserVC> openMine(const std::string& user) {
    ShareVale::sharedInstance().setUserName(user);
    // Counted before opening because a test may open the page several times: with one request
    // already logged, the wait below is for the second.
    const auto before = requests("sdkhomexiao/index").size();
    if (!open()) return nullptr;
    auto nav = navOfTab(0);
    auto page =
        nav ? std::dynamic_pointer_cast<VLSuUserVC>(nav->viewControllers().front()) : nullptr;
    if (!page || !waitForRequests("sdkhomexiao/index", before + 1)) return nullptr;
    settleNetwork();
    return page;
  }
  // Taps the visible view with this id, then runs the clock for half a second; tests that count
  // seconds must add that half. A failed ASSERT here leaves this helper but not the calling test,
  // which goes on.
  void tapId(const std::string& id) {
    ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId(id).onlyVisible()).has_value()) << id;
    advanceSeconds(0.5);
  }
  // Whatever page lies on top of the first tab's stack, or nullptr without a navigation
  // controller. Tests compare it with the Mine page to tell whether something was pushed or
  // popped.
  std::shared_ptr<platform::ViewController> topOfMine() {
    auto nav = navOfTab(0);
    return nav ? nav->topViewController() : nullptr;
  }
};

// Each user name makes the server answer with another form of the reply. The rows cover a full
// reply, one with zero values, one that leaves the balance label empty and one whose missing
// values fall back to default texts.
TEST_F(MinePageWorld, FillsFromEveryReplyVariant) {
  struct Row {
    const char* user;
    const char* nick;
    bool vip;
    // The expected left offset of the pay picture: 60 in the row where the VIP picture shows, 5 in
    // the three where it is hidden.
    double payLeft;
    const char* mobileTitle;
    const char* mobile;
    const char* rz;
    const char* badge;  // nullptr: hidden
    const char* couponMoney;
    const char* couponCount;
    const char* ptb;
  };
  const Row rows[] = {
      {"demo_player", "演示玩家", true, 60, "更换手机号", "138****5678", "已认证", "3", "￥25",
       "共4张", "120"},
      {"uc_plain", "昵称", false, 5, "手机绑定", "去绑定", "未认证", nullptr, "￥0", "共0张", "0"},
      {"uc_text", "文字", false, 5, "更换手机号", "139****0000", "已认证", "3", "￥5", "共1张", ""},
      {"uc_absent", "昵称", false, 5, "手机绑定", "去绑定", "未认证", nullptr, "￥", "共张", ""},
  };
  // Set once for all rows: the sub-account name comes from the session and not from the index
  // reply, so its label reads the same for each user.
  ShareVale::sharedInstance().xiaohao_nickName = std::string("小号1");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.user);
    auto page = openMine(row.user);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->nickL()->text(), row.nick);
    EXPECT_EQ(page->nameL()->text(), std::string("账号：") + row.user);
    EXPECT_EQ(page->xiaohao_nickL()->text(), "小号名：小号1");
    EXPECT_EQ(page->vipPic()->isHidden(), !row.vip);
    EXPECT_EQ(page->payPicLeft, row.payLeft);
    EXPECT_EQ(page->mobileTitleL()->text(), row.mobileTitle);
    EXPECT_EQ(page->mobileL()->text(), row.mobile);
    EXPECT_EQ(page->rzL()->text(), row.rz);
    EXPECT_EQ(page->msgNumL()->isHidden(), row.badge == nullptr);
    if (row.badge) {
      EXPECT_EQ(page->msgNumL()->text(), row.badge);
    }
    // The currency sign and the words around the count belong to the page. A zero amount gives
    // "￥0" and "共0张", while missing values leave the bare "￥" and "共张".
    EXPECT_EQ(page->couponMoneyL()->attributedText().string(), row.couponMoney);
    EXPECT_EQ(page->couponNumL()->text(), row.couponCount);
    EXPECT_EQ(page->ptbL()->text(), row.ptb);
    EXPECT_EQ(page->versionL()->text(), "4");
    EXPECT_TRUE(shows("我的优惠券"));
    // The picture and the layout checks run for the full reply, where the labels have real
    // contents to place.
    if (std::string(row.user) == "demo_player") {
      snapshot("usercentre-mine-filled", *page->view(), {"演示玩家", "我的优惠券", "138****5678"});
      EXPECT_TRUE(platform::testing::isLaidOutSoundly(driver().render()));
      EXPECT_EQ(page->isBang(), true);
      // Each shortcut's picture stands above its title, clear of it.
      for (int tag = 10; tag <= 13; ++tag) {
        SCOPED_TRACE(tag);
        auto button =
            std::dynamic_pointer_cast<platform::Button>(page->btnsView()->viewWithTag(tag));
        ASSERT_TRUE(button);
        const auto image = button->imageView()->frame();
        const auto title = button->titleLabel()->frame();
        // An image without height could pass the next check while showing nothing, so its size is
        // checked first.
        EXPECT_GT(image.height(), 0);
        // Strictly greater: a title that starts exactly at the image's lower edge fails.
        EXPECT_GT(title.y(), image.maxY());
      }
    }
    // Logging out ends the round, so the next row opens the centre again under its own user name.
    centre()->logout();
    advanceSeconds(1);
  }
}

// Three loads with different session values: a null sub-account id, a numeric one, and no user
// name. A missing value must drop its key from the request instead of sending an empty string or
// null.
TEST_F(MinePageWorld, SendsItsParametersAndLeavesOutMissingOnes) {
  auto& session = ShareVale::sharedInstance();
  session.xiaohao_id = platform::Json();
  ASSERT_TRUE(openMine("demo_player"));
  auto first = requests("sdkhomexiao/index").back();
  ASSERT_TRUE(first.channelFields);
  const auto& a = *first.channelFields;
  EXPECT_EQ(a.value("username", ""), "demo_player");
  // The two fallbacks differ on purpose: a key missing from the request reads as "" and a missing
  // session value as "?", so absence on both sides cannot pass as a match. The next two checks
  // work the same way.
  EXPECT_EQ(a.value("appid", ""), session.appID().value_or("?"));
  EXPECT_EQ(a.value("gid", ""), session.gameID().value_or("?"));
  EXPECT_EQ(a.value("cpsId", ""), session.chanelid().value_or("?"));
  EXPECT_FALSE(a.contains("xiaohao_id"));
  centre()->logout();
  advanceSeconds(1);

  session.xiaohao_id = platform::Json(7);
  ASSERT_TRUE(openMine("demo_player"));
  const auto& b = *requests("sdkhomexiao/index").back().channelFields;
  ASSERT_TRUE(b.contains("xiaohao_id"));
  // The id must keep its JSON type: 7 arrives as a number, not as the text "7".
  EXPECT_TRUE(b["xiaohao_id"].is_number());
  EXPECT_EQ(b["xiaohao_id"], 7);
  centre()->logout();
  advanceSeconds(1);

  // No user name at all: the key is left out, not sent empty.
  session.setUserName(std::nullopt);
  // Opens the centre without openMine, which would set a user name again. Two loads are already
  // logged, so the count is taken anew and the wait is for one more.
  const auto before = requests("sdkhomexiao/index").size();
  ASSERT_TRUE(open());
  ASSERT_TRUE(waitForRequests("sdkhomexiao/index", before + 1));
  EXPECT_FALSE(requests("sdkhomexiao/index").back().channelFields->contains("username"));
}

// Loads a good reply first, then makes the same page load twice more with bad answers. Both must
// show a toast and leave the earlier contents standing.
TEST_F(MinePageWorld, RefusalsAndFailuresKeepTheContents) {
  struct Row {
    const char* user;
    const char* toast;
  };
  const Row rows[] = {{"uc_refused", "账号异常"}, {"uc_drop", "服务器错误"}};
  auto page = openMine("demo_player");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->nickL()->text(), "演示玩家");
  auto bar = centre();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.user);
    // Changing the session's user under the open page picks the next answer, since the page reads
    // the name afresh for each load.
    ShareVale::sharedInstance().setUserName(std::string(row.user));
    const auto before = requests("sdkhomexiao/index").size();
    // Leaving for another tab and coming back is what makes the page load again.
    bar->setSelectedIndex(1);
    advanceSeconds(0.5);
    bar->setSelectedIndex(0);
    advanceSeconds(0.5);
    ASSERT_TRUE(waitForRequests("sdkhomexiao/index", before + 1));
    // The toast comes with the reply, so it is waited for; the labels are compared after it, when
    // the failed load has been handled.
    EXPECT_TRUE(waitForText(row.toast));
    EXPECT_EQ(page->nickL()->text(), "演示玩家");
    EXPECT_EQ(page->mobileL()->text(), "138****5678");
    EXPECT_FALSE(page->vipPic()->isHidden());
    clearToasts();
  }
}

TEST_F(MinePageWorld, LoadsOnceAtFirstAppearanceAndAgainOnEveryReturn) {
  auto page = openMine("demo_player");
  ASSERT_TRUE(page);
  settleNetwork();
  // Exactly one, counted after the network settled: the first appearance must not add a second
  // load to the opening one.
  EXPECT_EQ(requests("sdkhomexiao/index").size(), 1u);
  // Back from a pushed page.
  tapId("mine_sub_row");
  ASSERT_TRUE(std::dynamic_pointer_cast<VLSuSubNameVC>(topOfMine()));
  // The navigation bar is shown on the pushed page and hidden again on return, so both directions
  // are checked.
  EXPECT_FALSE(navOfTab(0)->isNavigationBarHidden());
  navOfTab(0)->popViewControllerAnimated(false);
  advanceSeconds(0.5);
  ASSERT_TRUE(waitForRequests("sdkhomexiao/index", 2));
  EXPECT_TRUE(navOfTab(0)->isNavigationBarHidden());
  // Back from another tab.
  centre()->setSelectedIndex(2);
  advanceSeconds(0.5);
  settleNetwork();
  // Still two: leaving the tab loads nothing, and the third request below belongs to the return.
  EXPECT_EQ(requests("sdkhomexiao/index").size(), 2u);
  centre()->setSelectedIndex(0);
  advanceSeconds(0.5);
  EXPECT_TRUE(waitForRequests("sdkhomexiao/index", 3));
}

// The stored flag is the opposite of the switch. With false stored the switch starts selected; the
// tap stores true and deselects it. The second round goes the other way.
TEST_F(MinePageWorld, AutomaticLoginSwitchIsStored) {
  auto& session = ShareVale::sharedInstance();
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored);
    session.setIsNotAutoLogin(stored);
    auto page = openMine("demo_player");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->autoLoginBtn()->isSelected(), !stored);
    tapId("mine_auto_login");
    EXPECT_EQ(session.isNotAutoLogin(), !stored);
    EXPECT_EQ(page->autoLoginBtn()->isSelected(), stored);
    centre()->logout();
    advanceSeconds(1);
  }
}

// Runs the switch-off once cancelled and once confirmed, and follows the result from the switch
// through the session flag to the floating button after the centre closes.
TEST_F(MinePageWorld, FloatingSwitchAsksBeforeItHidesTheButton) {
  struct Row {
    const char* choice;
    bool hidden;
  };
  const Row rows[] = {{"取消", false}, {"确定", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.choice);
    // Both rounds must start with the button allowed, because the alert comes up when a selected
    // switch is turned off.
    ShareVale::sharedInstance().isHideSuspend = false;
    auto page = openMine("demo_player");
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->suspendStatusBtn()->isSelected());
    tapId("mine_suspend");
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), std::optional<std::string>("温馨提示"));
    EXPECT_EQ(shown->message(),
              std::optional<std::string>("确定关闭悬浮窗？关闭后需要重新启动游戏才能显示悬浮窗"));
    if (std::string(row.choice) == "确定")
      snapshot("usercentre-alert-suspend", *shown->view(), {"温馨提示", "确定"});
    EXPECT_TRUE(shown->chooseAction(row.choice));
    advanceSeconds(1);
    EXPECT_EQ(centre()->presentedViewController(), nullptr);
    EXPECT_EQ(page->suspendStatusBtn()->isSelected(), !row.hidden);
    EXPECT_EQ(ShareVale::sharedInstance().isHideSuspend, row.hidden);
    // The floating button is looked at after the centre is closed, when its visibility has to
    // agree with the session flag.
    tapId("mine_close");
    advanceSeconds(1);
    EXPECT_EQ(centre(), nullptr);
    EXPECT_EQ(KVDHelperBtn::shared()->isHidden(), row.hidden);
  }
  // Switching it on again stores nothing and asks nothing.
  auto page = openMine("demo_player");
  ASSERT_TRUE(page);
  // Puts the switch in the off state by hand, so that the tap turns it on.
  page->suspendStatusBtn()->setSelected(false);
  tapId("mine_suspend");
  EXPECT_TRUE(page->suspendStatusBtn()->isSelected());
  EXPECT_FALSE(alert());
  // The flag is still true from the confirmed round. Had switching on written to it, it would be
  // false here.
  EXPECT_TRUE(ShareVale::sharedInstance().isHideSuspend);
}

TEST_F(MinePageWorld, ShortcutsOpenTheBoxTheSmartServiceAndThePayLevelPage) {
  const std::string box = "http://channel.example:8080/box/";
  ShareVale::sharedInstance().iosWapBoxUrl = box;
  auto page = openMine("demo_player");
  ASSERT_TRUE(page);
  tapId("mine_shortcut_10");
  // Comparing the whole list also proves that the tap opened the address once. The page stays on
  // top because the box opens outside the centre.
  EXPECT_EQ(platform::URLOpener::shared().openedURLs(), std::vector<std::string>{box});
  EXPECT_EQ(topOfMine(), page);

  tapId("mine_shortcut_12");
  advanceSeconds(1);
  auto smart = std::dynamic_pointer_cast<VLSuWebVC>(topOfMine());
  ASSERT_TRUE(smart);
  EXPECT_EQ(smart->name, "智能客服");
  const auto setting = platform::Settings::shared()
                           .string(platform::settings_keys::ChannelSmartServiceURL)
                           .value_or("");
  // Checks the setting itself first. A missing setting would read as "" and could otherwise match
  // an empty page address.
  ASSERT_NE(setting.find("/webchatbot/h5chat.html?"), std::string::npos);
  EXPECT_EQ(smart->url, setting);
  EXPECT_TRUE(smart->isShowSuperVc);
  smart->goBack();
  advanceSeconds(1);
  // Going back must reveal the same page object, not a newly made one.
  ASSERT_EQ(topOfMine(), page);

  ASSERT_TRUE(driver().tap(*page->payPic()).has_value());
  advanceSeconds(1);
  auto level = std::dynamic_pointer_cast<VLSuWebVC>(topOfMine());
  ASSERT_TRUE(level);
  EXPECT_EQ(level->name, "用户头衔等级说明");
  EXPECT_EQ(level->url, addresses::baseAddress() + "Agreement/tx");
  EXPECT_TRUE(level->isShowSuperVc);
  level->goBack();
  advanceSeconds(1);

  // The messages, bookings, coupon and ledger entries push their screens.
  for (const char* id :
       {"mine_shortcut_11", "mine_shortcut_13", "mine_coupon_open", "mine_ptb_btn"}) {
    tapId(id);
    advanceSeconds(1);
    // Checks merely that another page came on top; which one it is stays open here.
    EXPECT_NE(topOfMine(), page) << id;
    navOfTab(0)->popViewControllerAnimated(false);
    advanceSeconds(1);
    EXPECT_EQ(topOfMine(), page) << id;
  }
  // Without a web box address nothing opens.
  platform::ApplicationContext::current().registerSingleton(
      std::make_shared<platform::URLOpener>());
  // The opener registered above is new and has an empty list, so the address opened at the start
  // of the test cannot hide a wrong opening now.
  ShareVale::sharedInstance().iosWapBoxUrl.reset();
  tapId("mine_shortcut_10");
  EXPECT_TRUE(platform::URLOpener::shared().openedURLs().empty());
}

// The copy has two lines, the account with its prefix and the sub-account name. That name goes
// without the prefix its label shows on the page.
TEST_F(MinePageWorld, CopyPutsTheAccountOnThePasteboard) {
  ShareVale::sharedInstance().xiaohao_nickName = std::string("小号1");
  ASSERT_TRUE(openMine("demo_player"));
  tapId("mine_copy");
  EXPECT_EQ(platform::Pasteboard::generalPasteboard().string(),
            std::optional<std::string>("账号：demo_player\n小号1"));
  advanceSeconds(0.2);
  EXPECT_TRUE(shows("账号复制成功"));
}

// Starts from the 3 in the reply. The calls give 2, 1 and 0, and the badge hides with the third
// one, which is made while it reads 1.
TEST_F(MinePageWorld, BadgeCountsDownAndHidesAtOne) {
  auto page = openMine("demo_player");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->msgNumL()->text(), "3");
  const char* after[] = {"2", "1", "0"};
  for (int i = 0; i < 3; ++i) {
    page->lowerMessageBadge();
    EXPECT_EQ(page->msgNumL()->text(), after[i]);
    EXPECT_EQ(page->msgNumL()->isHidden(), i == 2);
  }
}

// ---- Phone forms -----------------------------------------------------------

class PhoneFormWorld : public MinePageWorld {
 protected:
  // Works for a user without a bound phone; with one bound, the same row opens the unbind form. A
  // form that exists but is not in a window counts as not opened and gives nullptr.
  std::shared_ptr<VLSuBangView> openBindForm(const std::shared_ptr<VLSuUserVC>& page) {
    tapId("mine_mobile_row");
    return page->bangView() && page->bangView()->window() ? page->bangView() : nullptr;
  }
};

// The rows have 10, 12 and 11 digits. The second has a code and still gets the number's message,
// and the first lacks both and gets it too, so the number is checked before the code.
TEST_F(PhoneFormWorld, BindChecksTheNumberThenTheCode) {
  struct Row {
    const char* number;
    const char* code;
    const char* toast;
  };
  const Row rows[] = {{"1381234567", "", "请输入正确的手机号"},
                      {"138123456789", "1234", "请输入正确的手机号"},
                      {"13812345678", "", "请输入验证码"}};
  auto page = openMine("uc_plain");
  ASSERT_TRUE(page);
  auto form = openBindForm(page);
  ASSERT_TRUE(form);
  EXPECT_TRUE(page->coverView()->superview());
  snapshot("usercentre-form-bind", *form, {"绑定手机", "请输入手机号"});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.number);
    form->numF()->setText(row.number);
    form->codeF()->setText(row.code);
    tapId("bang_commit");
    EXPECT_TRUE(shows(row.toast));
    clearToasts();
  }
  settleNetwork();
  // Counted after settling, so a request on its way would have been seen: these refusals are made
  // on the device.
  EXPECT_TRUE(requests("Sdkhome/bdtel").empty());
  // Eleven units of three bytes each pass the length check.
  form->numF()->setText("１３８１２３４５６７８");
  form->codeF()->setText("");
  tapId("bang_commit");
  EXPECT_TRUE(shows("请输入验证码"));
}

// Follows the countdown from a refused request through a sent code, closing and reopening the
// form, to the end of the thirty seconds.
TEST_F(PhoneFormWorld, CodeButtonCountsDownOnTheClockAndRunsOnWhileHidden) {
  auto page = openMine("uc_plain");
  ASSERT_TRUE(page);
  auto form = openBindForm(page);
  ASSERT_TRUE(form);
  // Without a number the server refuses and the button comes back at once.
  tapId("bang_send");
  ASSERT_TRUE(waitForRequests("Sdkhome/yzm", 1));
  ASSERT_TRUE(waitForText("请输入手机号"));
  EXPECT_EQ(form->codeBtn()->titleForState(platform::ControlState::Normal),
            std::optional<std::string>("获取验证码"));
  EXPECT_TRUE(form->codeBtn()->isEnabled());
  clearToasts();

  form->numF()->setText("13812345678");
  tapId("bang_send");
  ASSERT_TRUE(waitForRequests("Sdkhome/yzm", 2));
  ASSERT_TRUE(waitForText("验证码已发送"));
  const auto sent = requests("Sdkhome/yzm").back();
  EXPECT_EQ(sent.formField("sj"), std::optional<std::string>("13812345678"));
  // Binding asks for a code of type 4 with the number and an empty user name. Unbinding asks for
  // type 7 with the user name and an empty number.
  EXPECT_EQ(sent.formField("type"), std::optional<std::string>("4"));
  EXPECT_EQ(sent.formField("username"), std::optional<std::string>(""));
  EXPECT_FALSE(form->codeBtn()->isEnabled());
  EXPECT_EQ(form->codeBtn()->titleForState(platform::ControlState::Normal),
            std::optional<std::string>("剩余30秒"));
  // The reply can land while the tap's half second runs (the server answers
  // in real time), so the countdown may have started up to half a second
  // before this check: its first tick is found in small steps, within a
  // second, and the rest follow on whole seconds from it.
  int steps = 0;
  while (form->codeBtn()->titleForState(platform::ControlState::Normal) ==
             std::optional<std::string>("剩余30秒") &&
         steps < 20) {
    // Twenty steps of 0.05 seconds make one second, the longest the first tick can take. If it has
    // not come by then, the loop ends and the title check below fails.
    advanceSeconds(0.05);
    ++steps;
  }
  EXPECT_LE(steps, 20);
  EXPECT_EQ(form->codeBtn()->titleForState(platform::ControlState::Normal),
            std::optional<std::string>("剩余29秒"));
  // Closing hides the form; the countdown goes on.
  form->doClose();
  EXPECT_FALSE(page->coverView()->superview());
  // Closing clears the typed number but keeps the form object, which is why the reopened form
  // below is the same one.
  EXPECT_TRUE(form->numF()->text().empty());
  // Nine seconds and the half second of the reopening tap make about 9.5, so nine more ticks have
  // passed: 29 - 9 = 20. After 19 more seconds it reads 1, and the last second ends the countdown.
  // The half second keeps the checks away from the ticks.
  advanceSeconds(9);
  ASSERT_EQ(openBindForm(page), form);
  EXPECT_EQ(form->codeBtn()->titleForState(platform::ControlState::Normal),
            std::optional<std::string>("剩余20秒"));
  advanceSeconds(19);
  EXPECT_EQ(form->codeBtn()->titleForState(platform::ControlState::Normal),
            std::optional<std::string>("剩余1秒"));
  EXPECT_FALSE(form->codeBtn()->isEnabled());
  advanceSeconds(1);
  EXPECT_EQ(form->codeBtn()->titleForState(platform::ControlState::Normal),
            std::optional<std::string>("重新获取"));
  EXPECT_TRUE(form->codeBtn()->isEnabled());
}

// One page goes from unbound to bound and back. The same row opens the bind form first and the
// unbind form after success, because the page switches its state without loading again.
TEST_F(PhoneFormWorld, BindThenUnbindRoad) {
  auto page = openMine("uc_plain");
  ASSERT_TRUE(page);
  auto form = openBindForm(page);
  ASSERT_TRUE(form);
  // A wrong code keeps the form and its input; a lost reply says so.
  struct Refusal {
    const char* code;
    const char* toast;
  };
  for (const auto& r : {Refusal{"0000", "验证码错误"}, Refusal{"9999", "服务器错误"}}) {
    SCOPED_TRACE(r.code);
    form->numF()->setText("13812345678");
    form->codeF()->setText(r.code);
    tapId("bang_commit");
    EXPECT_TRUE(waitForText(r.toast));
    EXPECT_TRUE(form->window());
    EXPECT_EQ(form->numF()->text(), "13812345678");
    clearToasts();
  }
  form->codeF()->setText("1234");
  // The refused attempts above may already be logged, so the wait is for one request beyond them.
  const auto before = requests("Sdkhome/bdtel").size();
  tapId("bang_commit");
  ASSERT_TRUE(waitForRequests("Sdkhome/bdtel", before + 1));
  ASSERT_TRUE(waitForText("绑定成功"));
  const auto& bind = *requests("Sdkhome/bdtel").back().channelFields;
  EXPECT_EQ(bind.value("username", ""), "uc_plain");
  EXPECT_EQ(bind.value("tel", ""), "13812345678");
  EXPECT_EQ(bind.value("newcode", ""), "1234");
  EXPECT_EQ(bind.value("cpsId", ""), ShareVale::sharedInstance().chanelid().value_or("?"));
  EXPECT_EQ(bind.value("appid", ""), ShareVale::sharedInstance().appID().value_or("?"));
  EXPECT_FALSE(form->window());
  EXPECT_FALSE(page->coverView()->superview());
  // The page masks the middle digits of the number that was typed: 13812345678 becomes
  // 138****5678.
  EXPECT_EQ(page->mobileL()->text(), "138****5678");
  EXPECT_EQ(page->mobileTitleL()->text(), "更换手机号");
  EXPECT_TRUE(page->isBang());
  clearToasts();

  // Unbind: an empty code sends nothing.
  tapId("mine_mobile_row");
  auto jie = page->jieView();
  ASSERT_TRUE(jie && jie->window());
  snapshot("usercentre-form-unbind", *jie, {"解绑手机", "验证码将发送到已绑定的手机"});
  tapId("jie_commit");
  EXPECT_TRUE(shows("请输入验证码"));
  settleNetwork();
  EXPECT_TRUE(requests("Sdkhome/jiebang").empty());
  clearToasts();
  tapId("jie_send");
  // The first code request of this test, since the bind form was filled without asking for one.
  ASSERT_TRUE(waitForRequests("Sdkhome/yzm", 1));
  const auto code = requests("Sdkhome/yzm").back();
  EXPECT_EQ(code.formField("type"), std::optional<std::string>("7"));
  EXPECT_EQ(code.formField("username"), std::optional<std::string>("uc_plain"));
  EXPECT_EQ(code.formField("sj"), std::optional<std::string>(""));
  clearToasts();
  jie->codeF()->setText("0000");
  tapId("jie_commit");
  EXPECT_TRUE(waitForText("验证码错误"));
  EXPECT_TRUE(jie->window());
  clearToasts();
  jie->codeF()->setText("5678");
  tapId("jie_commit");
  ASSERT_TRUE(waitForText("解绑成功"));
  const auto& unbind = *requests("Sdkhome/jiebang").back().channelFields;
  EXPECT_EQ(unbind.value("code", ""), "5678");
  EXPECT_EQ(unbind.value("username", ""), "uc_plain");
  EXPECT_FALSE(jie->window());
  EXPECT_EQ(page->mobileL()->text(), "去绑定");
  EXPECT_EQ(page->mobileTitleL()->text(), "手机绑定");
  clearToasts();
  // Without a bound phone the password form refuses.
  tapId("mine_pwd_row");
  EXPECT_TRUE(shows("请先绑定手机号"));
  // Passes both when the form was never made and when it exists without being shown.
  EXPECT_FALSE(page->forgetView() && page->forgetView()->window());
}

// Walks through the forms that share the page's cover and checks what each leaves behind.
// Callbacks are run directly where a form would report back, so no server answer is needed for
// them.
TEST_F(PhoneFormWorld, OneCoverOneFormAndTheRealNameForm) {
  auto page = openMine("demo_player");  // bound and verified
  ASSERT_TRUE(page);
  // For a verified user the row must not open the form.
  tapId("mine_rz_row");
  EXPECT_FALSE(page->rzView() && page->rzView()->window());
  tapId("mine_pwd_row");
  ASSERT_TRUE(page->forgetView() && page->forgetView()->window());
  EXPECT_TRUE(page->forgetView()->isShowCover);
  snapshot("usercentre-form-password", *page->forgetView(), {"请输入新密码", "显示"});
  page->forgetView()->doClose();
  EXPECT_FALSE(page->coverView()->superview());
  // Not verified: the real-name form, then its detail panel inside it.
  page->setIsRz(false);
  tapId("mine_rz_row");
  ASSERT_TRUE(page->rzView() && page->rzView()->window());
  EXPECT_EQ(page->rzView()->superview(), page->coverView().get());
  snapshot("usercentre-form-realname", *page->rzView(), {"请输入真实姓名", "提交"});
  ASSERT_TRUE(page->rzView()->goToDetail);
  page->rzView()->goToDetail();
  ASSERT_TRUE(page->webView());
  EXPECT_EQ(page->webView()->superview(), page->rzView().get());
  EXPECT_EQ(page->webView()->url, addresses::baseAddress() + "Agreement/Information2");
  EXPECT_EQ(page->webView()->name, "防沉迷系统详情");
  // Only one form lies on the cover at a time.
  page->showBangView();
  std::size_t forms = 0;
  // Counts the cover's subviews that are in a window, whatever their class, so any form left
  // behind would raise the sum to 2.
  for (const auto& v : page->coverView()->subviews()) forms += v->window() ? 1 : 0;
  EXPECT_EQ(forms, 1u);
  ASSERT_TRUE(page->rzView()->rzBlock);
  // The page still holds the real-name form after it left the cover, so its success callback can
  // run and must update the label.
  page->rzView()->rzBlock();
  EXPECT_EQ(page->rzL()->text(), "已认证");
}

// Makes a form that the page does not own, commits it and lets it go before the reply. The pending
// request must not keep it alive, and the reply must not reach the page.
TEST_F(PhoneFormWorld, ALateReplyAfterTheFormWentChangesNothing) {
  auto page = openMine("uc_plain");
  ASSERT_TRUE(page);
  std::weak_ptr<VLSuBangView> weakForm;
  {
    auto form = VLSuBangView::ViewFromXib();
    weakForm = form;
    bool called = false;
    form->backBlock = [&called](const std::string&) { called = true; };
    // Both fields are valid, so the form's own checks pass and a request really goes out.
    form->numF()->setText("13812345678");
    form->codeF()->setText("1234");
    form->doCommit();
  }
  // Expired at once, with the request still out: whatever waits for the reply holds no owning
  // reference to the form.
  EXPECT_TRUE(weakForm.expired());
  ASSERT_TRUE(waitForRequests("Sdkhome/bdtel", 1));
  settleNetwork();
  EXPECT_EQ(page->mobileL()->text(), "去绑定");
}

}  // namespace
}  // namespace channel::testing

namespace channel::testing {
namespace {

// Over a game that allows only landscape the centre stays landscape; the
// pages and forms are drawn there too.
TEST_F(PhoneFormWorld, PicturesOverALandscapeOnlyGame) {
  auto& app = platform::Application::shared();
  // Orientation and mask are set before the centre opens, so it is laid out in landscape from the
  // start.
  app.setStatusBarOrientation(platform::InterfaceOrientation::LandscapeRight);
  app.setSupportedInterfaceOrientations(platform::InterfaceOrientationMask::Landscape);
  auto page = openMine("uc_plain");
  ASSERT_TRUE(page);
  EXPECT_GT(page->view()->bounds().width(), page->view()->bounds().height());
  snapshot("usercentre-landscape-mine", *page->view(), {"我的优惠券"});
  // The rows lie below the fold in landscape: their actions run directly.
  page->showBangView();
  auto form = page->bangView();
  ASSERT_TRUE(form && form->window());
  snapshot("usercentre-landscape-form-bind", *form, {"绑定手机", "请输入手机号"});
  form->doClose();
  page->goToSubNameVC();
  advanceSeconds(1);
  // The list is filled from this reply, so the picture is taken after it arrived and settled.
  ASSERT_TRUE(waitForRequests("Sdkhome/myxiaohao", 1));
  settleNetwork();
  snapshot("usercentre-landscape-subaccounts", *centre()->view(), {"添加小号"});
  // The application object is shared, so the mask is widened again before the test ends.
  app.setSupportedInterfaceOrientations(platform::InterfaceOrientationMask::All);
}

}  // namespace
}  // namespace channel::testing
