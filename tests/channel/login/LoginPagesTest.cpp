// The login window's pages: every input check in its order, the SMS
// button's timeline on the manual clock, switching by tap and by swipe,
// the eye buttons, the agreement pages and one-tap registration.
#include <nlohmann/json.hpp>

#include "channel/ui/VLFieldPadding.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PhotoAlbum.h"
#include "platform/render/RenderedImage.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "tests/channel/login/LoginWorld.h"

namespace channel::testing {
namespace {

using platform::Json;

// Drives the login window through element ids, as a player would, and compares what shows on
// screen with what reaches the server. A test opens the window, fills a page, taps, and lets the
// network settle before it reads the result. Request counts are compared with a count taken
// earlier where a test has several rows, because the request log grows over the whole test. Where
// each row opens its own window, the row ends by releasing it and moving the clock on, so that the
// next one starts with fresh pages.
struct PageCheckRow {
  const char* typeButton;
  // Pairs of field id and text, typed in this order.
  std::vector<std::pair<const char*, const char*>> fields;
  const char* agree;  // tapped when set
  const char* loginButton;
  const char* toast;  // nullptr: the request goes out
};

// Each page has its own order of checks, and a row can break several rules at once so that the
// toast tells which is tested first. The register row with a three-letter name, a one-letter
// password and no agreement expects the agreement toast, so that check comes before both lengths;
// on the password page the agreement comes last.
TEST_F(LoginWorld, PageChecksStopAtTheFirstFailingRule) {
  // Eleven digits pass; the rows with ten and twelve show that a number is refused for being too
  // short and for being too long.
  const char* eleven = "13800138000";
  const PageCheckRow rows[] = {
      // Phone: agreement, 11 units, code.
      {"type_phone",
       {{"phone_number", eleven}, {"phone_code", "1234"}},
       nullptr,
       "phone_login",
       "请确认用户协议"},
      {"type_phone",
       {{"phone_number", "1380013800"}, {"phone_code", "1234"}},
       "phone_agree",
       "phone_login",
       "请检查手机号"},
      {"type_phone",
       {{"phone_number", "138001380001"}, {"phone_code", "1234"}},
       "phone_agree",
       "phone_login",
       "请检查手机号"},
      {"type_phone",
       {{"phone_number", eleven}, {"phone_code", ""}},
       "phone_agree",
       "phone_login",
       "输入验证码"},
      {"type_phone",
       {{"phone_number", eleven}, {"phone_code", "1234"}},
       "phone_agree",
       "phone_login",
       nullptr},
      // Password: name 6, password, agreement.
      {"type_password",
       {{"pwd_name", "abcde"}, {"pwd_password", ""}},
       nullptr,
       "pwd_login",
       "用户名不少于6位"},
      {"type_password",
       {{"pwd_name", "玩家玩家玩家"}, {"pwd_password", ""}},
       nullptr,
       "pwd_login",
       "请输入密码"},
      {"type_password",
       {{"pwd_name", "abcdef"}, {"pwd_password", "1"}},
       nullptr,
       "pwd_login",
       "请确认用户协议"},
      {"type_password",
       {{"pwd_name", "abcdef"}, {"pwd_password", "1"}},
       "pwd_agree",
       "pwd_login",
       nullptr},
      // Register: agreement, name 6, password 6.
      {"type_register",
       {{"random_name", "abc"}, {"random_password", "1"}},
       nullptr,
       "random_login",
       "请确认用户协议"},
      {"type_register",
       {{"random_name", "abcde"}, {"random_password", "123456"}},
       "random_agree",
       "random_login",
       "用户名不少于6位"},
      {"type_register",
       {{"random_name", "abcdef"}, {"random_password", "12345"}},
       "random_agree",
       "random_login",
       "密码不能少于6位"},
      {"type_register",
       {{"random_name", "abcdef"}, {"random_password", "123456"}},
       "random_agree",
       "random_login",
       nullptr},
  };
  // The replies refuse with z at 0, so a row whose request goes out does not log in and run on
  // into the later steps.
  replyWith("login/dologin", Json{{"z", 0}, {"x", "密码错误"}});
  replyWith("Login/telregister", Json{{"z", 0}, {"x", "验证码错误"}});
  replyWith("login/register", Json{{"z", 0}, {"d", "用户名已存在"}});
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.loginButton) + " " + (row.toast ? row.toast : "sent"));
    openWindow();
    tap(row.typeButton);
    for (const auto& field : row.fields) type(field.first, field.second);
    if (row.agree) tap(row.agree);
    // Sums the three addresses the pages send to, so a row with a toast proves that none of them
    // was called.
    auto loginRequests = [&] {
      return requests("login/dologin").size() + requests("Login/telregister").size() +
             requests("login/register").size();
    };
    // Taken after the typing and right before the tap, so that the difference belongs to the tap
    // alone.
    const auto before = loginRequests();
    tap(row.loginButton);
    // Rows that expect no request wait as well; otherwise a late one would be missed and the count
    // would look unchanged.
    settleNetwork();
    const auto after = loginRequests();
    if (row.toast) {
      EXPECT_TRUE(showsText(row.toast));
      EXPECT_EQ(after, before);
    } else {
      EXPECT_EQ(after, before + 1);
    }
    window()->releaseWindow();
    // Gives the toast time to go: two neighbouring phone rows expect the same 请检查手机号, and the
    // second must not pass on the text of the first.
    advanceSeconds(3);
  }
}

// One button is taken through a local refusal, a full countdown and a refusal by the server. The
// two ends differ: a finished countdown leaves 重新获取, while a refusal puts back 获取验证码, and the
// button is enabled in both cases.
TEST_F(LoginWorld, SmsButtonCountsDownAfterASentCodeAndResetsAfterARefusal) {
  openWindow();
  // Ten digits are stopped by the page itself, so no request may leave.
  type("phone_number", "1380013800");
  tap("phone_send");
  settleNetwork();
  EXPECT_TRUE(showsText("请检查手机号"));
  EXPECT_TRUE(requests("Sdkhome/yzm").empty());

  type("phone_number", "13800138000");
  tap("phone_send");
  // The title changes once the code has been sent, so the test waits for it here; the steps on the
  // manual clock then count from 30.
  ASSERT_TRUE(waitUntil([&] { return buttonTitle("phone_send") == "剩余30秒"; }));
  const auto sent = requests("Sdkhome/yzm");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formField("type"), std::optional<std::string>("8"));
  EXPECT_EQ(sent[0].formField("sj"), std::optional<std::string>("13800138000"));
  EXPECT_TRUE(showsText("验证码已发送"));
  auto button = byId<platform::CountdownButton>("phone_send");
  EXPECT_FALSE(button->isEnabled());
  advanceSeconds(1);
  EXPECT_EQ(buttonTitle("phone_send"), "剩余29秒");
  // One second has passed already, and 1 + 29 = 30 brings the countdown to its end.
  advanceSeconds(29);
  EXPECT_EQ(buttonTitle("phone_send"), "重新获取");
  EXPECT_TRUE(button->isEnabled());

  // This address reports its result under a and its text under b, where the login replies use z
  // and x.
  replyWith("Sdkhome/yzm", Json{{"a", 0}, {"b", "发送太频繁"}});
  tap("phone_send");
  ASSERT_TRUE(waitUntil([&] { return showsText("发送太频繁"); }));
  EXPECT_EQ(buttonTitle("phone_send"), "获取验证码");
  EXPECT_TRUE(button->isEnabled());
}

// Offset, selected button and indicator have to agree whichever way the page changes. Taps go
// through the type buttons, swipes through the scroll view's delegate method.
TEST_F(LoginWorld, TypeButtonsAndSwipesSwitchPages) {
  openWindow();
  auto vc = window();
  auto scroll = vc->scrollView();
  // Three pages of 300 points lie side by side, which gives the offsets 0, 300 and 600 used below.
  EXPECT_EQ(scroll->contentSize().width, 900);
  EXPECT_TRUE(scroll->isPagingEnabled());
  EXPECT_FALSE(scroll->bounces());
  EXPECT_EQ(vc->phoneView()->frame().x(), 0);
  EXPECT_EQ(vc->pwdView()->frame().x(), 300);
  EXPECT_EQ(vc->randomView()->frame().x(), 600);
  EXPECT_EQ(vc->nowBtn(), vc->oneBtn());
  EXPECT_TRUE(vc->oneBtn()->isSelected());

  struct Row {
    const char* button;
    double offset;
  };
  // The second type_register repeats the selected page and must leave offset and selection as they
  // were.
  const Row taps[] = {
      {"type_register", 600}, {"type_register", 600}, {"type_password", 300}, {"type_phone", 0}};
  for (const auto& row : taps) {
    SCOPED_TRACE(row.button);
    tap(row.button);
    auto button = byId<platform::Button>(row.button);
    EXPECT_EQ(scroll->contentOffset().x, row.offset);
    // The jump is immediate, so the offset just read is the final one and not a point on the way.
    EXPECT_FALSE(scroll->isScrollAnimating());
    EXPECT_EQ(vc->nowBtn(), button);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(vc->indicator()->center().x, button->center().x);
  }

  // The page is the resting offset over the width, truncated; the
  // selected page's button again changes nothing (the offset stays).
  struct SwipeRow {
    double restingOffset;
    int tag;
    double offsetAfter;
  };
  // The tag is 10 plus the page: 599 / 300 truncates to 1 and gives 11, 600 / 300 gives 12. The
  // 599 row follows one that already selected 11, which is why its offset is not pulled back to
  // 300.
  const SwipeRow swipes[] = {{300, 11, 300}, {599, 11, 599}, {600, 12, 600}, {0, 10, 0}};
  for (const auto& row : swipes) {
    SCOPED_TRACE(row.restingOffset);
    // Setting the offset is not a swipe, so the delegate method is called by hand to report that
    // scrolling came to rest.
    scroll->setContentOffset(platform::Point(row.restingOffset, 0));
    vc->scrollViewDidEndDecelerating(*scroll);
    EXPECT_EQ(vc->nowBtn()->tag(), row.tag);
    EXPECT_EQ(scroll->contentOffset().x, row.offsetAfter);
  }
}

// The filled fields keep their placeholder and text off the left edge, and
// a tap on that margin still starts editing the field.
TEST_F(LoginWorld, FieldTextsSitInsideTheirFields) {
  openWindow();
  struct Row {
    const char* page;
    const char* field;
  };
  const Row rows[] = {{"type_phone", "phone_number"},   {"type_phone", "phone_code"},
                      {"type_password", "pwd_name"},    {"type_password", "pwd_password"},
                      {"type_register", "random_name"}, {"type_register", "random_password"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.field);
    // The field's page has to be in view first, since a tap cannot land on a field that is
    // scrolled away.
    tap(row.page);
    auto field = byId<platform::TextField>(row.field);
    ASSERT_TRUE(field);
    // Lays the field out now, so that the label's frame is current when it is read.
    field->layoutIfNeeded();
    EXPECT_EQ(field->textLabel()->frame().x(), kVLFieldTextInset);
    // Four points from the left edge at half height, converted out of the field's own coordinates
    // because the tap is not given relative to the field.
    const auto margin =
        field->convertPoint(platform::Point(4, field->bounds().height() / 2), nullptr);
    const auto tapped = driver().tapAt(margin);
    // The touch has to land on the field itself; a separate view filling the margin would be
    // returned here instead.
    EXPECT_EQ(tapped.hitView.get(), field.get());
    driver().settle();
    EXPECT_TRUE(field->isEditing());
    // Editing can lay the text out differently, so the inset is measured a second time.
    field->layoutIfNeeded();
    EXPECT_EQ(field->textLabel()->frame().x(), kVLFieldTextInset);
  }
}

// An eye button is a switch: one tap shows the text and the next hides it again. The
// forgotten-password form has an eye of its own, and its field also starts hidden.
TEST_F(LoginWorld, EyeButtonsShowThePasswordWhileSelected) {
  openWindow();
  tap("type_register");
  auto field = byId<platform::TextField>("random_password");
  EXPECT_TRUE(field->isSecureTextEntry());
  tap("random_eye");
  EXPECT_FALSE(field->isSecureTextEntry());
  tap("random_eye");
  EXPECT_TRUE(field->isSecureTextEntry());

  tap("type_password");
  tap("pwd_forget");
  // Looked up after the tap that opens the form; the assertion ends the test before a null field
  // could be read.
  auto pwd = byId<platform::TextField>("forget_pwd");
  ASSERT_TRUE(pwd);
  EXPECT_TRUE(pwd->isSecureTextEntry());
  tap("forget_eye");
  EXPECT_FALSE(pwd->isSecureTextEntry());
}

// One window serves all rows, so each web page has to be popped again before the next link can be
// tapped.
TEST_F(LoginWorld, AgreementLinksPushTheUserCentreWebPage) {
  struct Row {
    const char* link;
    const char* title;
    const char* path;
  };
  const Row rows[] = {{"phone_user_agreement", "用户协议", "Agreement/xieyi"},
                      {"phone_privacy", "隐私协议", "User/yinsi"},
                      {"random_user_agreement", "用户协议", "Agreement/xieyi"}};
  openWindow();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.link);
    // The phone links are on the page shown at opening, the random link is on the register page.
    // Searching back from position 0 makes rfind a test for the prefix.
    if (std::string(row.link).rfind("random", 0) == 0) tap("type_register");
    tap(row.link);
    // Lets the push finish before the top controller is read; the pop after goBack() gets the same
    // half second.
    advanceSeconds(0.5);
    auto nav = platform::navigationController(*window());
    ASSERT_TRUE(nav);
    auto page = std::dynamic_pointer_cast<VLSuWebVC>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, row.title);
    EXPECT_EQ(page->url, addresses::baseAddress() + row.path);
    EXPECT_TRUE(page->isShowSuperVc);
    // The bar belongs to the web page: it shows while that is on top and must be hidden again over
    // the login pages.
    EXPECT_FALSE(nav->isNavigationBarHidden());
    page->goBack();
    advanceSeconds(0.5);
    EXPECT_EQ(nav->topViewController(), window());
    EXPECT_TRUE(nav->isNavigationBarHidden());
  }
}

// Opening the window is enough to fill the name, while the phone page is still the one in view;
// the register page need not be tapped first.
TEST_F(LoginWorld, RegisterPageSuggestsTheServersName) {
  openWindow();
  ASSERT_TRUE(
      waitUntil([&] { return byId<platform::TextField>("random_name")->text() == "vl88236410"; }));
  // One opened window makes exactly one request, with the app id in its field z.
  const auto sent = requests("login/oneRegister");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bodyField("z"), ShareVale::sharedInstance().appID());
}

// Three ways one tap can end. A saved picture brings a toast and, a second later, the login; a
// refused album leads to the login without the toast; a refusal by the server reports -8 and must
// lead to no login at all.
TEST_F(LoginWorld, OneTapRegistrationSavesWhatThePlayerSeesThenLogsIn) {
  struct Row {
    const char* name;
    bool refuseAlbum;
    bool serverRefuses;
  };
  const Row rows[] = {
      {"album refused", true, false}, {"saved", false, false}, {"server refusal", false, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Set in every row, because the shared album would keep the refusal of the row before.
    platform::PhotoAlbum::shared().setRefusesAccess(row.refuseAlbum);
    replyWith("login/register", row.serverRefuses
                                    ? Json{{"z", 0}, {"d", "用户名已存在"}}
                                    : Json{{"z", 1}, {"b", "newplayer"}, {"c", "654321"}});
    // The login that follows is refused, so the window is still there to be released at the end of
    // the row.
    replyWith("login/dologin", Json{{"z", 0}, {"x", "稍后再试"}});
    const auto loginsBefore = requests("login/dologin").size();
    // The picture is drawn on the main queue, encoded and written off it.
    const auto mainQueueWrites = platform::mainQueueFileWrites();
    openWindow();
    // The suggested name has to arrive first; coming later, it could replace the typed one.
    ASSERT_TRUE(waitUntil(
        [&] { return byId<platform::TextField>("random_name")->text() == "vl88236410"; }));
    tap("type_register");
    type("random_name", "newplayer");
    type("random_password", "654321");
    tap("random_agree");
    // From here on the list may hold only what the registration tap causes, not failures of an
    // earlier row.
    failures.clear();
    tap("random_login");
    // Two conditions end the wait. The login can follow so closely that its own indicator is
    // already up, and then the indicator alone would not show that the registration is over.
    ASSERT_TRUE(waitUntil([&] {
      return !platform::ViewProgressIndicator::indicatorIn(*window()->loginView()) ||
             requests("login/dologin").size() > loginsBefore;
    }));
    settleNetwork();
    if (row.serverRefuses) {
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_EQ(failures[0].first, -8);
      EXPECT_EQ(failures[0].second, "用户名已存在");
      EXPECT_TRUE(showsText("用户名已存在"));
      // Two seconds are longer than the one-second delay of the saved case, so a login scheduled
      // by mistake would have left by now.
      advanceSeconds(2);
      settleNetwork();
      EXPECT_EQ(requests("login/dologin").size(), loginsBefore);
    } else if (row.refuseAlbum) {
      // The album answers from its own queue.
      ASSERT_TRUE(waitForRequests("login/dologin", loginsBefore + 1));
      settleNetwork();
      EXPECT_EQ(requests("login/dologin").size(), loginsBefore + 1);
      EXPECT_FALSE(showsText("注册成功，已截图"));
    } else {
      EXPECT_TRUE(waitUntil([&] { return showsText("注册成功，已截图"); }));
      // The toast is up but the clock has not yet made the second the login waits for.
      EXPECT_EQ(requests("login/dologin").size(), loginsBefore);
      advanceSeconds(1);
      ASSERT_TRUE(waitForRequests("login/dologin", loginsBefore + 1));
      const auto login = requests("login/dologin").back();
      // The letters differ between messages: the register reply holds the name under b and the
      // password under c, the login sends them as z and b.
      EXPECT_EQ(login.bodyField("z"), std::optional<std::string>("newplayer"));
      EXPECT_EQ(login.bodyField("b"), std::optional<std::string>("654321"));
      // The saved picture holds the login panel over the game.
      const auto folder = platform::PhotoAlbum::shared().folder();
      ASSERT_TRUE(std::filesystem::exists(folder / "IMG_0001.png"));
      auto picture = platform::RenderedImage::readPng(folder / "IMG_0001.png");
      ASSERT_TRUE(picture.has_value());
      std::filesystem::create_directories(CHANNEL_FACADE_ARTIFACT_DIR);
      // Without overwrite_existing the copy would throw when an earlier run has left its picture
      // there.
      std::filesystem::copy_file(
          folder / "IMG_0001.png",
          std::filesystem::path(CHANNEL_FACADE_ARTIFACT_DIR) / "login-registration-album.png",
          std::filesystem::copy_options::overwrite_existing);
      const auto screen = platform::Screen::main().bounds();
      // The picture may have more pixels than the screen has points, so the step of 100 points up
      // from the centre is scaled by the ratio of the heights: at double size it is 200 pixels.
      const auto middle = picture->pixel(
          static_cast<int>(picture->width() / 2),
          static_cast<int>(picture->height() / 2 - 100 * picture->height() / screen.height()));
      EXPECT_GT(middle.r, 200);
      EXPECT_GT(middle.g, 200);
      EXPECT_GT(middle.b, 200);
      // Two pixels in from the corner lies the dimmed game, which must be darker than the light
      // panel measured above.
      const auto corner = picture->pixel(2, 2);
      EXPECT_LT(corner.r, 200);
    }
    // Compared with the count from before the window opened; a picture written on the main queue
    // would raise it.
    EXPECT_EQ(platform::mainQueueFileWrites(), mainQueueWrites);
    window()->releaseWindow();
    advanceSeconds(3);
  }
}

}  // namespace
}  // namespace channel::testing
