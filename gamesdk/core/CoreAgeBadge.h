#ifndef GAMESDK_CORE_COREAGEBADGE_H_
#define GAMESDK_CORE_COREAGEBADGE_H_
// The age badge as the core runs it: where it starts and which picture it
// wears (from "age" and "position" of ZRJHPLIST.plist), at most one at a
// time, and what a tap does: the badge is disabled, the operations server's
// age notice is fetched and shown in the notice pop-up, and the badge takes
// taps again when the reply (or failure) arrives, or 2 seconds after the tap
// at the latest. The badge itself is drawn by the installed presenter
// (CorePopups.h). Main queue only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/core/CorePopups.h"
#include "platform/dispatch/Timer.h"

namespace gamesdk {

class CoreAgeBadge : public std::enable_shared_from_this<CoreAgeBadge> {
 public:
  // The picture of an "age" value: "8", "12", else the one for 16.
  static std::string imageNameForAge(const std::string& age);
  // The start of a badge for these settings on the main screen and the host
  // window as they are now; nothing unless "position" has exactly two parts.
  // Size: 35 x 55 design units at the current orientation's scale; y: the
  // second part's integer value at the landscape scale (in either
  // orientation); x: side "0" at the window's left safe-area inset, any other
  // side 2 points from the right edge, inside the right inset.
  static std::optional<AgeBadgeSpec> startSpec(const std::string& age, const std::string& position);

  // Shows a badge from the current settings unless one is kept; `tapped`
  // runs on each tap.
  void show(std::function<void()> tapped);
  // Takes the badge away and forgets it, so the next show() makes a new one.
  void remove();
  bool isShown() const { return shown_; }

  // A tap: fetch and show the age notice for the game and `platformId`.
  void tapped(const std::string& platformId);

 private:
  void enable();

  bool shown_ = false;
  platform::OneShotTimer enableTimer_;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_COREAGEBADGE_H_
