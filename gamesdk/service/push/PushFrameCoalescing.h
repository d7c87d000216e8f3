#pragma once
// Which server frames of the push socket may wait as one: read on the
// socket's thread with the rest of the frame (PushFrameReading.h), so that a server
// streaming frames cannot pile up work for the main queue. A frame whose
// effect is a state the latest such frame sets in full gets a key, and a
// later frame of that key takes its place while it waits:
//   "10001" with a message remind (the badge shows), "10001" without;
//   "10003" holding a booked game of type 1100 (the latest becomes the
//     queue's booked game; "212" is queued once either way);
//   "10006" with a gift (the latest gift items; "22" queued once);
//   frames that change nothing (not JSON, a code other than "200", an
//     unknown command, nothing to act on), one key per command.
// A frame that must act each time ("10000", "10005" with a ban) has none.
#include <string>

namespace gamesdk {

std::string pushFrameCoalescingKey(const std::string& text);

}  // namespace gamesdk
