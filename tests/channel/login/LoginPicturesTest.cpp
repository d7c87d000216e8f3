// Pictures of the login window in both orientations: the three pages, the
// real-name form forced and closable, the notice, the chooser and its add
// alert, the forgotten-password form and the web panel
// (artifacts/channel-facade/login-*.png).
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

#include "platform/ui/AlertController.h"
#include "tests/channel/login/LoginWorld.h"

namespace channel::testing {
namespace {

using platform::Json;

// Takes the login window through its pages and forms in a fixed order and makes a snapshot at each
// stop, together with the texts that must be on screen. drawEverything is the whole tour; the two
// tests differ in the screen setup and in the word put into the picture names. The window is
// closed and opened again between server answers, because the login reply decides which form comes
// up, so each replyWith has to stand before the login it serves.
class LoginPictures : public LoginWorld {
 protected:
  using LoginWorld::LoginWorld;

  // Copes with a window that is gone already. Clock and network run on in either case, so that old
  // toasts and late replies stay out of the next picture.
  void closeWindow() {
    if (auto vc = window()) {
      vc->releaseWindow();
    }
    advanceSeconds(3);
    settleNetwork();
  }

  // The login window drawn and the texts on screen.
  void picture(const std::string& name, std::initializer_list<std::string> texts) {
    // A failed assertion leaves this helper alone: the snapshot is skipped and the tour goes on.
    ASSERT_TRUE(window() && window()->keyWindow());
    snapshot(name, *window()->keyWindow(), texts);
  }

  void drawEverything(const std::string& orientation) {
    const std::string prefix = "login-" + orientation + "-";
    openWindow();
    // Waits for the suggested name, so that the register picture shows a filled field.
    ASSERT_TRUE(waitUntil([&] { return byId<platform::TextField>("random_name")->text() != ""; }));
    type("phone_number", "13800138000");
    picture(prefix + "phone", {"手机登录", "13800138000", "获取验证码"});
    tap("type_password");
    type("pwd_name", "player01");
    type("pwd_password", "secret1");
    tap("pwd_agree");
    picture(prefix + "password", {"账号登录", "player01", "忘记密码？"});
    tap("type_register");
    picture(prefix + "register", {"一键注册", "注册并登录"});
    tap("type_password");
    tap("pwd_forget");
    picture(prefix + "forget", {"找回密码", "请输入绑定的手机号"});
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
      picture(prefix + form.name, {"实名认证", "请输入真实姓名", "提交"});
      // The web panel is opened from the closable form alone, which gives one picture of it per
      // orientation.
      if (std::string(form.frz) == "0") {
        tap("rz_detail");
        picture(prefix + "web-panel", {"返回"});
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
    picture(prefix + "notice", {"公告", "亲爱的玩家", "我知道了"});
    // The chooser comes up after the notice is closed.
    tap("notice_close");
    ASSERT_TRUE(waitUntil([&] { return byId("sub_row_0") != nullptr; }));
    advanceSeconds(0.5);
    picture(prefix + "chooser", {"请选择小号进入游戏", "小号1", "添加小号"});
    tap("sub_add");
    advanceSeconds(0.5);
    picture(prefix + "add-alert", {"添加新小号", "取消", "确认"});
    if (auto alert = std::dynamic_pointer_cast<platform::AlertController>(
            window()->keyWindow()->rootViewController()->presentedViewController()))
      alert->chooseAction("取消");
    closeWindow();
  }
};

TEST_F(LoginPictures, Landscape) {
  drawEverything("landscape");
}

class LoginPicturesPortrait : public LoginPictures {
 protected:
  // Hands the portrait setup to the inherited constructor, so the orientation is fixed before a
  // window is built.
  LoginPicturesPortrait() : LoginPictures(platform::testing::ScreenSetup::portrait()) {}
};

TEST_F(LoginPicturesPortrait, Portrait) {
  drawEverything("portrait");
}

}  // namespace
}  // namespace channel::testing
