#pragma once
// A server frame of the push socket read once, on the socket's thread
// (WebSocketOptions::readText): the record holds all that the app does with
// the frame (its command, its coalescing key, and what is left for the main
// queue to do), and the frame's parsed tree is let go there. The main queue
// and the push client's reader parse nothing of a frame so read.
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
  // The coalescing key (PushFrameCoalescing.h); empty: none.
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
