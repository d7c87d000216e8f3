#ifndef CHANNEL_UI_SERVERADDRESS_H_
#define CHANNEL_UI_SERVERADDRESS_H_
// Opening an address the channel server sent, outside the game.
#include <optional>
#include <string>

namespace channel {

// Opens an http(s) address outside; anything else (or none) is logged as
// `what` and dropped.
void openServerAddress(const std::optional<std::string>& url, const char* what);

}  // namespace channel

#endif  // CHANNEL_UI_SERVERADDRESS_H_
