#ifndef GAMESDK_CORE_ZRJHDAXDATAFORMAT_H_
#define GAMESDK_CORE_ZRJHDAXDATAFORMAT_H_
// The aggregation core's utilities: the blank test, JSON text parsing, the
// game id, the random number and MD5 of signed forms, the device model name
// and the rest. The service's ZRJHDataFormat is the same class under its
// own name, so both always answer alike.
#include "gamesdk/common/DataFormatHelpers.h"

namespace gamesdk {

class ZRJHDaxDataFormat : public DataFormatHelpers {};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_ZRJHDAXDATAFORMAT_H_
