// The discount window against the stand-in operations server: where it
// differs from the gifts window in both orientations (frames, panels, the
// plain show, the events it takes, the sub-menu, reloads and closes).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/testing/RecordingActivityWindow.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "gamesdk/windows/discount/ZRJHPropsDiscountView.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/windows/mall/ShopWindowsFixture.h"

namespace gamesdk::shop_testing {
namespace {

using namespace std::chrono_literals;

// Opens the landscape and portrait discount windows and compares their frames, pictures and side
// effects (requests, orders, open states, close reports) with written values. Apart from the
// factory test, each test gets a window from makeDiscount and calls settleReplies before reading
// what a reply has to bring about. Menus are addressed by position in the list passed in, so in
// kDiscountMenus index 3 is menu 5 and index 4 is menu 7. The fixture's records grow through a
// test, so loops that check them note a count first or clear the journal, and each loop closes its
// window before the next row.
const std::vector<std::string> kDiscountMenus = {"2", "3", "4", "5", "7", "18", "20"};

// Takes its list by value, so the sort leaves the caller's ids alone. The order is that of text,
// where 18 comes before 2, and an expected list compared with the result has to be written that
// way.
std::vector<std::string> sortedIds(std::vector<std::string> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_F(ShopWindowTest, LandscapeFramesAndAPlainShow) {
  auto window = makeDiscount<ZRJHPropsDiscountView>(kDiscountMenus);
  window->showWithIndex(3);
  // Read before the replies settle: a show at index 3 leaves lastindex at 0, because lastindex
  // follows the sub-menu's rows and not the position of the menu shown.
  EXPECT_EQ(window->lastindex(), 0);
  EXPECT_FALSE(window->lastMenu());
  settleReplies();
  // One show asks for the chosen menu twice. The exact comparison fails on a third request as well
  // as on a request for another menu.
  EXPECT_EQ(menuRequests(), (std::vector<std::string>{"5", "5"}));
  EXPECT_EQ(redListRequests(), 1u);
  // No isExpand toggle at show: no pop-over.
  EXPECT_FALSE(window->menuGiftsInfo()[3]->isExpand);
  // bgImage carries the pop-over, so a missing superview means that no pop-over is on the window.
  EXPECT_TRUE(window->bgImage()->superview() == nullptr);
  EXPECT_TRUE(giftsRectNear(window->backBgView()->frame(), design(78, 8, 570, 367)));
  EXPECT_EQ(window->backBgView()->imageName(), "ZRDAXSDK.bundle/gifts/bg_superdiscount");
  EXPECT_TRUE(giftsRectNear(window->rightDataVC()->tableView()->frame(), design(25, 0, 545, 367)));
  EXPECT_TRUE(giftsRectNear(window->propsMenuVC()->tableView()->frame(), design(10, 80, 101, 295)));
  EXPECT_TRUE(giftsRectNear(window->closeButton()->frame(), design(587, 38, 60, 60)));
}

// Runs the same fixture on the portrait phone screen, which the portrait frame figures need. Tests
// that make portrait windows on the plain fixture check no frames.
class PortraitDiscountTest : public ShopWindowTest {
 protected:
  PortraitDiscountTest() : ShopWindowTest(kGiftsPhonePortrait) {}
};

TEST_F(PortraitDiscountTest, PortraitFramesAndAPlainShow) {
  auto window = makeDiscount<ZRPorPropsDiscountView>(kDiscountMenus);
  window->showWithIndex(2, 1);
  // The second argument of 1 given to the show does not appear in lastindex, which still reads 0
  // at this point.
  EXPECT_EQ(window->lastindex(), 0);
  EXPECT_FALSE(window->lastMenu());
  settleReplies();
  EXPECT_EQ(menuRequests(), (std::vector<std::string>{"4", "4"}));
  EXPECT_TRUE(giftsRectNear(window->backBgView()->frame(), design(5, 75, 365, 520)));
  EXPECT_EQ(window->backBgView()->imageName(), "ZRDAXSDK.bundle/portrait/bg_supergifts_dis");
  EXPECT_TRUE(giftsRectNear(window->dataVC()->tableView()->frame(), design(0, 77, 375, 525)));
  EXPECT_TRUE(
      giftsRectNear(window->propsMenuView()->collectionView()->frame(), design(22, 42, 325, 36)));
  // The y position is built from the panel's frame checked above: top 75, height 520 and a gap of
  // 14 give 609. A change to the panel's frame has to be carried over here.
  EXPECT_TRUE(giftsRectNear(window->closeButton()->frame(), design(-5, 75 + 520 + 14, 55, 42)));
}

class NarrowTallDiscountTest : public ShopWindowTest {
 protected:
  // Static because the constructor passes it to the base class, which is built before any ordinary
  // member of this class would exist.
  static inline const GiftsScreen kScreen{
      "portrait390", platform::testing::ScreenSetup::portrait({390, 844}), 390.0 / 375.0};
  NarrowTallDiscountTest() : ShopWindowTest(kScreen) {}
};

TEST_F(NarrowTallDiscountTest, StripIs338PointsWide) {
  auto window = makeDiscount<ZRPorPropsDiscountView>(kDiscountMenus);
  window->showWithIndex(0);
  settleReplies();
  // The strip is 325 wide in the 375-point design, and this screen's factor is 390 / 375 = 1.04,
  // so 325 * 1.04 = 338.
  EXPECT_NEAR(window->propsMenuView()->collectionView()->frame().width(), 338, 0.01);
}

// Menu 20 has a panel picture of its own in both orientations, while 7 and 18 show the discount
// one. Each window gets a list of one menu, so index 0 can choose nothing but the menu under test.
TEST_F(ShopWindowTest, PanelFollowsTheMenu) {
  const struct {
    const char* menu;
    bool landscape;
    const char* image;
  } rows[] = {{"20", true, "gifts/bg_infiniterecharge"},
              {"7", true, "gifts/bg_superdiscount"},
              {"20", false, "portrait/bg_infiniterecharge"},
              {"18", false, "portrait/bg_supergifts_dis"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.image);
    std::shared_ptr<GiftsWindow> window;
    if (row.landscape)
      window = makeDiscount<ZRJHPropsDiscountView>({row.menu});
    else
      window = makeDiscount<ZRPorPropsDiscountView>({row.menu});
    window->showWithIndex(0);
    settleReplies();
    EXPECT_EQ(window->backBgView()->imageName(), std::string("ZRDAXSDK.bundle/") + row.image);
    window->dissmiss();
    settleReplies();
  }
}

// The orientations differ on recharge: the portrait window closes and reports close type 1, while
// the landscape one stays open and reports nothing. The close event closes neither of them, and a
// buy adds one order in both. In each row, orders and closeTypes are what the event adds, not
// totals.
TEST_F(ShopWindowTest, EventsEachOrientationTakes) {
  const struct {
    const char* name;
    bool landscape;
    long type;
    size_t orders;
    bool closes;
    std::vector<std::int64_t> closeTypes;
  } rows[] = {
      {"landscape buy", true, SubviewEventBuy, 1, false, {}},
      {"landscape recharge", true, SubviewEventRecharge, 0, false, {}},
      {"landscape close", true, SubviewEventClose, 0, false, {}},
      {"landscape mall order", true, SubviewEventMallOrder, 0, false, {}},
      {"portrait buy", false, SubviewEventBuy, 1, false, {}},
      {"portrait recharge", false, SubviewEventRecharge, 0, true, {1}},
      {"portrait close", false, SubviewEventClose, 0, false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::shared_ptr<GiftsWindow> window;
    if (row.landscape)
      window = makeDiscount<ZRJHPropsDiscountView>({"2", "7"});
    else
      window = makeDiscount<ZRPorPropsDiscountView>({"2", "7"});
    window->showWithIndex(0);
    settleReplies();
    const size_t ordersBefore = delegate()->orders().size();
    const size_t closeTypesBefore = closeTypes().size();
    const size_t statesBefore = openStates().size();
    // Events without a payload go out with monostate. Buy and mall order replace it with the type
    // that belongs to them.
    SubviewEventData data = std::monostate{};
    if (row.type == SubviewEventBuy)
      data =
          SubviewBuyOrder{{"good_id", "7"}, {"remarks", "r7"}, {"title", "礼包"}, {"money", "6"}};
    if (row.type == SubviewEventMallOrder) data = RPList{};
    window->handleSubviewEvenType(row.type, data);
    settleReplies();
    EXPECT_EQ(delegate()->orders().size(), ordersBefore + row.orders);
    EXPECT_EQ(window->isClosed(), row.closes);
    // Compares just the entries added since closeTypesBefore. Both ends of the range come from
    // separate calls, so closeTypes() has to return the same container each time.
    EXPECT_EQ(
        std::vector<std::int64_t>(closeTypes().begin() + closeTypesBefore, closeTypes().end()),
        row.closeTypes);
    // A close for the recharge page posts no closed state.
    EXPECT_EQ(openStates().size(), statesBefore);
    // Holds for the recharge rows too: neither window passes a recharge event on to the delegate
    // as a recharge.
    EXPECT_TRUE(delegate()->recharges().empty());
    // Also runs for the portrait recharge row, whose window is closed by now.
    window->dissmiss();
    settleReplies();
  }
}

TEST_F(ShopWindowTest, LandscapeEventBeforeAnyChoiceActsOnTheLastBoundMenu) {
  auto window = makeDiscount<ZRJHPropsDiscountView>(kDiscountMenus);
  auto item = window->menuGiftsInfo()[4];
  // Binds menu 7 (index 4) without showing the window, so there is a bound menu but no current
  // one. The reload event then has to make the bound menu current and ask for it once.
  window->bindViewWithItem(item, std::make_shared<ActivityMenuMap>(), 0);
  ASSERT_FALSE(window->currentItem());
  window->handleSubviewEvenType(SubviewEventReload, std::monostate{});
  settleReplies();
  ASSERT_TRUE(window->currentItem());
  EXPECT_EQ(window->currentItem()->menu_id, "7");
  EXPECT_EQ(menuRequests(), std::vector<std::string>{"7"});
}

// The menu under test sits at index 1 behind menu 2. Showing it chooses its row, and the tap that
// follows lands on a row already chosen, which is what unfolds the pop-over. Menu 9 goes through
// the same steps and gets none, so its empty image is not compared.
TEST_F(ShopWindowTest, SubMenuOnlyForThreeFourAndFiveWithItsPopOverImage) {
  const struct {
    std::string menu;
    bool popOver;
    const char* image;
  } rows[] = {{"3", true, "ZRDAXSDK.bundle/gifts/bg_expand"},
              {"4", true, "ZRDAXSDK.bundle/gifts/bg_dis_expand"},
              {"5", true, "ZRDAXSDK.bundle/gifts/bg_dis_expand"},
              {"9", false, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.menu);
    auto window = makeDiscount<ZRJHPropsDiscountView>({"2", row.menu});
    window->showWithIndex(1);
    settleReplies();
    // A tap on the chosen row opens its pop-over.
    auto cell = window->propsMenuVC()->tableView()->cellForRowAtIndexPath({1, 0});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(*cell).has_value());
    settleReplies();
    EXPECT_EQ(window->bgImage()->superview() == window.get(), row.popOver);
    if (row.popOver) {
      EXPECT_EQ(window->bgImage()->imageName(), row.image);
      // A freshly opened pop-over has its first sub-menu row selected.
      ASSERT_TRUE(window->subMenuView()->selectedIndexPath().has_value());
      EXPECT_EQ(window->subMenuView()->selectedIndexPath()->row, 0);
    }
    window->dissmiss();
    settleReplies();
  }
}

// Menu 4's pop-over is opened by a tap and its second row chosen, which sets lastindex to 1.
// Handing over menu 5 in its folded state must then remove the pop-over without resetting that 1.
TEST_F(ShopWindowTest, FoldedPopOverTakenAwayForAnotherMenuKeepsTheSubIndex) {
  auto window = makeDiscount<ZRJHPropsDiscountView>({"4", "5"});
  window->showWithIndex(0);
  settleReplies();
  auto menuRow = window->propsMenuVC()->tableView()->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(menuRow);
  ASSERT_TRUE(driver().tap(*menuRow).has_value());
  settleReplies();
  ASSERT_TRUE(window->bgImage()->superview() == window.get());
  auto subRow = window->subMenuView()->cellForRowAtIndexPath({1, 0});
  ASSERT_TRUE(subRow);
  ASSERT_TRUE(driver().tap(*subRow).has_value());
  settleReplies();
  ASSERT_EQ(window->lastindex(), 1);
  auto five = window->menuGiftsInfo()[1];
  five->isExpand = false;
  Menu_Info info;
  // Two blank entries keep the list from being empty, so the folded state is what takes the
  // pop-over away.
  info.list.resize(2);
  window->setSubMenuViewWithItem(five, info);
  EXPECT_TRUE(window->bgImage()->superview() == nullptr);
  EXPECT_EQ(window->lastindex(), 1);
}

// The show at index 2 accounts for two requests for menu 4, and the refresh adds one. With no menu
// chosen yet, landscape falls back to the menu at the shown index (4 again) and portrait to the
// first in the list (2).
TEST_F(ShopWindowTest, RefreshWithoutAChosenMenu) {
  const struct {
    const char* name;
    bool landscape;
    std::vector<std::string> requests;
  } rows[] = {{"landscape: the menu at index", true, {"4", "4", "4"}},
              {"portrait: the first menu", false, {"2", "4", "4"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The expected lists are whole lists, so requests left by the previous row must go first.
    journal().clear();
    std::shared_ptr<GiftsWindow> window;
    if (row.landscape)
      window = makeDiscount<ZRJHPropsDiscountView>({"2", "3", "4"});
    else
      window = makeDiscount<ZRPorPropsDiscountView>({"2", "3", "4"});
    window->showWithIndex(2);
    // Has to come before settleReplies, since the case is a refresh while no menu has been chosen.
    window->refreshData();
    settleReplies();
    EXPECT_EQ(sortedIds(menuRequests()), row.requests);
    window->dissmiss();
    settleReplies();
  }
}

TEST_F(ShopWindowTest, BecomingActiveReloadsEveryMenu) {
  auto window = makeDiscount<ZRJHPropsDiscountView>({"22"});
  window->showWithIndex(0);
  settleReplies();
  // Drops the requests made by the show, so that what is counted below comes from the notification
  // alone.
  journal().clear();
  platform::NotificationCenter::defaultCenter().post(
      platform::UIApplicationDidBecomeActiveNotification);
  settleReplies();
  EXPECT_EQ(menuRequests(), std::vector<std::string>{"22"});
}

// The close button leads to one pop-up queue run in both orientations. A direct dissmiss does so
// in portrait but not in landscape. Landscape reports its close through closeCalls, portrait
// through a close type of 0.
TEST_F(ShopWindowTest, ClosingAsksThePopUpQueueOneSecondLater) {
  const struct {
    const char* name;
    bool landscape;
    bool button;
    std::uint64_t popRuns;
    int closeCalls;
    std::vector<std::int64_t> closeTypes;
  } rows[] = {{"landscape close button", true, true, 1, 1, {}},
              {"landscape dissmiss", true, false, 0, 1, {}},
              {"portrait close button", false, true, 1, 0, {0}},
              {"portrait dissmiss", false, false, 1, 0, {0}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::shared_ptr<GiftsWindow> window;
    if (row.landscape)
      window = makeDiscount<ZRJHPropsDiscountView>({"2", "7"});
    else
      window = makeDiscount<ZRPorPropsDiscountView>({"2", "7"});
    window->showWithIndex(0);
    settleReplies();
    startCountdowns({"2-a", "luck_time"});
    const auto popBefore = popLogicCalls();
    const int closesBefore = closeCalls();
    const size_t typesBefore = closeTypes().size();
    if (row.button)
      ASSERT_TRUE(driver().tap(*window->closeButton()).has_value());
    else
      window->dissmiss();
    // Checked before anything settles: closing stops the menu's countdown at once and leaves
    // luck_time running.
    EXPECT_EQ(runningCountdowns(), std::vector<std::string>{"luck_time"});
    settleReplies();
    EXPECT_TRUE(window->superview() == nullptr);
    EXPECT_EQ(openStates().back(), "0");
    // The window is gone and the closed state is posted by now, yet the queue has not been asked.
    // That happens only once the clock has moved on by a second.
    EXPECT_EQ(popLogicCalls(), popBefore);
    advance(1s);
    settleReplies();
    EXPECT_EQ(popLogicCalls(), popBefore + row.popRuns);
    EXPECT_EQ(closeCalls(), closesBefore + row.closeCalls);
    EXPECT_EQ(std::vector<std::int64_t>(closeTypes().begin() + typesBefore, closeTypes().end()),
              row.closeTypes);
  }
}

// The order matters: recording windows are installed for the activity classes first, then the
// discount classes replace their own two. The mall class still yields a recording window, which
// shows that the second call leaves other entries alone.
TEST_F(ShopWindowTest, FacadeMakesTheDiscountClassesOnceInstalled) {
  installActivityWindows(recordingActivityWindows());
  installDiscountWindows();
  // The cast gives null for a missing window as well as for one of another class, so one check
  // covers both.
  EXPECT_TRUE(std::dynamic_pointer_cast<ZRJHPropsDiscountView>(
      makeActivityWindow(ActivityWindowClass::ZRJHPropsDiscountView)));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZRPorPropsDiscountView>(
      makeActivityWindow(ActivityWindowClass::ZRPorPropsDiscountView)));
  EXPECT_TRUE(std::dynamic_pointer_cast<RecordingActivityWindow>(
      makeActivityWindow(ActivityWindowClass::ZRJHPropsMallView)));
}

}  // namespace
}  // namespace gamesdk::shop_testing
