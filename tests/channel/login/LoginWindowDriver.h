#ifndef TESTS_CHANNEL_LOGIN_LOGINWINDOWDRIVER_H_
#define TESTS_CHANNEL_LOGIN_LOGINWINDOWDRIVER_H_
// Goes through the channel's login window for tests whose subject comes
// after a login: the stored account logs in by itself (automatic login),
// the reply asks for no real-name form, the notice was seen already, and
// the first sub-account of the stand-in's list is taken.
//
//   prepareLoginThroughWindow(scenario());
//   VorlinSDK::loadLoginViewResultSuccess(...);
//   ASSERT_TRUE(passLoginWindow(ui()));
#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "channel/login/VLLoginVC.h"
#include "channel/login/VLSubView.h"
#include "channel/session/ShareVale.h"
#include "devserver/lib/Scenario.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/testing/UIHarness.h"

namespace channel::testing {

inline void prepareLoginThroughWindow(devserver::Scenario& scenario,
                                      const std::string& userName = "demo_player") {
  auto& session = ShareVale::sharedInstance();
  session.setLoginStyle(1);
  session.setIsNotAutoLogin(false);
  session.setUserName(userName);
  session.setPassWord(std::string("123456"));
  session.setNoticeId(std::string("1"));
  scenario.on("channel", "POST", "/sdkapicoupon2/login/dologin")
      .replyJson(platform::Json{{"z", 1},
                                {"x", "登录成功"},
                                {"b", userName},
                                {"c", "123456"},
                                {"d", "sg0"},
                                {"e", "1714528800"},
                                {"sid", "1"},
                                {"rz", "0"},
                                {"nrz", "1"},
                                {"frz", "0"},
                                {"ic", "0"},
                                {"isck", "0"},
                                {"lmit", "0"},
                                {"url", ""}});
}

// Drives the open window to its end; answers whether it closed.
inline bool passLoginWindow(platform::testing::UIHarness& ui) {
  auto vc = VLLoginVC::current();
  if (!vc) return false;
  auto until = [&](const std::function<bool()>& done) {
    const bool met = platform::mainQueue()->runUntil(done, std::chrono::seconds(10));
    ui.driver().settle();
    return met;
  };
  ui.advance(std::chrono::milliseconds(600));
  if (!until([&] { return vc->loginData() != nullptr; })) return false;
  ui.advance(std::chrono::seconds(1));
  if (!until([&] { return vc->subNameView() && !vc->subNameView()->dataSource.empty(); }))
    return false;
  vc->subNameView()->checkLoginDataWithModel(vc->subNameView()->dataSource.front());
  if (!until([&] { return ShareVale::sharedInstance().subUserName().has_value(); })) return false;
  ui.advance(std::chrono::milliseconds(700));
  std::weak_ptr<VLLoginVC> gone = vc;
  vc.reset();
  return gone.expired();
}

}  // namespace channel::testing

#endif  // TESTS_CHANNEL_LOGIN_LOGINWINDOWDRIVER_H_
