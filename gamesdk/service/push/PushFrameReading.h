#ifndef GAMESDK_SERVICE_PUSH_PUSHFRAMEREADING_H_
#define GAMESDK_SERVICE_PUSH_PUSHFRAMEREADING_H_
// A server frame of the push socket read once, on the socket's thread
// (WebSocketOptions::readText): the record holds all that the app does with
// the frame (its command, its coalescing key, and what is left for the main
// queue to do), and the frame's parsed tree is let go there. The main queue
// and the push client's reader parse nothing of a frame so read. One table
// by command (PushFrameReading.cpp) gives both the effect and the key.
//
// A frame acts only when its "code" reads "200":
//   "10000"                      the forced-logout alert with its "msg";
//   "10001" haveMessageRemind 1  the unread-message badge shows;
//   "10003"                      the last message of type 1100 becomes the
//                                queue's booked game ("212");
//   "10005" isForbidLogin 1      the forced-logout alert with forbidLoginStr;
//   "10006" isHaveGift 1         the customer-service gift ("22") with its
//                                giftItems.
//
// The key says which frames may wait as one, so that a server streaming
// frames cannot pile up work for the main queue: a frame whose effect is a
// state the latest such frame sets in full gets one, and a later frame of
// that key takes its place while it waits ("10001:remind", "10003:booked",
// "10006:gift": "212" and "22" are queued once either way; a frame that
// changes nothing, "inert:" and its command, or "inert" when it is no JSON
// object). A frame that must act each time (an alert) has none.
#include <memory>
#include <optional>
#include <string>

#include "platform/values/Json.h"

namespace gamesdk {

struct ZRJHSuperMessageModel;

// What a server frame asks of the app once read: all that the main queue
// has left to do.
struct PushFrameEffect {
  std::optional<std::string> alert;  // "10000"; "10005" with a ban
  bool showBadge = false;            // "10001" with a message remind
  // "10003": the last message of type 1100 (it becomes the queue's booked
  // game; "212" is queued once, the queue runs once).
  std::shared_ptr<ZRJHSuperMessageModel> bookedGame;
  // "10006" with a gift: its items, an array (held by pointer: a header
  // that names the JSON type sees only its declaration).
  std::shared_ptr<platform::Json> giftItems;
};

struct PushFrameRecord {
  // "commandId" as text; empty for a frame that is no JSON object.
  std::string commandId;
  // The coalescing key (above); empty: none.
  std::string key;
  // Nothing when the frame asks nothing.
  std::optional<PushFrameEffect> effect;
  // Why a frame asks nothing, for the log line of its handling; empty when
  // that needs no line.
  std::string ignored;
};

// Any thread.
PushFrameRecord readPushFrame(const std::string& text);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_PUSH_PUSHFRAMEREADING_H_
