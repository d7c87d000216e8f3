// The field checks of the role report and the order: which field is checked
// in which place, with which text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gamesdk/core/SZRDetectParam.h"

namespace gamesdk {
namespace {

// Fills all thirteen fields with a text that isn't blank, so a blank one is there because a test
// put it there. A field newly added to the checks must be listed here too, or the full record
// would already fail.
ZRJSuperRoleModel fullRole() {
  ZRJSuperRoleModel role;
  for (auto* field :
       {&role.power_value, &role.super_user_id, &role.role_id, &role.superrole_id, &role.game_id,
        &role.service_id, &role.service_name, &role.role_name, &role.role_level, &role.describe,
        &role.money, &role.experience, &role.platform_id})
    *field = "x";
  return role;
}

// Lists the unchecked fields as well, such as remark, so that blanking them later is a real
// change.
ZRJDaxPayModel fullOrder() {
  ZRJDaxPayModel order;
  for (auto* field : {&order.good_id, &order.good_name, &order.role_id, &order.superrole_id,
                      &order.game_order_sn, &order.package, &order.money, &order.service_id,
                      &order.service_name, &order.role_name, &order.role_level, &order.platform_id,
                      &order.super_user_id, &order.remark, &order.superOrderID})
    *field = "x";
  return order;
}

// Blanking the fields from the last checked one back to the first: each
// time the text of the earliest blank field is the one named.
template <typename Record>
void expectCheckOrder(Record record,
                      const std::vector<std::pair<std::string Record::*, const char*>>& order,
                      std::optional<std::string> (*firstBlank)(const Record*)) {
  // The untouched record must pass first; otherwise a field the list leaves out could be the one
  // reported.
  EXPECT_EQ(firstBlank(&record), std::nullopt);
  // Blanked fields stay blank, so the record gathers blanks from the end. For the role,
  // platform_id is named first, then role_id although platform_id is blank too, and so on up to
  // super_user_id. A check in the wrong place would name a later field.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    // The last field gets an empty text, the next ones by turns "(null)" and white space: distance
    // 0 gives "", 1 gives "(null)", 2 gives " \n", 3 gives "(null)". All three forms must count as
    // blank.
    record.*(it->first) = it == order.rbegin() ? "" : (it - order.rbegin()) % 2 ? "(null)" : " \n";
    EXPECT_EQ(firstBlank(&record), std::optional<std::string>(it->second)) << it->second;
  }
  // A null record is answered like one whose first checked field is blank.
  EXPECT_EQ(firstBlank(nullptr), std::optional<std::string>(order.front().second));
}

// Eight fields in checking order. A null role therefore gives the text about the missing login,
// that of super_user_id.
TEST(SZRDetectParamTest, RoleFieldsAreCheckedInTheirOrder) {
  expectCheckOrder<ZRJSuperRoleModel>(fullRole(),
                                      {{&ZRJSuperRoleModel::super_user_id, "未检测到您的登录信息"},
                                       {&ZRJSuperRoleModel::service_id, "区服ID为空"},
                                       {&ZRJSuperRoleModel::service_name, "区服名称为空"},
                                       {&ZRJSuperRoleModel::role_name, "角色名为空"},
                                       {&ZRJSuperRoleModel::role_level, "角色等级为空"},
                                       {&ZRJSuperRoleModel::game_id, "填入的游戏ID有误"},
                                       {&ZRJSuperRoleModel::role_id, "角色ID为空"},
                                       {&ZRJSuperRoleModel::platform_id, "未检测到您的初始化信息"}},
                                      &SZRDetectParam::firstBlankRoleField);
}

// Eleven fields, starting with role_id, whose text is also the answer to a null order.
// superrole_id and money are checked here but not in the role report.
TEST(SZRDetectParamTest, OrderFieldsAreCheckedInTheirOrder) {
  expectCheckOrder<ZRJDaxPayModel>(fullOrder(),
                                   {{&ZRJDaxPayModel::role_id, "role_id为空"},
                                    {&ZRJDaxPayModel::superrole_id, "未检测到您的角色信息"},
                                    {&ZRJDaxPayModel::super_user_id, "未检测到您的登录信息"},
                                    {&ZRJDaxPayModel::good_id, "商品ID为空"},
                                    {&ZRJDaxPayModel::good_name, "商品名称为空"},
                                    {&ZRJDaxPayModel::platform_id, "未检测到您的初始化信息"},
                                    {&ZRJDaxPayModel::game_order_sn, "订单号为空"},
                                    {&ZRJDaxPayModel::money, "支付金额为空"},
                                    {&ZRJDaxPayModel::service_id, "区服id为空"},
                                    {&ZRJDaxPayModel::service_name, "区服名称为空"},
                                    {&ZRJDaxPayModel::role_name, "角色名为空"}},
                                   &SZRDetectParam::firstBlankPayField);
}

TEST(SZRDetectParamTest, FieldsOutsideTheChecksMayBeBlank) {
  // These five fields and the eight checked ones make up the thirteen of fullRole.
  ZRJSuperRoleModel role = fullRole();
  role.power_value = role.superrole_id = role.describe = role.money = role.experience = "";
  EXPECT_EQ(SZRDetectParam::firstBlankRoleField(&role), std::nullopt);

  ZRJDaxPayModel order = fullOrder();
  // The four fields outside the order's eleven checks. role_level is among them, though the role
  // report does require it.
  order.package = order.role_level = order.remark = order.superOrderID = "";
  EXPECT_EQ(SZRDetectParam::firstBlankPayField(&order), std::nullopt);
}

}  // namespace
}  // namespace gamesdk
