#include "gamesdk/activities/common/DayGiftLook.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"

namespace gamesdk::activities {

namespace {

struct DayGiftLookRow {
  DayGiftCell cell;
  bool portrait;
  bool claimed;
  DayGiftLook look;
};

constexpr platform::Rect dayGiftRect(double x, double y, double w, double h) {
  return platform::Rect{platform::Point{x, y}, platform::Size{w, h}};
}

// Claimed frames are shared by the gifts-window cells; claimable ones differ
// per cell.
constexpr DayGiftLookRow kDayGiftLookRows[] = {
    {DayGiftCell::CoinShop,
     false,
     true,
     {kDayGiftClaimedPicture, dayGiftRect(478, 305, 68, 55), false, true}},
    {DayGiftCell::CoinShop,
     true,
     true,
     {kDayGiftClaimedPicture, dayGiftRect(305, 470, 68, 55), false, true}},
    {DayGiftCell::Holiday,
     false,
     true,
     {kDayGiftClaimedPicture, dayGiftRect(478, 305, 68, 55), false, true}},
    {DayGiftCell::Holiday,
     true,
     true,
     {kDayGiftClaimedPicture, dayGiftRect(305, 470, 68, 55), false, true}},
    {DayGiftCell::Holiday,
     false,
     false,
     {kDayGiftGiftsPicture, dayGiftRect(483, 307, 62, 60), true, false}},
    {DayGiftCell::Holiday,
     true,
     false,
     {kDayGiftGiftsPicture, dayGiftRect(313, 465, 62, 60), true, true}},
};

}  // namespace

DayGiftLook dayGiftLook(DayGiftCell cell, bool portrait, bool claimed) {
  if (cell == DayGiftCell::CoinShop) claimed = true;
  for (const DayGiftLookRow& row : kDayGiftLookRows) {
    if (row.cell == cell && row.portrait == portrait && row.claimed == claimed) return row.look;
  }
  return kDayGiftLookRows[portrait ? 1 : 0].look;
}

void applyDayGiftLook(platform::Button& button, const DayGiftLook& look, bool portrait) {
  const auto scale = portrait ? platform::scaleForPortrait : platform::scaleForLandscape;
  button.setBackgroundImage(platform::Image::named(look.picture), platform::ControlState::Normal);
  button.setFrame(
      platform::Rect{platform::Point{scale(look.frame.origin.x), scale(look.frame.origin.y)},
                     platform::Size{scale(look.frame.size.width), scale(look.frame.size.height)}});
  button.setUserInteractionEnabled(look.takesTouches);
  if (look.toFront && button.superview() != nullptr) {
    button.superview()->bringSubviewToFront(button.shared_from_this());
  }
}

}  // namespace gamesdk::activities
