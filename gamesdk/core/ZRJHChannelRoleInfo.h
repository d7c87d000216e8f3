#ifndef GAMESDK_CORE_ZRJHCHANNELROLEINFO_H_
#define GAMESDK_CORE_ZRJHCHANNELROLEINFO_H_
// The role the core hands to the channel adapter after a role report the SDK
// server accepted. The adapter reads roleId, roleName, roleLevel, serviceId
// and serviceName; the rest travels for the channel's use.
#include <memory>
#include <string>

#include "platform/values/Json.h"

namespace gamesdk {

struct ZRJHChannelRoleInfo {
  std::string serviceId;
  std::string serviceName;
  // The SDK server's id of the role (the role record's superrole_id).
  std::string roleId;
  std::string roleName;
  std::string roleLevel;
  std::string powerValue;
  // The "/role/index" form that was posted.
  std::shared_ptr<const platform::Json> params;
  // The core's last "/login/index" reply.
  std::shared_ptr<const platform::Json> responseObject;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_ZRJHCHANNELROLEINFO_H_
