/*
 * Builds request bodies from the shared session, the larger form by adding to the smaller.
 */
#include "channel/usercentre/shared/UserForms.h"

#include <nlohmann/json.hpp>

#include "channel/session/ShareVale.h"
#include "channel/usercentre/shared/VLSuRequests.h"

namespace channel {

platform::Json userForm() {
  // Starts as an object, so a session without a user name yields {} and not null.
  platform::Json body = platform::Json::object();
  putParameter(body, "username", ShareVale::sharedInstance().userName());
  return body;
}

platform::Json userGameForm() {
  auto& session = ShareVale::sharedInstance();
  platform::Json body = userForm();
  putParameter(body, "gid", session.gameID());
  putParameter(body, "cpsId", session.chanelid());
  putParameter(body, "appid", session.appID());
  return body;
}

}  // namespace channel
