#ifndef GAMESDK_SERVICE_NET_QUIETREQUESTS_H_
#define GAMESDK_SERVICE_NET_QUIETREQUESTS_H_
// Which of the service's requests run without the loading overlay: those
// whose address holds one of the quiet texts anywhere. A GET is matched with
// its query (as the caller wrote it, before encoding) against eight texts; a
// form or encrypted post by its URL against seven, so "/boot/redlist" is
// quiet for a GET only.
#include <string_view>

#include "gamesdk/common/RequestConventions.h"

namespace gamesdk {

bool isQuietRequest(RequestKind kind, std::string_view address);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_NET_QUIETREQUESTS_H_
