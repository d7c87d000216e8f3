#ifndef GAMESDK_COMMON_REPLYREADING_H_
#define GAMESDK_COMMON_REPLYREADING_H_
// How the game SDK's clients read a reply body.
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Json.h"

namespace gamesdk {

// The reply's JSON, or null when the body is not JSON (an error page).
platform::Json parseReplyBody(std::string_view body);

// The "msg" text of a reply whose "code", taken as its text, is "400"
// (a number or a text); nothing otherwise. An absent "msg" reads "(null)".
std::optional<std::string> badRequestMessage(const platform::Json& reply);

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_REPLYREADING_H_
