#ifndef CHANNEL_API_REPLYREADING_H_
#define CHANNEL_API_REPLYREADING_H_
// How the channel's requests read a reply: a status key compared as an
// integer (the text "1" and the number 1 both count; a missing key, or no
// reply at all, counts 0), and values handed on as they came.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Json.h"

namespace channel::reply {

// The integer value of `reply[key]`; 0 when absent or when `reply` is null.
std::int64_t status(const platform::Json& reply, std::string_view key);
// `reply[key]` as it came, or null.
platform::Json value(const platform::Json& reply, std::string_view key);
// `reply[key]` as a text: a text as it is, another value by its text rule;
// nothing when absent or null.
std::optional<std::string> text(const platform::Json& reply, std::string_view key);

}  // namespace channel::reply

#endif  // CHANNEL_API_REPLYREADING_H_
