#ifndef GAMESDK_CORE_COREREQUESTFORMS_H_
#define GAMESDK_CORE_COREREQUESTFORMS_H_
// The forms the core posts to the SDK server, and the records read from the
// JSON texts the page and the activity windows hand in.
#include <optional>
#include <string>
#include <string_view>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/core/ZRJDaxPayModel.h"
#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace gamesdk {

// The role record of a role JSON text; nothing when the text is not a JSON
// object (then no field is set at all and the first check fails).
std::optional<ZRJSuperRoleModel> roleRecordFromJsonText(std::string_view text);
// The order record of an order JSON text; nothing when it is not an object.
std::optional<ZRJDaxPayModel> orderRecordFromJsonText(std::string_view text);

// "/login/index": game_id, token, platform_id, uid, channel_code, os_type "2".
platform::Json serverLoginForm(const std::string& gameId, const std::string& token,
                               const std::string& platformId, const std::string& uid,
                               const std::string& channelCode);

// "/role/index": the eleven role fields, random, sign (over super_user_id,
// game_id, service_id, random, key), os_type "2". Fails without a signing key.
platform::Expected<platform::Json> roleReportForm(const ZRJSuperRoleModel& role);

// "/order/index": the order's goods fields, the role's fields, the package
// (bundle identifier), the player id, os_type "2", random and sign (over
// super_user_id, platform_id, game_order_sn, game_id, random, key).
platform::Expected<platform::Json> orderForm(const ZRJDaxPayModel& order,
                                             const ZRJSuperRoleModel& role,
                                             const std::string& superUserId,
                                             const std::string& package);

// "/login/enter": game_id, super_user_id, service_id, service_name.
platform::Json entryCheckForm(const std::string& gameId, const std::string& superUserId,
                              const std::string& serviceId, const std::string& serviceName);

}  // namespace gamesdk

#endif  // GAMESDK_CORE_COREREQUESTFORMS_H_
