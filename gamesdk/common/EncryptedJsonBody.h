#ifndef GAMESDK_COMMON_ENCRYPTEDJSONBODY_H_
#define GAMESDK_COMMON_ENCRYPTEDJSONBODY_H_
// The encrypted JSON body of the game SDK's encrypted posts (and the user
// data the customer-service page receives): the JSON text of the parameters,
// Triple-DES CBC with PKCS#7 padding, then standard Base64 on one line. The
// key is the first 24 bytes of the deployment's CryptKey, the vector the 8
// bytes of its CryptIV; neither is ever logged.
#include <string>
#include <string_view>

#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace gamesdk {

// The core's client sends indented JSON, the service's compact JSON.
enum class JsonLayout { Pretty, Compact };

// Base64 of the encryption of `text`'s bytes. Fails when the settings lack a
// usable key or vector (the error names the setting, never its value).
platform::Expected<std::string> encryptText(std::string_view text);

// The JSON text of `parameters` (an empty object when they are null) in the
// given layout.
std::string bodyJsonText(const platform::Json& parameters, JsonLayout layout);

// encryptText of bodyJsonText.
platform::Expected<std::string> encryptedJsonBody(const platform::Json& parameters,
                                                  JsonLayout layout);

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_ENCRYPTEDJSONBODY_H_
