#ifndef GAMESDK_COMMON_SIGNEDFORM_H_
#define GAMESDK_COMMON_SIGNEDFORM_H_
// The signed form of the maker's servers. The form carries "random" (five
// decimal digits) and "sign": the lower-case hex MD5 of the request's values
// concatenated in the request's own order, then the random text, then the
// signing key of the server addressed. Signs cover the raw values, before
// the form is percent-encoded.
//
// The signing keys come from the deployment's settings; neither they nor a
// sign's source text are ever logged.
#include <span>
#include <string>
#include <string_view>

#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace gamesdk {

enum class SigningServer {
  Sdk,         // SDKSigningKey
  Operations,  // OperationsSigningKey
};

// A secure random number from 10000 to 99999 as text.
std::string signRandomText();

// MD5 hex of the values, `random` (empty for a sign without one) and the key.
std::string signOf(std::span<const std::string> values, std::string_view random,
                   std::string_view signingKey);

// The server's signing key; an error naming the setting when it is missing.
platform::Expected<std::string> signingKeyFor(SigningServer server);

// `form` (a JSON object) with "random" and "sign" added after its fields.
// The signed values are the form's fields named in `signOrder`, each taken as
// its text (a number 5 reads "5", an absent field "(null)").
platform::Expected<platform::Json> signedForm(platform::Json form,
                                              std::span<const std::string_view> signOrder,
                                              SigningServer server);

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_SIGNEDFORM_H_
