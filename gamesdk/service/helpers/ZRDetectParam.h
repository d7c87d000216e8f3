#ifndef GAMESDK_SERVICE_HELPERS_ZRDETECTPARAM_H_
#define GAMESDK_SERVICE_HELPERS_ZRDETECTPARAM_H_
// The role check the service runs before it opens an activity window (and
// the role, order and default operations beside it): the core's checks under
// the service's name, one table of fields and texts for both. The first blank
// field's text is shown in the HUD's error style.
#include "gamesdk/core/SZRDetectParam.h"

namespace gamesdk {

class ZRDetectParam : public SZRDetectParam {};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_HELPERS_ZRDETECTPARAM_H_
