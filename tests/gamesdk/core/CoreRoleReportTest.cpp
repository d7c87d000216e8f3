// The role report: its eight checks in order, its defaults, the signed
// form, and what a "200" sets off (operations service, channel, host) and in
// which order.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "devserver/lib/Journal.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "platform/crypto/Md5.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/gamesdk/core/CoreEntityFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;

class CoreRoleReportTest : public CoreEntityTest {};

// How far the player has come before the role is reported. Each state short of a full launch and
// login triggers one particular check.
enum class Before { LaunchAndLogIn, LogInOnly, LaunchOnly, LaunchLogInNoGameId };

// One role report, the state it is made in and the single error text it must produce.
struct RoleCheckCase {
  const char* name;
  Before before;
  std::string roleJson;
  const char* text;
};

void PrintTo(const RoleCheckCase& c, std::ostream* os) {
  *os << c.name;
}

class CoreRoleCheckTest : public CoreRoleReportTest,
                          public ::testing::WithParamInterface<RoleCheckCase> {};

// Checks the message, that no request left, and that neither the service nor the core took the
// role. The steps before the report are chosen by exclusion: LaunchLogInNoGameId passes the first
// two conditions and so launches, logs in and then loses its game list.
TEST_P(CoreRoleCheckTest, TheFirstBlankFieldIsShownAndNothingIsSent) {
  const RoleCheckCase& c = GetParam();
  if (c.before != Before::LogInOnly) launch();
  if (c.before != Before::LaunchOnly) logIn();
  // Emptied after launch and login, so the missing game id must be noticed when the role is
  // reported.
  if (c.before == Before::LaunchLogInNoGameId) environment().writeGameList(Json::object());

  core().zrjh_superRoleUpdate(c.roleJson);
  // Runs queued work first; a role on its way to the service would otherwise escape the count
  // below.
  platform::mainQueue()->runPending();

  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{c.text});
  EXPECT_TRUE(requests("/role/index").empty());
  EXPECT_EQ(props().callCount("props_roleUpdateWithRoleModel"), 0u);
  EXPECT_EQ(core().roleModel(), nullptr);
}

// FirstOfSeveral blanks the role id, the role name and the server name, and the server name is
// reported, so the order of the checks decides. The text "(null)" and a value of spaces and line
// breaks count as blank. Text that is no JSON object gives the login message, although the player
// is logged in.
INSTANTIATE_TEST_SUITE_P(
    Fields, CoreRoleCheckTest,
    ::testing::Values(
        RoleCheckCase{"NotLoggedIn", Before::LaunchOnly, CoreEntityTest::kRoleJson,
                      "未检测到您的登录信息"},
        RoleCheckCase{"NoServerId", Before::LaunchAndLogIn, roleJsonWith({{"service_id", nullptr}}),
                      "区服ID为空"},
        RoleCheckCase{"NoServerName", Before::LaunchAndLogIn,
                      roleJsonWith({{"service_name", nullptr}}), "区服名称为空"},
        RoleCheckCase{"EmptyRoleName", Before::LaunchAndLogIn, roleJsonWith({{"role_name", ""}}),
                      "角色名为空"},
        RoleCheckCase{"NullRoleLevel", Before::LaunchAndLogIn,
                      roleJsonWith({{"role_level", "(null)"}}), "角色等级为空"},
        RoleCheckCase{"NoGameId", Before::LaunchLogInNoGameId, CoreEntityTest::kRoleJson,
                      "填入的游戏ID有误"},
        RoleCheckCase{"BlankRoleId", Before::LaunchAndLogIn, roleJsonWith({{"role_id", " \n "}}),
                      "角色ID为空"},
        RoleCheckCase{"NotLaunched", Before::LogInOnly, CoreEntityTest::kRoleJson,
                      "未检测到您的初始化信息"},
        RoleCheckCase{"FirstOfSeveral", Before::LaunchAndLogIn,
                      roleJsonWith({{"role_id", ""}, {"role_name", ""}, {"service_name", ""}}),
                      "区服名称为空"},
        RoleCheckCase{"NotAnObject", Before::LaunchAndLogIn, "[1, 2]", "未检测到您的登录信息"},
        RoleCheckCase{"NotJson", Before::LaunchAndLogIn, "role", "未检测到您的登录信息"}),
    [](const ::testing::TestParamInfo<RoleCheckCase>& info) { return info.param.name; });

// An incomplete role is used because each handled report then leaves one error text to count. The
// first is handled at 0 ms, the second dropped at 999 ms, the third handled at 1000 ms. So a
// refused report does start the guard, whereas a refused order does not.
TEST_F(CoreRoleReportTest, ASecondReportWithinASecondIsDroppedWithoutAWord) {
  launch();
  logIn();
  const std::string incomplete = roleJsonWith({{"service_name", nullptr}});
  core().zrjh_superRoleUpdate(incomplete);
  clock().advance(999ms);
  core().zrjh_superRoleUpdate(incomplete);
  EXPECT_EQ(hud().errorTexts().size(), 1u);

  clock().advance(1ms);
  core().zrjh_superRoleUpdate(incomplete);
  EXPECT_EQ(hud().errorTexts().size(), 2u);
}

TEST_F(CoreRoleReportTest, TheFormCarriesTheCompletedRoleAndItsSign) {
  launch();
  logIn();
  reportRole();

  const auto sent = requests("/role/index");
  ASSERT_EQ(sent.size(), 1u);
  const auto& form = sent.front().form;
  // The sequence of the keys is part of the check. os_type comes after the sign and is not among
  // the signed parts.
  std::vector<std::string> keys;
  for (const auto& [key, value] : form) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"super_user_id", "game_id", "service_id",
                                            "service_name", "role_id", "role_name", "role_level",
                                            "power_value", "describe", "money", "experience",
                                            "random", "sign", "os_type"}));
  const auto field = [&](const char* name) {
    return sent.front().formField(name).value_or("<absent>");
  };
  EXPECT_EQ(field("super_user_id"), "10001");  // the core's, not the page's
  EXPECT_EQ(field("game_id"), "101996");
  EXPECT_EQ(field("service_name"), "1服 仙界");
  EXPECT_EQ(field("role_name"), "张三");
  EXPECT_EQ(field("power_value"), "1200");
  EXPECT_EQ(field("describe"), "");
  EXPECT_EQ(field("money"), "1");       // "金币" has integer value 0
  EXPECT_EQ(field("experience"), "1");  // blank
  EXPECT_EQ(field("os_type"), "2");
  const std::string random = field("random");
  // With the length fixed at five, comparing as text gives the same result as comparing numbers,
  // so the value has no leading zero.
  ASSERT_EQ(random.size(), 5u);
  EXPECT_GE(random, "10000");

  // Five parts: player id, game id, server id, random number, key.
  EXPECT_EQ(field("sign"), platform::md5Hex("10001"
                                            "101996"
                                            "1" +
                                            random + sdkSigningKey()));
  EXPECT_EQ(sent.front().sign, devserver::SignCheck::Valid) << sent.front().signNote;
}

// One change to the complete role, the form field to look at and the value that must be sent for
// it.
struct DefaultsCase {
  const char* name;
  Json changes;
  const char* field;
  const char* sent;
};

void PrintTo(const DefaultsCase& c, std::ostream* os) {
  *os << c.name;
}

class CoreRoleDefaultsTest : public CoreRoleReportTest,
                             public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(CoreRoleDefaultsTest, BlankOrZeroValuesGetTheirDefaults) {
  const DefaultsCase& c = GetParam();
  launch();
  logIn();
  reportRole(roleJsonWith(c.changes));
  ASSERT_EQ(requests("/role/index").size(), 1u);
  // formField returns an optional, so a field that is absent fails here even when the expected
  // value is empty.
  EXPECT_EQ(requests("/role/index").front().formField(c.field), c.sent);
}

// The defaults differ by field. Money and experience turn both a missing value and zero into "1".
// Power turns a blank into "1" but keeps "0". The description falls back to an empty text. Numbers
// and their text forms are treated alike: 30 and "30" both send "30".
INSTANTIATE_TEST_SUITE_P(
    Values, CoreRoleDefaultsTest,
    ::testing::Values(DefaultsCase{"MoneyKept", {{"money", "30"}}, "money", "30"},
                      DefaultsCase{"MoneyNumber", {{"money", 30}}, "money", "30"},
                      DefaultsCase{"MoneyZero", {{"money", "0"}}, "money", "1"},
                      DefaultsCase{"MoneyMissing", {{"money", nullptr}}, "money", "1"},
                      DefaultsCase{"ExperienceKept", {{"experience", "15"}}, "experience", "15"},
                      DefaultsCase{"ExperienceZero", {{"experience", 0}}, "experience", "1"},
                      DefaultsCase{"PowerBlank", {{"power_value", ""}}, "power_value", "1"},
                      DefaultsCase{"PowerZeroKept", {{"power_value", "0"}}, "power_value", "0"},
                      DefaultsCase{"DescribeMissing", {{"describe", nullptr}}, "describe", ""},
                      DefaultsCase{"DescribeNullText", {{"describe", "(null)"}}, "describe", ""},
                      DefaultsCase{"DescribeKept", {{"describe", "战士"}}, "describe", "战士"}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) { return info.param.name; });

TEST_F(CoreRoleReportTest, JsonNullReadsAsAbsent) {
  launch();
  logIn();
  Json role = Json::parse(kRoleJson);
  role["service_name"] = nullptr;
  core().zrjh_superRoleUpdate(role.dump());
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"区服名称为空"});

  // The refused report above started the one-second guard, so the next one has to wait it out.
  clock().advance(1s);
  role = Json::parse(kRoleJson);
  for (const char* key : {"power_value", "describe", "money", "experience"}) role[key] = nullptr;
  reportRole(role.dump());
  const auto sent = requests("/role/index");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().formField("power_value"), "1");
  EXPECT_EQ(sent.front().formField("describe"), "");
  EXPECT_EQ(sent.front().formField("money"), "1");
  EXPECT_EQ(sent.front().formField("experience"), "1");
}

// Follows one accepted role through its three receivers in their fixed order. The core's model
// joins the page's values with the server's: role_id stays the game's 9001, while superrole_id
// takes 50001 from the reply. The channel is given the latter.
TEST_F(CoreRoleReportTest, AnAcceptedRoleGoesToTheServiceThenTheChannelThenTheHost) {
  launch();
  logIn();
  timeline().clear();
  reportRole();

  EXPECT_EQ(timeline().events(), (std::vector<std::string>{"props:props_roleUpdateWithRoleModel",
                                                           "channel:SetUserInfoDataWithRoleId",
                                                           "host:getUpdateRoleCallBack"}));
  auto role = core().roleModel();
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->superrole_id, "50001");
  EXPECT_EQ(role->role_id, "9001");
  EXPECT_EQ(role->super_user_id, "10001");
  EXPECT_EQ(role->platform_id, "256");
  EXPECT_EQ(role->game_id, "101996");
  EXPECT_EQ(role->money, "1");
  EXPECT_EQ(core().roleLevel(), "10");

  ASSERT_EQ(props().roleModels().size(), 1u);
  // The service must receive the completed role, with the defaults and the server's id filled in,
  // not the role as the page sent it.
  EXPECT_EQ(props().roleModels().front(), *role);
  EXPECT_TRUE(props().calls().back().onMainThread);

  ASSERT_EQ(channel().roleRequests().size(), 1u);
  const auto& toChannel = channel().roleRequests().front();
  EXPECT_EQ(toChannel.roleId, "50001");  // the server's id of the role
  EXPECT_EQ(toChannel.roleName, "张三");
  EXPECT_EQ(toChannel.roleLevel, "10");
  EXPECT_EQ(toChannel.zoneId, "1");
  EXPECT_EQ(toChannel.zoneName, "1服 仙界");
  EXPECT_EQ(toChannel.attach, "");

  // The host gets the server's whole reply as the core stored it, not the core's role model.
  EXPECT_EQ(host().last("getUpdateRoleCallBack"), core().rolesurperdic());
  EXPECT_EQ(host().last("getUpdateRoleCallBack")["data"]["role_id"], "50001");
}

TEST_F(CoreRoleReportTest, TheHostIsToldWhateverTheChannelAnswers) {
  launch();
  logIn();
  // Sets another answer for the channel to give. The host's callback must not depend on it.
  channel().setRoleAnswer(0);
  reportRole();
  EXPECT_EQ(host().count("getUpdateRoleCallBack"), 1u);
  EXPECT_EQ(channel().roleAnswers(), std::vector<long>{0});
}

TEST_F(CoreRoleReportTest, ARefusedRoleReachesNobody) {
  scenario().on("sdk", "POST", "/role/index").replyJson({{"code", 201}, {"msg", "角色不存在"}});
  launch();
  logIn();
  timeline().clear();
  core().zrjh_superRoleUpdate(kRoleJson);

  // No callback reaches the host after a refusal, so the stored reply is the sign that the answer
  // has arrived. The core keeps it even when the role is refused, but sets no role model and shows
  // no message.
  ASSERT_TRUE(waitUntil([&] { return core().rolesurperdic().is_object(); }));
  platform::mainQueue()->runPending();
  EXPECT_EQ(core().rolesurperdic()["msg"], "角色不存在");
  EXPECT_EQ(core().roleModel(), nullptr);
  EXPECT_TRUE(timeline().events().empty());
  EXPECT_TRUE(hud().errorTexts().empty());
}

// A role handed to the service from another queue reaches it on the main queue.
TEST_F(CoreRoleReportTest, TheServiceTakesARoleFromAnotherQueueOnTheMainQueue) {
  auto role = std::make_shared<ZRJSuperRoleModel>();
  role->role_id = "9001";
  // The thread holds its own shared pointer to the role. The service must not be reached on this
  // thread: after the join the count is still zero, and the call appears once the main queue has
  // run.
  std::thread session([role] { ZRPropsSDK::sharedInstance().props_roleUpdateWithRoleModel(role); });
  session.join();
  EXPECT_EQ(props().callCount("props_roleUpdateWithRoleModel"), 0u);
  platform::mainQueue()->runPending();
  ASSERT_EQ(props().calls().size(), 1u);
  EXPECT_TRUE(props().calls().front().onMainThread);
  EXPECT_EQ(props().roleModels().front().role_id, "9001");
}

}  // namespace
}  // namespace gamesdk::testing
