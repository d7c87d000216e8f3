#ifndef GAMESDK_CORE_COREREQUESTHEADERS_H_
#define GAMESDK_CORE_COREREQUESTHEADERS_H_
// The values of the seven common headers on the core's GETs and form posts:
// the game id of ZRJHPLIST.plist, the channel's platform id, the bundle
// identifier, "2", the device model name, the SDK version and the device
// identifier.
#include <functional>
#include <optional>
#include <string>

#include "gamesdk/common/CommonHeaders.h"

namespace gamesdk {

class CoreRequestHeaders {
 public:
  // Read afresh for every request.
  static CommonHeaderValues current();

  // Where "platformId" comes from: the channel adapter installs its platform
  // id here when it starts. Until then, and when the source answers nothing,
  // the header is left out. Passing nullptr removes the source.
  static void setPlatformIdSource(std::function<std::optional<std::string>()> source);
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_COREREQUESTHEADERS_H_
