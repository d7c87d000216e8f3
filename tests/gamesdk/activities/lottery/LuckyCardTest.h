#ifndef TESTS_GAMESDK_ACTIVITIES_LOTTERY_LUCKYCARDTEST_H_
#define TESTS_GAMESDK_ACTIVITIES_LOTTERY_LUCKYCARDTEST_H_
// The lucky cards' test world: the activity cells' world with the menu "19"
// rows of devserver/scenarios/lucky36.json (balances and streaks (0, 2),
// (1, 0), (0, 0) in turn; the guesses 200 with items, 200 without a list,
// 300, 400, dropped in turn), and lookups of the pop-ups and the game.
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/activities/lottery/LuckyCardCells.h"
#include "gamesdk/activities/lottery/ZRJHBuyLuckFlopView.h"
#include "gamesdk/activities/lottery/ZRJHThumbCardView.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/common/ActivityCellTest.h"

namespace gamesdk::lucky_testing {

using namespace std::chrono_literals;
using LuckyEvent = activities_testing::ActivityEvent;

// Every view of class T below `root`, depth first.
template <class T>
void collectLuckyViews(const platform::View& root, std::vector<std::shared_ptr<T>>& out) {
  for (const auto& view : root.subviews()) {
    if (auto found = std::dynamic_pointer_cast<T>(view)) out.push_back(found);
    collectLuckyViews(*view, out);
  }
}

template <class T>
std::vector<std::shared_ptr<T>> luckyViews(const platform::View& root) {
  std::vector<std::shared_ptr<T>> out;
  collectLuckyViews(root, out);
  return out;
}

// A reward item named `name`.
LFItems luckyItem(const std::string& name, std::int64_t amount = 1);
// A menu map holding one lucky-cards record with these balances, streaks and
// reward counts; `withCoinAndConfig` false leaves both out.
ZRMenuData luckyMenu(std::int64_t bjCoin, std::int64_t zzCoin, std::int64_t bjStreak,
                     std::int64_t zzStreak, size_t bjItems = 5, size_t zzItems = 1,
                     bool withCoinAndConfig = true);
// The plain part of a balance label (after the token picture).
std::string luckyBalancePart(const platform::Label& label);

class LuckyCardTest : public activities_testing::ActivityCellTest {
 protected:
  explicit LuckyCardTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : ActivityCellTest("lucky36.json", "lucky", screen) {}

  std::shared_ptr<ZRJHLuckyCardCell> landscapeCell(bool shown = true) {
    return makeCell<ZRJHLuckyCardCell>("ZRJHLuckyCardCell", platform::DesignOrientation::Landscape,
                                       shown);
  }
  std::vector<LuckyEvent>& events() { return *events_; }
  std::shared_ptr<ZRJHBuyLuckFlopView> tokenPopup() {
    auto found = luckyViews<ZRJHBuyLuckFlopView>(*window());
    return found.empty() ? nullptr : found.back();
  }
  std::shared_ptr<ZRJHThumbCardView> game() {
    auto found = luckyViews<ZRJHThumbCardView>(*window());
    return found.empty() ? nullptr : found.back();
  }
};

}  // namespace gamesdk::lucky_testing

#endif  // TESTS_GAMESDK_ACTIVITIES_LOTTERY_LUCKYCARDTEST_H_
