/*
 * Keeps the daily gift's looks in a table keyed by cell, orientation and claimed state, and puts a
 * chosen look on a button. dayGiftLook selects a row; applyDayGiftLook turns its design frame into
 * points, so frames stay unscaled until then.
 */
#include "gamesdk/activities/common/DayGiftLook.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"

namespace gamesdk::activities {

namespace {

// One table entry: the first three fields are the key, `look` is the result.
struct DayGiftLookRow {
  DayGiftCell cell;
  platform::DesignOrientation orientation;
  bool claimed;
  DayGiftLook look;
};

// Claimed frames are shared by the gifts-window cells; claimable ones differ
// per cell.
constexpr DayGiftLookRow kDayGiftLookRows[] = {
    {DayGiftCell::CoinShop,
     platform::DesignOrientation::Landscape,
     true,
     {kDayGiftClaimedPicture, platform::Rect{478, 305, 68, 55}, false, true}},
    {DayGiftCell::CoinShop,
     platform::DesignOrientation::Portrait,
     true,
     {kDayGiftClaimedPicture, platform::Rect{305, 470, 68, 55}, false, true}},
    {DayGiftCell::Holiday,
     platform::DesignOrientation::Landscape,
     true,
     {kDayGiftClaimedPicture, platform::Rect{478, 305, 68, 55}, false, true}},
    {DayGiftCell::Holiday,
     platform::DesignOrientation::Portrait,
     true,
     {kDayGiftClaimedPicture, platform::Rect{305, 470, 68, 55}, false, true}},
    {DayGiftCell::Holiday,
     platform::DesignOrientation::Landscape,
     false,
     {kDayGiftGiftsPicture, platform::Rect{483, 307, 62, 60}, true, false}},
    {DayGiftCell::Holiday,
     platform::DesignOrientation::Portrait,
     false,
     {kDayGiftGiftsPicture, platform::Rect{313, 465, 62, 60}, true, true}},
};

}  // namespace

DayGiftLook dayGiftLook(DayGiftCell cell, platform::DesignOrientation orientation, bool claimed) {
  // Forced before the search, because the table has no claimable rows for the coin shop.
  if (cell == DayGiftCell::CoinShop) claimed = true;
  for (const DayGiftLookRow& row : kDayGiftLookRows) {
    if (row.cell == cell && row.orientation == orientation && row.claimed == claimed)
      return row.look;
  }
  // Rows 0 and 1 must stay the claimed landscape and portrait looks, since the fallback picks them
  // by index. Both present cells have a row for landscape and portrait in each state they can ask
  // for, so a newly added cell without rows is what would land here.
  return kDayGiftLookRows[orientation == platform::DesignOrientation::Portrait ? 1 : 0].look;
}

void applyDayGiftLook(platform::Button& button, const DayGiftLook& look,
                      platform::DesignOrientation orientation) {
  button.setBackgroundImage(platform::Image::named(look.picture), platform::ControlState::Normal);
  button.setFrame(platform::designRect(orientation, look.frame));
  button.setUserInteractionEnabled(look.takesTouches);
  // A button not yet in a parent has no order to change. One that has a parent must be owned by a
  // shared_ptr, or shared_from_this throws.
  if (look.toFront && button.superview() != nullptr) {
    button.superview()->bringSubviewToFront(button.shared_from_this());
  }
}

}  // namespace gamesdk::activities
