#include "channel/wire/ReplyReader.h"

#include <nlohmann/json.hpp>

namespace channel {

ReplyReader passReply(std::function<void(const platform::Json& reply)> onReply) {
  // A reader runs once: the callback moves into its step.
  return [onReply = std::move(onReply)](const platform::Json& reply) mutable -> MainStep {
    if (!onReply) return {};
    return [onReply = std::move(onReply), reply] { onReply(reply); };
  };
}

}  // namespace channel
