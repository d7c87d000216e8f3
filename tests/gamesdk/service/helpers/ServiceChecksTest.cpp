// The service's names for the core's helpers and checks answer as the core's.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "gamesdk/common/testing/RecordingHudPresenter.h"
#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "gamesdk/service/helpers/ZRDetectParam.h"
#include "gamesdk/service/helpers/ZRJHDataFormat.h"
#include "platform/testing/ContextTest.h"

namespace gamesdk {
namespace {

// Compares the service's role check and data-format functions with the behaviour of the core's.
// The inheritance is fixed at compile time, so a service class that stops deriving from its core
// class breaks the build. At run time a recording presenter takes the place of the HUD, and the
// role check is judged by both its return value and the messages recorded there.
static_assert(std::is_base_of_v<DataFormatHelpers, ZRJHDataFormat>);
static_assert(std::is_base_of_v<SZRDetectParam, ZRDetectParam>);

// Every field set here is non-blank and the "complete" row shows that the role passes, so a
// message in another row comes from the field that row changed.
ZRJSuperRoleModel fullRole() {
  ZRJSuperRoleModel role;
  role.super_user_id = "u1";
  role.service_id = "s1";
  role.service_name = "一区";
  role.role_name = "name";
  role.role_level = "10";
  role.game_id = "g1";
  role.role_id = "r1";
  role.platform_id = "256";
  return role;
}

class ServiceChecksTest : public platform::testing::ContextTest {
 protected:
  void SetUp() override { setHudPresenter(hud_); }
  // The fixture keeps its own pointer to the installed presenter, because the tests clear it and
  // read it back.
  std::shared_ptr<RecordingHudPresenter> hud_ = std::make_shared<RecordingHudPresenter>();
};

TEST_F(ServiceChecksTest, RoleCheckShowsOnlyTheFirstBlankField) {
  struct Case {
    const char* name;
    void (*blank)(ZRJSuperRoleModel&);
    std::vector<std::string> shown;
  };
  // With service ID and role name both blank, only the service ID message appears, since the check
  // stops at the first. "NULL", "(null)" and whitespace count as blank, but lowercase "null"
  // passes as a value.
  const Case cases[] = {
      {"complete", [](ZRJSuperRoleModel&) {}, {}},
      {"service id and role name",
       [](ZRJSuperRoleModel& r) { r.service_id = r.role_name = ""; },
       {"区服ID为空"}},
      {"NULL", [](ZRJSuperRoleModel& r) { r.role_level = "NULL"; }, {"角色等级为空"}},
      {"(null)", [](ZRJSuperRoleModel& r) { r.game_id = "(null)"; }, {"填入的游戏ID有误"}},
      {"blanks", [](ZRJSuperRoleModel& r) { r.platform_id = " \n"; }, {"未检测到您的初始化信息"}},
      {"null text is a value", [](ZRJSuperRoleModel& r) { r.role_id = "null"; }, {}},
  };
  const ZRDetectParam detect;
  for (const auto& c : cases) {
    // The presenter collects messages across calls, so without this the list would still hold
    // those of the row before.
    hud_->clear();
    ZRJSuperRoleModel role = fullRole();
    c.blank(role);
    // True means a blank field was found, which must go together with exactly one message.
    EXPECT_EQ(detect.zr_detectContainsEmptyString(&role), !c.shown.empty()) << c.name;
    EXPECT_EQ(hud_->errorTexts(), c.shown) << c.name;
  }
  hud_->clear();
  // A null role is an accepted input with a message of its own.
  EXPECT_TRUE(detect.zr_detectContainsEmptyString(nullptr));
  EXPECT_EQ(hud_->errorTexts(), std::vector<std::string>{"未检测到您的登录信息"});
}

TEST_F(ServiceChecksTest, DataFormatAnswersAsTheCores) {
  EXPECT_EQ(ZRJHDataFormat::ZRJHMD5WithNSString("gamehost"),
            ZRJHDaxDataFormat::ZRJHMD5WithNSString("gamehost"));
  EXPECT_EQ(ZRJHDataFormat::getCurrentDeviceModel(), ZRJHDaxDataFormat::getCurrentDeviceModel());
  EXPECT_EQ(ZRJHDataFormat::ZRJHGetGameID(), ZRJHDaxDataFormat::ZRJHGetGameID());
  for (int i = 0; i < 20; ++i) {
    // std::stoi throws if the text does not start with a number, which also fails the test. The
    // bounds allow exactly the five-digit numbers without a leading zero.
    const int random = std::stoi(ZRJHDataFormat::ZRJHMD5GetRandomStr());
    EXPECT_GE(random, 10000);
    EXPECT_LE(random, 99999);
  }
  EXPECT_TRUE(ZRJHDataFormat::isBlankString("(null)"));
  EXPECT_FALSE(ZRJHDataFormat::isBlankString("null"));
}

}  // namespace
}  // namespace gamesdk
