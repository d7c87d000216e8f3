#ifndef CHANNEL_USERCENTRE_SHARED_USERFORMS_H_
#define CHANNEL_USERCENTRE_SHARED_USERFORMS_H_
// The forms the user centre's requests start from, read off the session;
// a value the session lacks is left out. Keys keep this order on the wire.
#include "platform/values/Json.h"

namespace channel {

// {"username"}: the signed-in account.
platform::Json userForm();
// {"username", "gid", "cpsId", "appid"}: the account in this game, channel
// and app.
platform::Json userGameForm();

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_USERFORMS_H_
