// The reward tooltip of a prop in the cumulative-recharge and online-time
// tier rows: landscape on what holds the activity cell, right of the prop and held
// above 367 units; portrait on the open gifts window, held inside 375 x 667
// and shifted 55 up and left; one at a time, gone after 3 seconds.
#include <algorithm>
#include <functional>

#include "gamesdk/activities/welfare/WelfareCells.h"
#include "gamesdk/activities/welfare/ZROWChildCell.h"
#include "gamesdk/activities/welfare/ZROnlineWelfareCell.h"
#include "gamesdk/activities/welfare/ZRTCChildCell.h"
#include "gamesdk/activities/welfare/ZRTotalChargeCell.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/welfare/WelfareCellTest.h"

namespace gamesdk::welfare_testing {
namespace {

// A row's first prop and the tap that shows its tip.
struct TipRow {
  std::shared_ptr<platform::View> host;  // what holds the activity cell (the content table)
  // Two different visible props of the same row. Both stay null when a maker finds no row or fewer
  // than two props, so a test asserts on prop before it uses the rest of the struct.
  std::shared_ptr<ZRJHPropsButton> prop, otherProp;
  // Holds the row by shared pointer, so the row lives at least as long as this struct.
  std::function<void(ZRJHPropsButton&)> tap;
};

// A tip is placed on the view that holds the activity cell. A cell without a superview is its own
// host, so the result is never null.
std::shared_ptr<platform::View> tipHost(platform::View& activityCell) {
  return activityCell.superview() ? activityCell.superview()->shared_from_this()
                                  : activityCell.shared_from_this();
}

template <class Row>
std::shared_ptr<Row> shownRow(platform::TableView& table) {
  // The cast gives null when there is no cell at row 0 or it has another type; the makers below
  // turn that into an empty TipRow.
  return std::dynamic_pointer_cast<Row>(
      table.cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
}

// Keeps the order of the views and drops hidden props and views that are not props, so the first
// two results are props that can be seen.
std::vector<std::shared_ptr<ZRJHPropsButton>> shownProps(
    const std::vector<std::shared_ptr<platform::View>>& views) {
  std::vector<std::shared_ptr<ZRJHPropsButton>> props;
  for (const auto& view : views)
    if (auto prop = std::dynamic_pointer_cast<ZRJHPropsButton>(view); prop && !prop->isHidden())
      props.push_back(prop);
  return props;
}

// Looks at direct subviews only and returns the first tip or null. The pointer is borrowed from
// the host, so it must not be used once the tip has been replaced or removed.
const ZRFloatTipView* tipOn(const platform::View& host) {
  for (const auto& view : host.subviews())
    if (auto* tip = dynamic_cast<const ZRFloatTipView*>(view.get())) return tip;
  return nullptr;
}

class RewardTipTest : public WelfareCellTest {
 protected:
  using WelfareCellTest::WelfareCellTest;
  // The countdown registry is a shared instance, so a timer left in it would still be there for
  // the next test in the same process. The timers are cancelled before the base fixture is torn
  // down.
  void TearDown() override {
    for (const auto& key : ZRJHCountdown::shareInstance().timerDictionary())
      ZRJHCountdown::shareInstance().cancelTimer(key);
    WelfareCellTest::TearDown();
  }

  TipRow totalChargeRow() {
    auto cell =
        makeCell<ZRTotalChargeCell>("ZRTotalChargeCell", platform::DesignOrientation::Landscape);
    cell->binDataWithEvent("6", loadMenu("6"), 0);
    // Lets the bind finish before the table is asked for its first row.
    driver().settle();
    auto row = shownRow<ZRTCChildCell>(*cell->tableView());
    if (!row) return {};
    const auto props = shownProps(row->scrollView()->subviews());
    if (props.size() < 2) return {};
    return {tipHost(*cell), props[0], props[1],
            [row](ZRJHPropsButton& b) { row->clickFixedBtn(b); }};
  }
  template <class Cell, class Row>
  TipRow onlineRow(const char* name, platform::DesignOrientation orientation) {
    auto cell = makeCell<Cell>(name, orientation);
    cell->binDataWithEvent("8", loadMenu("8"), 0);
    driver().settle();
    auto row = shownRow<Row>(*cell->tableView());
    if (!row) return {};
    // This row keeps its props in listArray, not in a scroll view's subviews. They are copied into
    // a vector of plain view pointers, the type shownProps takes.
    std::vector<std::shared_ptr<platform::View>> views(row->listArray().begin(),
                                                       row->listArray().end());
    const auto props = shownProps(views);
    if (props.size() < 2) return {};
    return {tipHost(*cell), props[0], props[1],
            [row](ZRJHPropsButton& b) { row->clickFixedBtn(b); }};
  }
};

// Both landscape rows follow one placement rule. The tip's x is the prop's left edge plus 55; its
// y is the prop's top, pulled up where needed so the tip's bottom stays at or above 367. A tip 100
// high beside a prop at y 300 goes to 267, while beside a prop at y 200 it stays at 200.
TEST_F(RewardTipTest, LandscapeTipsSitRightOfThePropOverTheirCell) {
  // The makers are stored as functions so each cell is built in its own pass of the loop, after
  // the previous row's checks are done.
  const struct {
    const char* name;
    std::function<TipRow()> make;
  } rows[] = {
      {"cumulative recharge", [this] { return totalChargeRow(); }},
      {"online time",
       [this] {
         return onlineRow<ZROnlineWelfareCell, ZROWChildCell>(
             "ZROnlineWelfareCell", platform::DesignOrientation::Landscape);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const TipRow shown = row.make();
    ASSERT_TRUE(shown.prop);
    shown.tap(*shown.prop);
    ASSERT_EQ(tipCount(*shown.host), 1u);
    const ZRFloatTipView* tip = tipOn(*shown.host);
    ASSERT_NE(tip, nullptr);
    // The tip is a subview of the host, so its frame is in the host's coordinates; the prop's
    // bounds must be converted to them before the two can be compared.
    const platform::Rect inCell = shown.prop->convertRect(shown.prop->bounds(), shown.host.get());
    EXPECT_DOUBLE_EQ(tip->frame().origin.x, inCell.origin.x + 55);
    EXPECT_DOUBLE_EQ(tip->frame().origin.y, std::min(inCell.origin.y, 367 - tip->frame().height()));
    // An empty tip could meet both position checks, so its size is checked separately.
    EXPECT_FALSE(tip->frame().size.width <= 0 || tip->frame().size.height <= 0);
    // A second prop replaces the tip at once; three seconds later none is left.
    shown.tap(*shown.otherProp);
    EXPECT_EQ(tipCount(*shown.host), 1u);
    advance(3s);
    EXPECT_EQ(tipCount(*shown.host), 0u);
  }
}

class PorRewardTipTest : public RewardTipTest {
 protected:
  PorRewardTipTest() : RewardTipTest(platform::testing::ScreenSetup::portrait()) {}
};

TEST_F(PorRewardTipTest, PortraitOnlineTipGoesOnTheGiftsWindowHeldInsideAndShifted) {
  const TipRow shown = onlineRow<ZRPorOnlineWelfareCell, ZRPorOWChildCell>(
      "ZRPorOnlineWelfareCell", platform::DesignOrientation::Portrait);
  ASSERT_TRUE(shown.prop);
  // No portrait gifts window: no tip.
  shown.tap(*shown.prop);
  EXPECT_EQ(tipCount(*window()), 0u);

  auto gifts = ZRJHPorPropsGiftsView::make();
  gifts->setFrame(window()->bounds());
  // Index 0 puts the gifts window behind the window's other subviews, so it can host the tip
  // without covering the cell.
  window()->insertSubview(gifts, 0);
  shown.tap(*shown.prop);
  ASSERT_EQ(tipCount(*gifts), 1u);
  const ZRFloatTipView* tip = tipOn(*gifts);
  ASSERT_NE(tip, nullptr);
  const platform::Rect inHost = shown.prop->convertRect(shown.prop->bounds(), gifts.get());
  // The limit is applied before the shift. With a tip 120 wide and a prop at x 300, x is first
  // held to 255 and then moved to 200; shifting first would give 245.
  const double x = std::min(inHost.origin.x, 375 - tip->frame().width());
  const double y = std::min(inHost.origin.y, 667 - tip->frame().height());
  EXPECT_DOUBLE_EQ(tip->frame().origin.x, x - 55);
  EXPECT_DOUBLE_EQ(tip->frame().origin.y, y - 55);
  advance(3s);
  EXPECT_EQ(tipCount(*gifts), 0u);
}

}  // namespace
}  // namespace gamesdk::welfare_testing
