#ifndef GAMESDK_ACTIVITIES_COMMON_REWARDTIPHOST_H_
#define GAMESDK_ACTIVITIES_COMMON_REWARDTIPHOST_H_
// Where the activity cells put a reward's floating tip (one per host, gone
// after 3 seconds). Hosts are found by type, never by counting superviews.
//
// Landscape: the caller names the host (the open gifts window, the cell,
// the table or panel holding it); the tip goes 55 units right of the
// anchor, its bottom held by 367 units from the host's top.
// Portrait: the host is the open portrait gifts window (the last one among
// the host window's subviews, replaced by the last among its root view's);
// the tip is held inside 375 x 667 units, then moved up-left by the cell's
// shift. Main queue only.
#include <memory>

#include "platform/ui/Forward.h"

namespace gamesdk {
class ZRFloatTipView;
}

namespace gamesdk::activities {

// Portrait shifts, in design units.
inline constexpr double kCoinShopTipShift = 20;
inline constexpr double kHolidayTipShift = 40;
inline constexpr double kRechargeTipShift = 55;

// The nearest view of type T among `view`'s superviews (not `view`).
template <class T>
std::shared_ptr<T> enclosingViewOfType(const platform::View& view);

// The landscape placement on `host`; nothing without a host.
void showLandscapeRewardTip(const std::shared_ptr<platform::View>& host,
                            const platform::View& anchor,
                            const std::shared_ptr<ZRFloatTipView>& tip);

// The portrait placement; false (and no tip) without an open portrait gifts
// window.
bool showPortraitRewardTip(const platform::View& anchor, const std::shared_ptr<ZRFloatTipView>& tip,
                           double shift);

// The open portrait gifts window a portrait tip goes on, or null.
std::shared_ptr<platform::View> portraitRewardTipHost();

}  // namespace gamesdk::activities

#include "platform/ui/View.h"

template <class T>
std::shared_ptr<T> gamesdk::activities::enclosingViewOfType(const platform::View& view) {
  for (platform::View* up = view.superview(); up != nullptr; up = up->superview()) {
    if (auto* typed = dynamic_cast<T*>(up)) {
      if (auto owner = up->weak_from_this().lock()) return std::shared_ptr<T>(owner, typed);
    }
  }
  return nullptr;
}

#endif  // GAMESDK_ACTIVITIES_COMMON_REWARDTIPHOST_H_
