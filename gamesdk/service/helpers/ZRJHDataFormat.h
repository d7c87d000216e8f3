#ifndef GAMESDK_SERVICE_HELPERS_ZRJHDATAFORMAT_H_
#define GAMESDK_SERVICE_HELPERS_ZRJHDATAFORMAT_H_
// The service's utilities: the blank test, JSON text parsing, the game id,
// the random number and MD5 of signed forms, the device model name and the
// rest. It is the core's class under the service's name, so both always
// answer alike.
#include "gamesdk/common/DataFormatHelpers.h"

namespace gamesdk {

class ZRJHDataFormat : public DataFormatHelpers {};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_HELPERS_ZRJHDATAFORMAT_H_
