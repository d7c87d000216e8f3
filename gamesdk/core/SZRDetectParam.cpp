/*
 * Finds the first blank field of a role or an order and fills in defaults for optional fields.
 * Each record type has a fixed table, and one template walks either of them. The detect methods
 * show the text found and return true, so true means the record must not go on; the static lookups
 * run the same search without the HUD. The defaults touch no field listed in their own record's
 * table, so checking and filling can run in either order.
 */
#include "gamesdk/core/SZRDetectParam.h"

#include <utility>

#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "platform/values/TextNumbers.h"

namespace gamesdk {
namespace {

// Ties a string member to the text that reports it blank. The pointer to member lets one loop
// serve both record types.
template <typename Record>
struct Check {
  std::string Record::*field;
  const char* text;
};

// In the order they are checked.
constexpr Check<ZRJSuperRoleModel> kRoleChecks[] = {
    {&ZRJSuperRoleModel::super_user_id, "未检测到您的登录信息"},
    {&ZRJSuperRoleModel::service_id, "区服ID为空"},
    {&ZRJSuperRoleModel::service_name, "区服名称为空"},
    {&ZRJSuperRoleModel::role_name, "角色名为空"},
    {&ZRJSuperRoleModel::role_level, "角色等级为空"},
    {&ZRJSuperRoleModel::game_id, "填入的游戏ID有误"},
    {&ZRJSuperRoleModel::role_id, "角色ID为空"},
    {&ZRJSuperRoleModel::platform_id, "未检测到您的初始化信息"},
};

// The row order decides which text wins: with good_id and money both blank, the good_id text is
// returned.
constexpr Check<ZRJDaxPayModel> kPayChecks[] = {
    {&ZRJDaxPayModel::role_id, "role_id为空"},
    {&ZRJDaxPayModel::superrole_id, "未检测到您的角色信息"},
    {&ZRJDaxPayModel::super_user_id, "未检测到您的登录信息"},
    {&ZRJDaxPayModel::good_id, "商品ID为空"},
    {&ZRJDaxPayModel::good_name, "商品名称为空"},
    {&ZRJDaxPayModel::platform_id, "未检测到您的初始化信息"},
    {&ZRJDaxPayModel::game_order_sn, "订单号为空"},
    {&ZRJDaxPayModel::money, "支付金额为空"},
    {&ZRJDaxPayModel::service_id, "区服id为空"},
    {&ZRJDaxPayModel::service_name, "区服名称为空"},
    {&ZRJDaxPayModel::role_name, "角色名为空"},
};

template <typename Record, std::size_t N>
std::optional<std::string> firstBlank(const Record* record, const Check<Record> (&checks)[N]) {
  for (const auto& check : checks) {
    // The null test must come first, because it keeps the member access from running on an absent
    // record. A null order therefore stops at the first row with "role_id为空".
    if (record == nullptr || ZRJHDaxDataFormat::isBlankString(record->*(check.field)))
      return check.text;
  }
  return std::nullopt;
}

bool showFirstBlank(const std::optional<std::string>& text) {
  if (!text) return false;
  hudPresenter()->showErrorWithStatus(*text);
  return true;
}

// Blank, or a number whose integer value is 0 ("0", "金币").
bool blankOrZero(const std::string& value) {
  return ZRJHDaxDataFormat::isBlankString(value) || platform::integerValue(value) == 0;
}

}  // namespace

std::optional<std::string> SZRDetectParam::firstBlankRoleField(const ZRJSuperRoleModel* role) {
  return firstBlank(role, kRoleChecks);
}

std::optional<std::string> SZRDetectParam::firstBlankPayField(const ZRJDaxPayModel* order) {
  return firstBlank(order, kPayChecks);
}

bool SZRDetectParam::zr_detectContainsEmptyString(const ZRJSuperRoleModel* role) const {
  return showFirstBlank(firstBlankRoleField(role));
}

bool SZRDetectParam::zr_detectPayContainsEmptyString(const ZRJDaxPayModel* order) const {
  return showFirstBlank(firstBlankPayField(order));
}

// Works on its own copy, so the caller's record stays as it was. A power_value of "0" is kept,
// since it is tested for blank only, while an experience of "0" becomes "1".
ZRJSuperRoleModel SZRDetectParam::zr_handleRoleParam(ZRJSuperRoleModel role) const {
  if (ZRJHDaxDataFormat::isBlankString(role.power_value)) role.power_value = "1";
  if (blankOrZero(role.experience)) role.experience = "1";
  if (ZRJHDaxDataFormat::isBlankString(role.describe)) role.describe = "";
  if (blankOrZero(role.money)) role.money = "1";
  return role;
}

ZRJDaxPayModel SZRDetectParam::zr_handlePayParam(ZRJDaxPayModel order,
                                                 const ZRJSuperRoleModel* /*role*/) const {
  if (ZRJHDaxDataFormat::isBlankString(order.remark)) order.remark = "";
  return order;
}

}  // namespace gamesdk
