#ifndef PLATFORM_NET_INTERNAL_CURLERRORS_H_
#define PLATFORM_NET_INTERNAL_CURLERRORS_H_
// Private to the net module: a curl result as the platform's failure.
#include <string>

#include "platform/net/HttpError.h"

namespace platform::detail {

// `curlCode` is a CURLcode, `osErrno` curl's CURLINFO_OS_ERRNO, `detail`
// curl's error text (may be empty).
HttpError httpErrorFromCurl(int curlCode, long osErrno, const std::string& detail);

}  // namespace platform::detail

#endif  // PLATFORM_NET_INTERNAL_CURLERRORS_H_
