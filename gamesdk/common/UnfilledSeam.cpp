/*
 * Writes the error line before asserting, so the seam and call are on record even when the assert
 * ends the process.
 */
#include "gamesdk/common/UnfilledSeam.h"

#include <cassert>

#include "platform/log/Log.h"

namespace gamesdk {

void reportUnfilledSeam(std::string_view seam, std::string_view call) {
  platform::log::error("{}: {} called, but nothing is installed (startup left the seam empty)",
                       seam, call);
  assert(false && "a seam filled at startup was called with nothing installed");
}

}  // namespace gamesdk
