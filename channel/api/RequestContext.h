#ifndef CHANNEL_API_REQUESTCONTEXT_H_
#define CHANNEL_API_REQUESTCONTEXT_H_

#include <functional>
#include <string>

#include "channel/session/ShareVale.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/net/HttpError.h"
#include "platform/values/Json.h"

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

// A transport failure that reaches the caller as one fixed text.
std::function<void(const platform::HttpError&)> failWith(
    std::function<void(const platform::Json&)> failed, const char* text);

}  // namespace channel::requests

#endif  // CHANNEL_API_REQUESTCONTEXT_H_
