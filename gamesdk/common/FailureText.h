#ifndef GAMESDK_COMMON_FAILURETEXT_H_
#define GAMESDK_COMMON_FAILURETEXT_H_
// The text shown to the player when a request got no reply body, chosen by
// the transport error's code (NSURLError numbering) or by an HTTP status a
// caller passes.
#include <optional>
#include <string>

namespace gamesdk {

// Nothing for 401 (the caller shows nothing); a fixed text for every other code.
std::optional<std::string> failureTextForCode(long code);

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_FAILURETEXT_H_
