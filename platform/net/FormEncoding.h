#ifndef PLATFORM_NET_FORMENCODING_H_
#define PLATFORM_NET_FORMENCODING_H_
// application/x-www-form-urlencoded text, in the caller's field order.
#include <string>
#include <string_view>

#include "platform/net/HttpFields.h"

namespace platform {

// "k1=v1&k2=v2": each key and value percent-encoded once with the
// unreserved set (a space is "%20", a "+" is "%2B"), so "a&b=c+d" stays one
// value whichever way a server reads "+".
std::string formEncode(const HttpFields& fields);

// Splits on "&" and the first "=" of each part, then decodes "+" as a space
// and %XX as bytes. A part without "=" is a name with an empty value; empty
// parts are skipped.
HttpFields formDecode(std::string_view text);

}  // namespace platform

#endif  // PLATFORM_NET_FORMENCODING_H_
