#pragma once

#include <string>

#include "channel/session/ShareVale.h"
#include "platform/foundation/DeviceInfo.h"

namespace channel::requests {

// The session whose values a request reads at the moment it is sent.
inline ShareVale& session() {
  return ShareVale::sharedInstance();
}

// The advertising identifier as the device reports it now (zeros while
// tracking is not authorised); requests that send it do not use idfaStr.
inline std::string liveAdvertisingId() {
  return platform::DeviceInfo::current().advertisingIdentifier();
}

}  // namespace channel::requests
