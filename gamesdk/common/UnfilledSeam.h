#ifndef GAMESDK_COMMON_UNFILLEDSEAM_H_
#define GAMESDK_COMMON_UNFILLEDSEAM_H_
// A seam that startup fills (the HUD presenter, the core's pop-ups) was
// called with nothing installed: a fault of the program, not of its input.
// Debug builds stop at once (assert); release builds write an error line and
// the call does nothing. No stand-in quietly swallows the call.
#include <string_view>

namespace gamesdk {

void reportUnfilledSeam(std::string_view seam, std::string_view call);

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_UNFILLEDSEAM_H_
