#ifndef GAMESDK_COMMON_REQUESTPARAMETERS_H_
#define GAMESDK_COMMON_REQUESTPARAMETERS_H_
// The parameters of the game SDK's requests: a JSON object whose members go
// out in the object's own order, each value taken as its text (a number 5
// reads "5"). On the wire each key and value is percent-encoded once (form
// encoding), so a value holding "&", "=", "+" or Chinese text reaches the
// server intact, while letters, digits and "-._~" go out as they are.
// Signs are computed over the raw values (SignedForm.h); a server that
// decodes the form sees exactly those.
#include <string>
#include <string_view>

#include "platform/net/HttpFields.h"
#include "platform/values/Json.h"

namespace gamesdk {

// The fields of a JSON object, values as their text; none for anything
// that is not an object.
platform::HttpFields parameterFields(const platform::Json& parameters);

// "key=value&key=value", encoded as on the wire.
std::string parameterText(const platform::Json& parameters);

// `url` with only the characters that may not appear in a URL at all
// encoded (blanks, controls, non-ASCII bytes, a "%" that starts no escape):
// an address already encoded is left as it is, never encoded twice.
std::string encodeUrlText(std::string_view url);

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_REQUESTPARAMETERS_H_
