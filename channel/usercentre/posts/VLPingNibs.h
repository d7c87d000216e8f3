#pragma once
// The game comments' views built in code and loaded as nibs.

namespace channel {

// Registers the nibs "VLPingCell", "VLPingTwoCell" and "VLPingTwoHead" (once).
void registerPingNibs();

}  // namespace channel
