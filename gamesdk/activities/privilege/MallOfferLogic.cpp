/*
 * Holds the rules and claims that several mall cells share. The first functions are pure: they
 * read an entry's flags or build texts and keys from it, and chooseSponsorEntries picks entries in
 * the order of an id list. The two claim functions send a request through the cell's view model
 * and move the success work to the main queue, ending with a reload event that carries the menu
 * id. Failures are ignored, so the screen stays as it was.
 */
#include "gamesdk/activities/privilege/MallOfferLogic.h"

#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/windows/content/ZRContentCell.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"

namespace gamesdk::activities {

namespace {

// Without user info the request goes out with a default-constructed role instead of dereferencing
// null.
ZRJSuperRoleModel mallOfferRoleOf(const ZRContentCell& cell) {
  return cell.userInfo() ? *cell.userInfo() : ZRJSuperRoleModel{};
}

}  // namespace

OfferButtons offerButtons(const RPList& entry) {
  // `prop_get` counts only once the entry is open or bought: `is_buy` 1 with `prop_get` 0 gives
  // Claim, while `prop_get` 1 with both flags 0 still gives Pair.
  if (entry.is_open == 1 || entry.is_buy == 1)
    return entry.prop_get == 1 ? OfferButtons::Claimed : OfferButtons::Claim;
  return OfferButtons::Pair;
}

bool offerCounts(const RPList& entry) {
  return entry.is_open == 0 && entry.is_buy == 0 && entry.free_times > 0;
}

bool offerShowsMarker(const RPList& entry) {
  // Narrower than Claim: an entry that is bought but not open can be claimed, yet gets no marker.
  return entry.is_open == 1 && entry.prop_get == 0;
}

std::string offerPriceTitle(const std::string& money) {
  return money + "元激活";
}

std::string offerMoneyText(const std::string& money) {
  return money + "元";
}

std::string offerCountdownKey(std::string_view menuId, const RPList& entry) {
  // Menu "14" with id "3" and title "VIP" gives "14-3VIP". Whoever stores and looks up a countdown
  // has to build the key here, or the two won't match.
  return std::string(menuId) + "-" + entry.ID + entry.title;
}

std::vector<RPList> chooseSponsorEntries(std::string_view ids, const std::vector<RPList>& list,
                                         size_t limit) {
  std::vector<RPList> chosen;
  size_t start = 0;
  // `<=` lets the empty piece after a trailing comma take its turn: for "5," the second pass
  // starts at 2, the size, where substr is still valid and yields an empty piece. Pieces are not
  // trimmed, so "3, 1" looks for " 1".
  while (start <= ids.size()) {
    const size_t comma = ids.find(',', start);
    const std::string_view piece =
        ids.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    for (const RPList& entry : list) {
      if (entry.ID == piece) {
        chosen.push_back(entry);
        break;
      }
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Cutting after the matching keeps unknown ids from using up places: "9,3,1" with no entry 9 and
  // a limit of 2 still gives 3 and 1.
  if (chosen.size() > limit) chosen.resize(limit);
  return chosen;
}

void applyMallDayGiftLook(platform::Button& button, bool claimed,
                          platform::DesignOrientation orientation) {
  const bool tall = orientation == platform::DesignOrientation::Portrait;
  DayGiftLook look;
  if (claimed) {
    // In landscape both pictures end at x = 508 (440 + 68 and 456 + 52), so the wider claimed
    // picture grows to the left.
    look = {kDayGiftClaimedPicture,
            tall ? platform::Rect{307, 390, 68, 55} : platform::Rect{440, 305, 68, 55}, false,
            true};
  } else {
    look = {kDayGiftMallPicture,
            tall ? platform::Rect{313, 390, 52, 55} : platform::Rect{456, 305, 52, 55}, true,
            false};
  }
  applyDayGiftLook(button, look, orientation);
}

void claimMallDayGift(ZRContentCell& cell, const std::shared_ptr<platform::Button>& button,
                      const std::string& menuId, platform::DesignOrientation orientation) {
  // The button may be gone when the answer arrives, so it is held weakly and then simply not
  // changed. The cell must have a view model, as the pointer is used unchecked.
  auto markClaimed = platform::bindWeak(button, [orientation](platform::Button& gift) {
    applyMallDayGiftLook(gift, true, orientation);
  });
  auto reload = platform::bindWeak(
      &cell, [menuId](ZRContentCell& self) { self.sendEvent(SubviewEventReload, menuId); });
  cell.viewModel()->dayGiftImageGetByMenuID(
      menuId, mallOfferRoleOf(cell),
      [markClaimed, reload](const std::vector<Items>& items) {
        // The items are captured by value because the callback's reference need not outlive the
        // call. The pop-up does not depend on the cell, so the rewards appear even if the cell has
        // gone and the reload is skipped.
        platform::mainQueue()->async([markClaimed, reload, items]() mutable {
          markClaimed();
          auto popup = ZRCommonGiftView::create();
          std::vector<AnyRewardItem> rewards(items.begin(), items.end());
          popup->binData(rewards);
          popup->show();
          reload();
        });
      },
      [](const std::optional<std::string>&) {});
}

void claimOfferEntry(ZRContentCell& cell, const std::string& menuId, const RPList& entry,
                     const std::string& path) {
  auto reload = platform::bindWeak(
      &cell, [menuId](ZRContentCell& self) { self.sendEvent(SubviewEventReload, menuId); });
  cell.viewModel()->getpropInfiniteWithMenuID(
      menuId, mallOfferRoleOf(cell), entry, path,
      [reload](const platform::Json&) {
        platform::mainQueue()->async([reload]() mutable {
          // Without a presenter only the message is dropped; the reload still follows.
          if (auto hud = hudPresenter()) hud->showErrorWithStatus("领取成功");
          reload();
        });
      },
      [](const std::optional<std::string>&) {});
}

}  // namespace gamesdk::activities
