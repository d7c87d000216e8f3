// The steps after an accepted account: the real-name form (forced or
// closable, and on a cover), the notice rule, the sub-account chooser with
// its refusals and new names, and the forgotten-password form.
#include <nlohmann/json.hpp>

#include "channel/login/LoginStepNibs.h"
#include "channel/login/VLSubView.h"
#include "channel/login/VLSubViewCell.h"
#include "channel/models/LoginResponses.h"
#include "channel/ui/VLLoginRzView.h"
#include "channel/ui/VLLoginWebView.h"
#include "channel/ui/VLSuForgetView.h"
#include "platform/foundation/URLOpener.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "tests/channel/login/LoginWorld.h"

namespace channel::testing {
namespace {

using platform::Json;

// Fixture for the steps behind an accepted login. The base SetUp answers login/dologin with rz "0"
// and frz "0", so a test that wants the real-name form has to replace that reply before it calls
// reachSteps. Tests that log in once per row release the window and let clock and network run on
// before the next row opens its own.
class LoginStepsWorld : public LoginWorld {
 protected:
  void SetUp() override {
    LoginWorld::SetUp();
    // The demo notice was seen already.
    ShareVale::sharedInstance().setNoticeId(std::string("1"));
  }
  // Logs in and lets the one-second wait pass.
  void reachSteps() {
    openWindow();
    logInWithPassword();
    // ASSERT_TRUE leaves this helper only. When the login data does not come, the calling test
    // goes on, so the tests check for the view they need right after reachSteps.
    ASSERT_TRUE(waitForLoginData());
    advanceSeconds(1);
  }
  // Looks first at what the login controller presents, then at what the root controller of its key
  // window presents. Null means that there is no window, that nothing is presented, or that the
  // presented controller is no alert.
  std::shared_ptr<platform::AlertController> alert() {
    auto vc = window();
    if (!vc) return nullptr;
    auto shown = vc->presentedViewController();
    if (!shown) shown = vc->keyWindow()->rootViewController()->presentedViewController();
    return std::dynamic_pointer_cast<platform::AlertController>(shown);
  }
  // Finding the chooser is not enough: it must have a superview, and the login view must not be
  // hidden, as it is while a notice is up.
  bool chooserShown() {
    auto chooser = byId("VLSubView");
    return chooser && chooser->superview() && !window()->loginView()->isHidden();
  }
};

// rz decides whether the form appears, frz whether it can be closed. The notice request tells how
// far the login went: it must not go out while the form waits, and must go out when there is no
// form.
TEST_F(LoginStepsWorld, RealNameFormFollowsRzAndFrz) {
  struct Row {
    const char* rz;
    const char* frz;
    bool shown;
    bool closeHidden;
    double submitLeft;
  };
  // With frz "1" the close button is hidden and the submit button starts at 15; with "0" the close
  // button shows and submit starts at 157.5. The row "0", "1" proves that frz alone brings up no
  // form.
  const Row rows[] = {{"1", "1", true, true, 15},
                      {"1", "0", true, false, 157.5},
                      {"0", "1", false, false, 0},
                      {"", "0", false, false, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("rz ") + row.rz + " frz " + row.frz);
    replyWith("login/dologin", acceptedLogin(row.rz, row.frz));
    // Requests pile up over the rows, so the count is taken before this row's login and the checks
    // below compare against it.
    const auto notices = requests("Sdkmsg/getmsg").size();
    reachSteps();
    auto form = byId<VLLoginRzView>("VLLoginRzView");
    if (row.shown) {
      ASSERT_TRUE(form);
      EXPECT_EQ(form->superview(), window()->loginView().get());
      EXPECT_EQ(form->frame(), platform::Rect(0, 0, 300, 310));
      EXPECT_EQ(form->closeBtn()->isHidden(), row.closeHidden);
      EXPECT_EQ(form->rzBtnLeft, row.submitLeft);
      EXPECT_EQ(form->closeBtn()->borderColor(), platform::Color::hex(0x999999));
      // Gives a notice request sent too early the time to arrive; without this the equal count
      // would prove little.
      settleNetwork();
      EXPECT_EQ(requests("Sdkmsg/getmsg").size(), notices);
    } else {
      // The form may be missing altogether or merely detached; both count as not shown.
      EXPECT_FALSE(form && form->superview());
      EXPECT_TRUE(waitForRequests("Sdkmsg/getmsg", notices + 1));
    }
    // The next row opens a window of its own, so this one is released first, and pending timers
    // and replies are run out before the reply changes.
    window()->releaseWindow();
    advanceSeconds(3);
    settleNetwork();
  }
}

TEST_F(LoginStepsWorld, ClosingTheClosableFormGoesOnLikeASubmission) {
  replyWith("login/dologin", acceptedLogin("1", "0"));
  reachSteps();
  // A known value in the session, so the last check can tell that closing leaves the status alone,
  // whereas an accepted submission overwrites it.
  ShareVale::sharedInstance().setIsRz(Json("0"));
  // The notice's reply would already show the next step (a busy machine can
  // deliver it within the tap): it stays unanswered here.
  replyWith("Sdkmsg/getmsg", devserver::Reply::never());
  auto form = byId<VLLoginRzView>("VLLoginRzView");
  ASSERT_TRUE(form);
  tap("rz_close");
  EXPECT_FALSE(form->superview());
  EXPECT_TRUE(window()->loginView()->isHidden());
  EXPECT_TRUE(waitForRequests("Sdkmsg/getmsg", 1));
  // Closing skips the identity check altogether and still asks for the notice.
  EXPECT_TRUE(requests("login/idcheck").empty());
  EXPECT_EQ(ShareVale::sharedInstance().isRz(), Json("0"));
}

TEST_F(LoginStepsWorld, RealNameSubmissionChecksThenStoresTheStatus) {
  replyWith("login/dologin", acceptedLogin("1", "1"));
  reachSteps();
  auto form = byId<VLLoginRzView>("VLLoginRzView");
  ASSERT_TRUE(form);
  struct Row {
    const char* name;
    const char* code;
    const char* toast;
  };
  // Each row leaves one field blank. The toast must come from the form itself, with no request
  // sent.
  const Row checks[] = {{"", "110101199001011234", "请输入姓名"}, {"张三", "", "请输入身份证号"}};
  for (const auto& row : checks) {
    type("rz_name", row.name);
    type("rz_code", row.code);
    tap("rz_submit");
    settleNetwork();
    EXPECT_TRUE(showsText(row.toast));
    EXPECT_TRUE(requests("login/idcheck").empty());
    advanceSeconds(3);
  }
  // A refusal keeps the form with the server's words.
  replyWith("login/idcheck", Json{{"z", 0}, {"b", "身份证号有误"}});
  type("rz_name", "张三");
  type("rz_code", "110101199001011234");
  tap("rz_submit");
  ASSERT_TRUE(waitUntil([&] { return showsText("身份证号有误"); }));
  EXPECT_TRUE(form->superview());
  EXPECT_TRUE(requests("Sdkmsg/getmsg").empty());
  advanceSeconds(3);

  // Nothing is typed again before the second tap, so it also relies on the refused form having
  // kept its fields. The login reply carried nrz "1", frz "1" and lmit "0"; this one changes all
  // three, so the checks below cannot pass on the old values.
  replyWith("login/idcheck",
            Json{{"z", 1}, {"b", "认证成功"}, {"frz", "0"}, {"nrz", "2"}, {"lmit", "5"}});
  tap("rz_submit");
  ASSERT_TRUE(waitUntil([&] { return !form->superview(); }));
  EXPECT_EQ(ShareVale::sharedInstance().isRz(), Json("2"));
  EXPECT_EQ(window()->loginData()->rzStatus, Json("2"));
  EXPECT_EQ(window()->loginData()->lmitTime, Json("5"));
  EXPECT_FALSE(window()->loginData()->isMustRZ);
  // The local pointer keeps the detached form alive, so its emptied name field can still be read.
  EXPECT_TRUE(form->nameF()->text().empty());
  EXPECT_TRUE(waitForRequests("Sdkmsg/getmsg", 1));
}

TEST_F(LoginStepsWorld, FormsOnACoverGoWithTheirCoverAndCloseWithoutGoingOn) {
  // This test opens no login window, so it registers the nibs itself before the ViewFromXib calls.
  registerLoginStepNibs();
  struct Row {
    const char* name;
    bool submit;
    bool goesOn;
  };
  const Row rows[] = {{"closed", false, false}, {"submitted", true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto cover = std::make_shared<platform::View>(platform::Screen::main().bounds());
    ui().show(cover);
    auto form = VLLoginRzView::ViewFromXib();
    form->isShowCover = true;
    int called = 0;
    // Counts the calls instead of setting a flag, so a block that runs twice fails as well. It
    // captures a local of this iteration by reference, so it must not be run after the row ends.
    form->rzBlock = [&] { ++called; };
    cover->addSubview(form);
    driver().settle();
    if (row.submit) {
      form->nameF()->setText("张三");
      form->codeF()->setText("110101199001011234");
      form->doCommit();
      // A submission takes the cover away only after the reply, hence the wait; closing does it
      // within the call and is checked at once.
      ASSERT_TRUE(waitUntil([&] { return !cover->superview(); }));
    } else {
      form->doClose();
      EXPECT_FALSE(cover->superview());
    }
    EXPECT_FALSE(form->superview());
    EXPECT_EQ(called, row.goesOn ? 1 : 0);
  }
  // The forgotten-password form follows the same rule for its cover, and closing also empties the
  // phone field.
  auto cover = std::make_shared<platform::View>(platform::Screen::main().bounds());
  ui().show(cover);
  auto forget = VLSuForgetView::ViewFromXib();
  forget->isShowCover = true;
  cover->addSubview(forget);
  forget->numF()->setText("13800138000");
  forget->doClose();
  EXPECT_FALSE(cover->superview());
  EXPECT_TRUE(forget->numF()->text().empty());
}

TEST_F(LoginStepsWorld, ReceiveAndWebPanelOpenOnlyHttpAddresses) {
  registerLoginStepNibs();
  struct Row {
    const char* url;
    bool opens;
  };
  // Plain http counts as well as https. The last row shows that a custom app scheme is turned down
  // just like a script address.
  const Row rows[] = {{"https://box.example/wap", true},
                      {"http://box.example/wap", true},
                      {"javascript:alert(1)", false},
                      {"SorvyBox://open", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    auto& opener = platform::URLOpener::shared();
    // The opener is shared and keeps its list over the rows, so only the growth is compared.
    const auto before = opener.openedURLs().size();
    ShareVale::sharedInstance().iosWapBoxUrl = std::string(row.url);
    auto form = VLLoginRzView::ViewFromXib();
    form->doReceive();
    auto panel = VLLoginWebView::ViewFromXib();
    panel->url = row.url;
    panel->doMoreBtnClick();
    // The form's receive action and the panel's button are counted together: 2 means both opened
    // the address, 0 that neither did, and 1 fails in every row.
    EXPECT_EQ(opener.openedURLs().size() - before, row.opens ? 2u : 0u);
  }
}

TEST_F(LoginStepsWorld, NoticeIsDueByStatusOrANewIdAndNeverWithoutContent) {
  struct Row {
    const char* name;
    devserver::Reply reply;
    std::optional<std::string> stored;
    bool shown;
    std::optional<std::string> storedAfter;
  };
  // A null id leaves the key out of the data, while null content is sent as an explicit null.
  auto notice = [](Json id, const char* status, Json content) {
    Json data = {{"status", status}, {"content", content}};
    if (!id.is_null()) data["id"] = id;
    return devserver::Reply::json(Json{{"code", 1}, {"data", data}});
  };
  // With status "0" the id decides: 7 against a stored "7" stays hidden, against "6" or nothing it
  // shows and "7" is stored. Status "1" shows even an id already seen. In the null content row
  // both the new id 8 and the status call for a notice, yet none is shown and the stored id stays
  // "7", so 8 is not marked as seen.
  const Row rows[] = {
      {"same id", notice(7, "0", "公告"), "7", false, "7"},
      {"new id", notice(7, "0", "公告"), "6", true, "7"},
      {"none stored", notice(7, "0", "公告"), std::nullopt, true, "7"},
      {"status 1", notice(7, "1", "公告"), "7", true, "7"},
      {"both absent", notice(Json(), "0", "公告"), std::nullopt, false, std::nullopt},
      {"null content", notice(8, "1", Json()), "7", false, "7"},
      {"refused", devserver::Reply::json(Json{{"code", 0}, {"msg", "无"}}), "7", false, "7"},
      {"dropped", devserver::Reply::drop(), "7", false, "7"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ShareVale::sharedInstance().setNoticeId(row.stored);
    replyWith("Sdkmsg/getmsg", row.reply);
    const auto lists = requests("loginxiao/xiaohao").size();
    reachSteps();
    // Waits for whichever comes first, the notice or the request for the sub-account list, because
    // the rows differ in which one follows the reply.
    ASSERT_TRUE(waitUntil([&] {
      return byId("VLNoticeVC") != nullptr || requests("loginxiao/xiaohao").size() > lists;
    }));
    EXPECT_EQ(byId("VLNoticeVC") != nullptr, row.shown);
    EXPECT_FALSE(platform::ViewProgressIndicator::indicatorIn(*window()->loginView()));
    EXPECT_EQ(ShareVale::sharedInstance().noticeId(), row.storedAfter);
    if (row.shown) {
      EXPECT_TRUE(window()->loginView()->isHidden());
      EXPECT_FALSE(byId<platform::TextView>("notice_text")->isEditable());
      // While the notice is up the list has not been asked for; closing the notice is what sends
      // that request.
      tap("notice_close");
      EXPECT_TRUE(waitForRequests("loginxiao/xiaohao", lists + 1));
    }
    // Every row ends at the chooser, the refused and dropped ones too: a failed notice request
    // must not stop the login.
    EXPECT_TRUE(waitUntil([&] { return chooserShown(); }));
    window()->releaseWindow();
    advanceSeconds(3);
    settleNetwork();
  }
}

TEST_F(LoginStepsWorld, ChooserListsSubAccountsWithTheLastOneMarked) {
  // The three entries cover lasttime "1", "0" and absent; an absent one must count as not marked.
  replyWith(
      "loginxiao/xiaohao",
      Json{{"code", 1},
           {"headimage", ""},
           {"data",
            Json::array({Json{{"id", 1}, {"nickname", "甲"}, {"username", "u1"}, {"lasttime", "1"}},
                         Json{{"id", 2}, {"nickname", "乙"}, {"username", "u2"}, {"lasttime", "0"}},
                         Json{{"id", 3}, {"nickname", "丙"}, {"username", "u3"}}})}});
  reachSteps();
  // Waits for the last row, so that all three cells exist before the loop reads them.
  ASSERT_TRUE(waitUntil([&] { return byId("sub_row_2") != nullptr; }));
  auto chooser = byId<VLSubView>("VLSubView");
  // This is the name from the login reply, not the player01 typed on the password page.
  EXPECT_EQ(chooser->nameL()->text(), "main_player");
  const bool marks[] = {true, false, false};
  for (int i = 0; i < 3; ++i) {
    auto cell = byId<VLSubViewCell>("sub_row_" + std::to_string(i));
    EXPECT_EQ(!cell->lastL()->isHidden(), marks[i]) << i;
  }
  EXPECT_EQ(*chooser->dataSource[1].xiaohao_id, Json(2));
}

TEST_F(LoginStepsWorld, EmptyOrMalformedListsShowTheMessage) {
  struct Row {
    const char* name;
    Json reply;
  };
  // An empty array and data that is no array must end alike: no rows, and the server's msg on
  // screen.
  const Row rows[] = {{"empty", Json{{"code", 1}, {"data", Json::array()}, {"msg", "暂无小号"}}},
                      {"not a list", Json{{"code", 1}, {"data", "x"}, {"msg", "暂无小号"}}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    replyWith("loginxiao/xiaohao", row.reply);
    reachSteps();
    ASSERT_TRUE(waitUntil([&] { return showsText("暂无小号"); }));
    EXPECT_TRUE(window()->subNameView()->dataSource.empty());
    window()->releaseWindow();
    advanceSeconds(3);
    settleNetwork();
  }
}

TEST_F(LoginStepsWorld, LoginLogRefusalAlertsAndReturnsToThePages) {
  struct Row {
    const char* name;
    devserver::Reply reply;
    bool succeeds;
    const char* text;
  };
  // An answered refusal is shown in an alert, a dropped connection as plain text without one. The
  // value 2 for a also succeeds. The succeeding row has to stay last, because its continue skips
  // the cleanup at the end of the loop.
  const Row rows[] = {
      {"a 0", devserver::Reply::json(Json{{"a", 0}, {"b", "小号已封禁"}}), false, "小号已封禁"},
      {"dropped", devserver::Reply::drop(), false, "服务器错误"},
      {"a 2", devserver::Reply::json(Json{{"a", 2}, {"b", "ok"}}), true, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    replyWith("Index/adddllog", row.reply);
    successes.clear();
    failures.clear();
    reachSteps();
    ASSERT_TRUE(waitUntil([&] { return byId("sub_row_0") != nullptr; }));
    tap("sub_row_0");
    const auto vc = window();
    // The indicator over the chooser goes away once the reply is handled, whichever way it went,
    // so all rows can wait for it.
    ASSERT_TRUE(waitUntil(
        [&] { return !platform::ViewProgressIndicator::indicatorIn(*vc->subNameView()); }));
    if (row.succeeds) {
      advanceSeconds(0.7);
      ASSERT_EQ(successes.size(), 1u);
      // The game is told the name of the chosen sub-account, not main_player from the login reply.
      EXPECT_EQ(successes[0].userName, "demo_player_1");
      // The local vc still holds the controller, so this asks whether the login window gave up its
      // place as the current one, not whether the object is gone.
      EXPECT_FALSE(window());
      continue;
    }
    // A refused login log stays inside the window and must not reach the facade's failure
    // callback; a refused password login further down does.
    EXPECT_TRUE(failures.empty());
    if (std::string(row.name) == "dropped") {
      EXPECT_TRUE(showsText(row.text));
      EXPECT_FALSE(alert());
    } else {
      auto shown = alert();
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->title(), std::optional<std::string>("提示"));
      EXPECT_EQ(shown->message(), std::optional<std::string>(row.text));
      ASSERT_EQ(shown->actions().size(), 1u);
      EXPECT_TRUE(shown->chooseAction("确定"));
      driver().settle();
      EXPECT_FALSE(window()->subNameView()->superview());
      // The pages work again.
      replyWith("login/dologin", Json{{"z", 0}, {"x", "密码错误"}});
      const auto logins = requests("login/dologin").size();
      // The page still holds the name, password and agreement from reachSteps, so a bare tap logs
      // in again.
      tap("pwd_login");
      EXPECT_TRUE(waitForRequests("login/dologin", logins + 1));
      EXPECT_TRUE(waitUntil([&] { return failures.size() == 1; }));
      failures.clear();
    }
    EXPECT_TRUE(successes.empty());
    vc->releaseWindow();
    // The first row left login/dologin refusing. Without the accepted reply put back, the next
    // reachSteps would wait for login data in vain.
    replyWith("login/dologin", acceptedLogin("0", "0"));
    advanceSeconds(3);
    settleNetwork();
  }
}

TEST_F(LoginStepsWorld, NewSubAccountNamesAreOneToEightUnits) {
  struct Row {
    const char* name;
    bool sent;
  };
  // The longest accepted name has eight characters but takes 24 bytes in UTF-8, so a limit counted
  // in bytes would refuse it. Nine digits are one too many.
  const Row rows[] = {{"", false}, {"一", true}, {"一二三四五六七八", true}, {"123456789", false}};
  reachSteps();
  ASSERT_TRUE(waitUntil([&] { return byId("sub_row_0") != nullptr; }));
  // One login serves all rows, so this running count is both the number of requests to wait for
  // and the number that must not grow after a refused name.
  std::size_t sent = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    tap("sub_add");
    advanceSeconds(0.5);
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), std::optional<std::string>("添加新小号"));
    ASSERT_EQ(shown->actions().size(), 2u);
    EXPECT_EQ(shown->actions()[0]->title(), "取消");
    EXPECT_EQ(shown->actions()[0]->style(), platform::AlertActionStyle::Destructive);
    EXPECT_EQ(shown->actions()[1]->title(), "确认");
    ASSERT_EQ(shown->textFields().size(), 1u);
    EXPECT_EQ(shown->textFields()[0]->placeholder(),
              std::optional<std::string>("名称不能超过8个字符"));
    shown->textFields()[0]->setText(row.name);
    EXPECT_TRUE(shown->chooseAction("确认"));
    driver().settle();
    advanceSeconds(0.5);
    if (row.sent) {
      ++sent;
      ASSERT_TRUE(waitForRequests("loginxiao/addxiaohao", sent));
      EXPECT_EQ(requests("loginxiao/addxiaohao").back().bodyField("x"),
                std::optional<std::string>(row.name));
      // The list already holds two rows after the first add: wait for this
      // add's reply to take its progress indicator away.
      ASSERT_TRUE(waitUntil([&] {
        auto view = window()->subNameView();
        return byId("sub_row_1") != nullptr && view &&
               !platform::ViewProgressIndicator::indicatorIn(*view);
      }));
    } else {
      EXPECT_TRUE(showsText("请输入有效字符"));
      settleNetwork();
      EXPECT_EQ(requests("loginxiao/addxiaohao").size(), sent);
    }
    advanceSeconds(3);
  }
  // A refused name shows the server's words on the top window.
  replyWith("loginxiao/addxiaohao", Json{{"code", 0}, {"msg", "名称已存在"}});
  // Called directly, past the alert and its length check, to reach the server's refusal.
  window()->subNameView()->addSubNameWithName("甲");
  EXPECT_TRUE(waitUntil([&] { return showsText("名称已存在"); }));
  EXPECT_EQ(window()->subNameView()->dataSource.size(), 2u);
}

// Needs no login: the form opens from the password page and lies over the login view.
TEST_F(LoginStepsWorld, ForgottenPasswordChecksSendsAndClosesOnlyOnSuccess) {
  openWindow();
  tap("type_password");
  tap("pwd_forget");
  auto form = byId<VLSuForgetView>("VLSuForgetView");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->superview(), window()->loginView().get());
  EXPECT_EQ(form->frame(), platform::Rect(0, 0, 300, 310));

  struct Check {
    const char* phone;
    const char* pwd;
    const char* code;
    const char* toast;
  };
  // Each row breaks one rule and keeps the others: a phone of ten digits, a password of five
  // characters, a blank code.
  const Check checks[] = {{"1380013800", "123456", "1", "请输入正确的手机号"},
                          {"13800138000", "12345", "1", "密码不少于6位"},
                          {"13800138000", "123456", "", "请输入验证码"}};
  for (const auto& row : checks) {
    type("forget_phone", row.phone);
    type("forget_pwd", row.pwd);
    type("forget_code", row.code);
    tap("forget_commit");
    settleNetwork();
    EXPECT_TRUE(showsText(row.toast)) << row.toast;
    advanceSeconds(3);
  }
  EXPECT_TRUE(requests("Sdkhome/forgetpassword").empty());

  // The code goes out unchecked, as type 5.
  type("forget_phone", "123");
  tap("forget_send");
  ASSERT_TRUE(waitForRequests("Sdkhome/yzm", 1));
  EXPECT_EQ(requests("Sdkhome/yzm")[0].formField("type"), std::optional<std::string>("5"));
  // The countdown starts at 30 seconds and runs on the manual clock, so it has to be advanced by
  // hand before the test goes on.
  EXPECT_TRUE(waitUntil([&] { return buttonTitle("forget_send") == "剩余30秒"; }));
  advanceSeconds(30);

  struct Reply {
    int a;
    const char* b;
    bool closes;
  };
  const Reply replies[] = {{0, "验证码错误", false}, {1, "修改成功", true}};
  for (const auto& row : replies) {
    SCOPED_TRACE(row.b);
    replyWith("Sdkhome/forgetpassword", Json{{"a", row.a}, {"b", row.b}});
    type("forget_phone", "13800138000");
    type("forget_pwd", "123456");
    type("forget_code", "8888");
    tap("forget_commit");
    ASSERT_TRUE(waitUntil([&] { return showsText(row.b); }));
    // An accepted change closes the form after a short delay: 0.4 seconds after the message it is
    // still there, at 0.6 it is gone. The refused row must still have it at both points.
    advanceSeconds(0.4);
    EXPECT_TRUE(form->superview());
    advanceSeconds(0.2);
    EXPECT_EQ(form->superview() == nullptr, row.closes);
  }
  // Both rows reached the server, so the last request is the accepted one.
  const auto sent = requests("Sdkhome/forgetpassword").back();
  EXPECT_EQ(sent.bodyField("phone"), std::optional<std::string>("13800138000"));
  EXPECT_EQ(sent.bodyField("yzm"), std::optional<std::string>("8888"));
  EXPECT_EQ(sent.bodyField("password"), std::optional<std::string>("123456"));
  EXPECT_TRUE(form->numF()->text().empty());
}

}  // namespace
}  // namespace channel::testing
