#ifndef GAMESDK_CORE_COREREPLYREADING_H_
#define GAMESDK_CORE_COREREPLYREADING_H_
// How the core reads the SDK server's and the operations server's replies
// ({"code", "msg", "data"}).
//
// Two rules for values "taken as their text" (platform/values/TextOf.h):
//  - the code is compared as textOf gives it, so 200 and "200" both succeed
//    and an absent code ("(null)") never does;
//  - a value the core keeps or passes on (an id, a token, a message) reads as
//    empty text when it is absent or JSON null, never as "(null)": a null
//    token must not pass the length rule, nor a null order id reach the host
//    as the text "(null)". Both are blank either way.
#include <string>
#include <string_view>

#include "platform/values/Json.h"

namespace gamesdk {

// textOf of the reply's "code".
std::string replyCode(const platform::Json& reply);
// True when replyCode is "200".
bool replySucceeded(const platform::Json& reply);
// The text of reply[key]; empty when absent or null.
std::string presentText(const platform::Json& object, std::string_view key);
// The text of reply["data"][key]; empty when either is absent or null.
std::string dataText(const platform::Json& reply, std::string_view key);
// reply["data"], or nullptr.
const platform::Json* replyData(const platform::Json& reply);

}  // namespace gamesdk

#endif  // GAMESDK_CORE_COREREPLYREADING_H_
