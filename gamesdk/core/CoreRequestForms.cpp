/*
 * Turns the JSON texts handed in by the page into typed records, and typed records into the forms
 * posted to the server. The role and order forms end in signedForm, which can fail, so they return
 * an Expected; the login and entry forms carry no signature and are plain JSON. Values go in as
 * given, blank ones included, so checks for blank fields belong before a form is built.
 */
#include "gamesdk/core/CoreRequestForms.h"

#include <nlohmann/json.hpp>

#include "gamesdk/common/RequestConventions.h"
#include "gamesdk/common/SignedForm.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {
namespace {

// The values enter the signature in the order of these keys, so sorting or extending a list
// changes the sign that the server has to match.
constexpr std::string_view kRoleSignOrder[] = {"super_user_id", "game_id", "service_id"};
constexpr std::string_view kOrderSignOrder[] = {"super_user_id", "platform_id", "game_order_sn",
                                                "game_id"};

}  // namespace

std::optional<ZRJSuperRoleModel> roleRecordFromJsonText(std::string_view text) {
  // The parser's own error is dropped here: callers learn that there is no record, not why.
  auto record = platform::recordFromText<ZRJSuperRoleModel>(text);
  if (!record.has_value()) return std::nullopt;
  return std::move(record).value();
}

std::optional<ZRJDaxPayModel> orderRecordFromJsonText(std::string_view text) {
  auto record = platform::recordFromText<ZRJDaxPayModel>(text);
  if (!record.has_value()) return std::nullopt;
  return std::move(record).value();
}

platform::Json serverLoginForm(const std::string& gameId, const std::string& token,
                               const std::string& platformId, const std::string& uid,
                               const std::string& channelCode) {
  return platform::Json{{"game_id", gameId},           {"token", token},
                        {"platform_id", platformId},   {"uid", uid},
                        {"channel_code", channelCode}, {"os_type", std::string(kOsType)}};
}

platform::Expected<platform::Json> roleReportForm(const ZRJSuperRoleModel& role) {
  platform::Json form{{"super_user_id", role.super_user_id},
                      {"game_id", role.game_id},
                      {"service_id", role.service_id},
                      {"service_name", role.service_name},
                      {"role_id", role.role_id},
                      {"role_name", role.role_name},
                      {"role_level", role.role_level},
                      {"power_value", role.power_value},
                      {"describe", role.describe},
                      {"money", role.money},
                      {"experience", role.experience}};
  // The form is moved into the signing step and comes back with random and sign added.
  auto signedRole = signedForm(std::move(form), kRoleSignOrder, SigningServer::Sdk);
  // On failure the Expected goes out as it is, so the caller sees the signing error. os_type is
  // written only after this test, because a failed Expected holds no form to write to; it is not
  // one of the signed keys.
  if (!signedRole.has_value()) return signedRole;
  (*signedRole)["os_type"] = std::string(kOsType);
  return signedRole;
}

platform::Expected<platform::Json> orderForm(const ZRJDaxPayModel& order,
                                             const ZRJSuperRoleModel& role,
                                             const std::string& superUserId,
                                             const std::string& package) {
  // The player id comes from the superUserId argument, not from role.super_user_id, while the
  // game, platform and service values come from the reported role. Each key in kOrderSignOrder has
  // to be present in this form, since the signature is taken over them.
  platform::Json form{{"good_id", order.good_id},
                      {"good_name", order.good_name},
                      {"game_order_sn", order.game_order_sn},
                      {"money", order.money},
                      {"remark", order.remark},
                      {"platform_id", role.platform_id},
                      {"game_id", role.game_id},
                      {"power_value", role.power_value},
                      {"service_id", role.service_id},
                      {"service_name", role.service_name},
                      {"role_id", role.role_id},
                      {"role_name", role.role_name},
                      {"package", package},
                      {"super_user_id", superUserId},
                      {"os_type", std::string(kOsType)}};
  return signedForm(std::move(form), kOrderSignOrder, SigningServer::Sdk);
}

platform::Json entryCheckForm(const std::string& gameId, const std::string& superUserId,
                              const std::string& serviceId, const std::string& serviceName) {
  return platform::Json{{"game_id", gameId},
                        {"super_user_id", superUserId},
                        {"service_id", serviceId},
                        {"service_name", serviceName}};
}

}  // namespace gamesdk
