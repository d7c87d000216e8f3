#ifndef CHANNEL_WIRE_REPLYREADER_H_
#define CHANNEL_WIRE_REPLYREADER_H_
// How a channel reply is read off the main queue. A Reader runs on the HTTP
// client's session queue with the reply and maps it into records, touching
// nothing else (no screen, no session state); the step it returns (may be
// empty) then runs on the main queue, where it only applies the records.
#include <functional>
#include <utility>

#include "platform/values/Json.h"

namespace channel {

using MainStep = std::function<void()>;
using ReplyReader = std::function<MainStep(const platform::Json& reply)>;

// A reader handing the reply itself to `onReply` on the main queue.
ReplyReader passReply(std::function<void(const platform::Json& reply)> onReply);

// A reader that maps the reply with `read` (a pure function of the reply,
// run on the session queue) and hands the record to `apply` on the main
// queue. Bind `apply` to its screen with `platform::bindWeak` before the
// request, so the step does nothing once the screen is gone.
template <class Read, class Apply>
ReplyReader readThen(Read read, Apply apply) {
  return [read = std::move(read), apply = std::move(apply)](const platform::Json& reply) {
    return MainStep([apply, record = read(reply)]() mutable { apply(std::move(record)); });
  };
}

}  // namespace channel

#endif  // CHANNEL_WIRE_REPLYREADER_H_
