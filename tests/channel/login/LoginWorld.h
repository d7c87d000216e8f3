#ifndef TESTS_CHANNEL_LOGIN_LOGINWORLD_H_
#define TESTS_CHANNEL_LOGIN_LOGINWORLD_H_
// The login window's world: the channel SDK behind the facade with the
// channel stand-in, the manual clock and the UI driver. Opens the window
// through the facade and records what reaches the facade's callbacks.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "channel/VorlinSDK.h"
#include "channel/login/VLLoginVC.h"
#include "channel/login/VLPhoneLoginView.h"
#include "channel/login/VLPwdLoginView.h"
#include "channel/login/VLRandomLoginView.h"
#include "channel/session/ShareVale.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/channel/facade/ChannelWorld.h"

namespace channel::testing {

struct LoginSuccessRecord {
  std::string loginTime, userName, sign, rzStatus;
};

class LoginWorld : public ChannelWorldTest {
 protected:
  using ChannelWorldTest::ChannelWorldTest;

  void SetUp() override {
    ChannelWorldTest::SetUp();
    // The demo's account asks for the real-name form; most tests skip it.
    replyWith("login/dologin", acceptedLogin("0", "0"));
  }

  void TearDown() override {
    // A window left open keeps itself (window, navigation, controller).
    if (auto vc = window()) {
      vc->releaseWindow();
    }
    ChannelWorldTest::TearDown();
  }

  static platform::Json acceptedLogin(const std::string& rz, const std::string& frz) {
    return platform::Json{{"z", 1},
                          {"x", "登录成功"},
                          {"b", "main_player"},
                          {"c", "pw123456"},
                          {"d", "sg0"},
                          {"e", "1714528800"},
                          {"sid", "9"},
                          {"rz", rz},
                          {"nrz", "1"},
                          {"frz", frz},
                          {"ic", "0"},
                          {"isck", "0"},
                          {"lmit", "0"},
                          {"url", "https://box.example/wap"}};
  }

  // Opens the window through the facade and lets the panel drop in.
  void openWindow() {
    VorlinSDK::loadLoginViewResultSuccess(
        [this](const auto& time, const auto& user, const auto& sign, const auto& rz) {
          successes.push_back(
              {time.value_or(""), user.value_or(""), sign.value_or(""), rz.value_or("")});
        },
        [this](long code, const std::string& message) { failures.emplace_back(code, message); });
    driver().settle();
    advanceSeconds(0.6);
    // The register page's suggested name lands before anything is typed.
    EXPECT_TRUE(waitUntil([&] {
      auto name = byId<platform::TextField>("random_name");
      return name && !name->text().empty();
    })) << "the register page's suggested name";
  }
  std::shared_ptr<VLLoginVC> window() { return VLLoginVC::current(); }

  std::shared_ptr<platform::View> byId(const std::string& id) {
    return driver().find(platform::testing::ViewQuery::accessibilityId(id));
  }
  template <class T>
  std::shared_ptr<T> byId(const std::string& id) {
    return std::dynamic_pointer_cast<T>(byId(id));
  }
  void tap(const std::string& id) {
    auto view = byId(id);
    ASSERT_TRUE(view) << id;
    ASSERT_TRUE(driver().tap(*view).has_value()) << id;
    driver().settle();
  }
  void type(const std::string& id, const std::string& text) {
    auto field = byId<platform::TextField>(id);
    ASSERT_TRUE(field) << id;
    field->setText(text);
  }
  // A label with the text that is no field's placeholder or text: the
  // notice, a toast (fading from the moment it shows) or a title.
  bool showsText(const std::string& text) {
    for (const auto& view : driver().findAll(platform::testing::ViewQuery::text(text))) {
      if (!dynamic_cast<platform::TextField*>(view->superview()) && view->window()) return true;
    }
    return false;
  }
  std::string buttonTitle(const std::string& id) {
    auto button = byId<platform::Button>(id);
    return button ? button->titleForState(platform::ControlState::Normal).value_or("") : "";
  }
  // Logs in on the password page.
  void logInWithPassword(const std::string& name = "player01", const std::string& pwd = "secret1") {
    tap("type_password");
    type("pwd_name", name);
    type("pwd_password", pwd);
    tap("pwd_agree");
    tap("pwd_login");
  }
  bool waitForLoginData() {
    return waitUntil([&] { return window() && window()->loginData() != nullptr; });
  }

  std::vector<LoginSuccessRecord> successes;
  std::vector<std::pair<long, std::string>> failures;
};

}  // namespace channel::testing

#endif  // TESTS_CHANNEL_LOGIN_LOGINWORLD_H_
