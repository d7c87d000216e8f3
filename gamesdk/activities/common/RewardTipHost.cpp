/*
 * Places a reward's floating tip beside the view it belongs to. Both placements convert the
 * anchor's bounds into the host's coordinates, hold the tip inside limits given in design units
 * and pass the frame to showFloatTip. The landscape caller supplies the host, while the portrait
 * one is looked up among the open windows.
 */
#include "gamesdk/activities/common/RewardTipHost.h"

#include "gamesdk/windows/base/ActivityWindowBase.h"
#include "gamesdk/windows/shared/FloatTipPresentation.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk::activities {

void showLandscapeRewardTip(const std::shared_ptr<platform::View>& host,
                            const platform::View& anchor,
                            const std::shared_ptr<ZRFloatTipView>& tip) {
  if (!host || !tip) return;
  const platform::Rect inHost = anchor.convertRect(anchor.bounds(), host.get());
  const platform::Size size = tip->frame().size;
  double y = inHost.origin.y;
  const double bottom = platform::designScale(platform::DesignOrientation::Landscape, 367);
  // Moves the tip up just enough. At a scale of 1, a 60-high tip at y 330 would end at 390, so y
  // becomes 307.
  if (y + size.height > bottom) y = bottom - size.height;
  showFloatTip(host, tip,
               platform::Rect{platform::Point{
                                  inHost.origin.x + platform::designScale(
                                                        platform::DesignOrientation::Landscape, 55),
                                  y},
                              size});
}

std::shared_ptr<platform::View> portraitRewardTipHost() {
  // With several such windows open, the last in the returned list is used.
  const auto open = openWindowsOfClass(ActivityWindowClass::ZRJHPorPropsGiftsView);
  if (open.empty()) return nullptr;
  return open.back();
}

bool showPortraitRewardTip(const platform::View& anchor, const std::shared_ptr<ZRFloatTipView>& tip,
                           double shift) {
  auto host = portraitRewardTipHost();
  if (!host || !tip) return false;
  const platform::Rect inHost = anchor.convertRect(anchor.bounds(), host.get());
  const platform::Size size = tip->frame().size;
  double x = inHost.origin.x;
  double y = inHost.origin.y;
  const double bottom = platform::designScale(platform::DesignOrientation::Portrait, 667);
  const double right = platform::designScale(platform::DesignOrientation::Portrait, 375);
  if (y + size.height > bottom) y = bottom - size.height;
  if (x + size.width > right) x = right - size.width;
  // The shift comes after the limits, so it also applies to a tip held at an edge. At a scale of
  // 1, a 150-wide tip at x 300 is held at 225, and a shift of 20 puts it at 205.
  const double moved = platform::designScale(platform::DesignOrientation::Portrait, shift);
  showFloatTip(host, tip, platform::Rect{platform::Point{x - moved, y - moved}, size});
  return true;
}

}  // namespace gamesdk::activities
