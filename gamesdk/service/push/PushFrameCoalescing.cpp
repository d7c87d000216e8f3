/*
 * Gets a frame's coalescing key by reading the whole frame and keeping only the key.
 */
#include "gamesdk/service/push/PushFrameCoalescing.h"

#include "gamesdk/service/push/PushFrameReading.h"

namespace gamesdk {

std::string pushFrameCoalescingKey(const std::string& text) {
  return readPushFrame(text).key;
}

}  // namespace gamesdk
