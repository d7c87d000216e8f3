#ifndef CHANNEL_USERCENTRE_POSTS_VLPINGWEBPAGES_H_
#define CHANNEL_USERCENTRE_POSTS_VLPINGWEBPAGES_H_
// The channel's pages the game comments link to: the comment rules and the
// title levels.
#include <string>

#include "platform/ui/Forward.h"

namespace channel {

// Pushes a VLSuWebVC titled `title` at the channel base address + `path` on
// the navigation controller that `from` (or a parent of it) shows in.
void pushPingWebPage(platform::ViewController& from, const std::string& title,
                     const std::string& path);

inline constexpr const char* kPingRulesTitle = "评论规则";
inline constexpr const char* kPingRulesPath = "Agreement/yz";
inline constexpr const char* kPingTitlesTitle = "用户头衔等级说明";
inline constexpr const char* kPingTitlesPath = "Agreement/tx";

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPINGWEBPAGES_H_
