#ifndef GAMESDK_SERVICE_NET_SERVICEREQUESTHEADERS_H_
#define GAMESDK_SERVICE_NET_SERVICEREQUESTHEADERS_H_
// The values of the seven common headers on the service's GETs and form
// posts. "platformId" and "devicesInfo" are the two values the core handed
// the operations facade at launch (left out before then); the game id, the
// bundle identifier, "2", the device model name and the SDK version are read
// as the core reads them, so they equal the core's.
#include "gamesdk/common/CommonHeaders.h"

namespace gamesdk {

class ServiceRequestHeaders {
 public:
  // Read afresh for every request. Any thread.
  static CommonHeaderValues current();
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_NET_SERVICEREQUESTHEADERS_H_
