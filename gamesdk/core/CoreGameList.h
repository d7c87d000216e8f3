#ifndef GAMESDK_CORE_COREGAMELIST_H_
#define GAMESDK_CORE_COREGAMELIST_H_
// The game's settings for the SDK: the property list ZRJHPLIST.plist of the
// main bundle ("game_id", "privacy", "time_delay_sp", "age", "position",
// ...). Read afresh at every call; a missing or unreadable file reads as an
// empty list.
#include <string>
#include <string_view>

namespace gamesdk {

class CoreGameList {
 public:
  // The value under `key` taken as its text: a number 12 reads "12", a
  // missing key "(null)".
  static std::string text(std::string_view key);
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_COREGAMELIST_H_
