// Pictures of the login window in both orientations: the three pages, the
// real-name form forced and closable, the notice, the chooser and its add
// alert, the forgotten-password form and the web panel
// (artifacts/channel-facade/login-*.png).
#include <nlohmann/json.hpp>

#include "platform/ui/AlertController.h"
#include "tests/channel/login/LoginWorld.h"

namespace channel::testing {
namespace {

using platform::Json;

class LoginPictures : public LoginWorld {
 protected:
  using LoginWorld::LoginWorld;

  void closeWindow() {
    if (auto vc = window()) {
      vc->keyWindow->setHidden(true);
      vc->keyWindow.reset();
    }
    advanceSeconds(3);
    settleNetwork();
  }

  void drawEverything(const std::string& orientation) {
    const std::string prefix = "login-" + orientation + "-";
    openWindow();
    ASSERT_TRUE(waitUntil([&] { return byId<platform::TextField>("random_name")->text() != ""; }));
    type("phone_number", "13800138000");
    snapshot(prefix + "phone");
    tap("type_password");
    type("pwd_name", "player01");
    type("pwd_password", "secret1");
    tap("pwd_agree");
    snapshot(prefix + "password");
    tap("type_register");
    snapshot(prefix + "register");
    tap("type_password");
    tap("pwd_forget");
    snapshot(prefix + "forget");
    closeWindow();

    struct Form {
      const char* frz;
      const char* name;
    };
    for (const Form& form : {Form{"1", "realname-forced"}, Form{"0", "realname"}}) {
      replyWith("login/dologin", acceptedLogin("1", form.frz));
      openWindow();
      logInWithPassword();
      ASSERT_TRUE(waitForLoginData());
      advanceSeconds(1);
      snapshot(prefix + form.name);
      if (std::string(form.frz) == "0") {
        tap("rz_detail");
        snapshot(prefix + "web-panel");
      }
      closeWindow();
    }

    replyWith("login/dologin", acceptedLogin("0", "0"));
    replyWith("Sdkmsg/getmsg",
              Json{{"code", 1},
                   {"data",
                    {{"id", "9"},
                     {"status", "1"},
                     {"content", "亲爱的玩家：\n今晚 22:00 开启新服“星河”，欢迎前来体验！"}}}});
    openWindow();
    logInWithPassword();
    ASSERT_TRUE(waitForLoginData());
    advanceSeconds(1);
    ASSERT_TRUE(waitUntil([&] { return byId("VLNoticeVC") != nullptr; }));
    snapshot(prefix + "notice");
    tap("notice_close");
    ASSERT_TRUE(waitUntil([&] { return byId("sub_row_0") != nullptr; }));
    advanceSeconds(0.5);
    snapshot(prefix + "chooser");
    tap("sub_add");
    advanceSeconds(0.5);
    snapshot(prefix + "add-alert");
    if (auto alert = std::dynamic_pointer_cast<platform::AlertController>(
            window()->keyWindow->rootViewController()->presentedViewController()))
      alert->chooseAction("取消");
    closeWindow();
  }
};

TEST_F(LoginPictures, Landscape) {
  drawEverything("landscape");
}

class LoginPicturesPortrait : public LoginPictures {
 protected:
  LoginPicturesPortrait() : LoginPictures(platform::testing::ScreenSetup::portrait()) {}
};

TEST_F(LoginPicturesPortrait, Portrait) {
  drawEverything("portrait");
}

}  // namespace
}  // namespace channel::testing
