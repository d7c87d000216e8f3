// The mall window against the stand-in operations server: its layout in
// both orientations, what a show, a menu choice and each cell event send,
// the order text, the countdowns it cancels, how it closes, and how replies
// that come late or out of order are taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gamesdk/service/testing/RecordingActivityWindow.h"
#include "gamesdk/windows/content/ZRPorMallContentController.h"
#include "gamesdk/windows/content/ZRPropsMallRightBaseController.h"
#include "gamesdk/windows/mall/ZRJHPropsMallView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/windows/mall/ShopWindowsFixture.h"

namespace gamesdk::shop_testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;

// Takes whole mall windows through their life: made with a list of menu ids, shown at an index,
// fed with replies, tapped or sent cell events, then closed. Results are read from the request
// journal, the delegate's orders, the HUD's errors, the running countdowns and the window's own
// views. A check placed before settleReplies proves that something happens at once, one placed
// after it that the reply was taken. The journal, the delegate and the counters keep adding up, so
// a test clears them or compares with a value taken before the action.
const std::vector<std::string> kMallMenus = {"11", "12", "13", "14", "15"};

RPList mallEntry(const std::string& id) {
  RPList entry;
  entry.ID = id;
  entry.title = "资源包 " + id;
  entry.money = "68";
  return entry;
}

class WideLandscapeMallTest : public ShopWindowTest {
 protected:
  WideLandscapeMallTest() : ShopWindowTest(kGiftsWideLandscape) {}
};

TEST_F(WideLandscapeMallTest, ColumnOfFiveRowsContentAndCloseOnTheBackground) {
  auto window = makeMall<ZRJHPropsMallView>(kMallMenus);
  window->showWithIndex(0);
  settleReplies();

  // The 667 by 375 design is scaled to a height of 414, which gives a width of 667 * 414 / 375 =
  // 736.37. The x of 79.82 is the margin left beside it.
  EXPECT_TRUE(giftsRectNear(window->frame(), {79.82, 0, 736.37, 414}));
  const auto& background = window->backBgView();
  EXPECT_TRUE(giftsRectNear(background->frame(), window->bounds()));
  auto menu = window->propsMenuVC()->tableView();
  EXPECT_TRUE(menu->superview() == background.get());
  // The column is exactly five rows high, 5 * 52 = 260, with the last row starting at 4 * 52 =
  // 208. It ends at x 28 + 80 = 108, 3 units past the left edge of the content at 105.
  EXPECT_TRUE(giftsRectNear(menu->frame(), design(28, 66, 80, 260)));
  for (long row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(giftsRectNear(menu->rectForRowAtIndexPath({row, 0}), design(0, 52 * row, 80, 52)));
  }
  auto content = window->rightDataVC()->tableView();
  EXPECT_TRUE(content->superview() == background.get());
  EXPECT_TRUE(giftsRectNear(content->frame(), design(105, 0, 562, 375)));
  EXPECT_TRUE(window->closeButton()->superview() == background.get());
  EXPECT_TRUE(giftsRectNear(window->closeButton()->frame(), design(539, 30, 60, 60)));
  EXPECT_EQ(window->sdkVersion()->textAlignment(), platform::TextAlignment::Left);
}

class TallPortraitMallTest : public ShopWindowTest {
 protected:
  TallPortraitMallTest() : ShopWindowTest(kGiftsTallPortrait) {}
};

TEST_F(TallPortraitMallTest, StripOnTheMainBackgroundAndCloseOnTheWindow) {
  auto window = makeMall<ZRPorPropsMallView>(kMallMenus);
  window->showWithIndex(0);
  settleReplies();

  EXPECT_TRUE(giftsRectNear(window->mainBg()->frame(), design(0, 42, 375, 545)));
  auto strip = window->propsMenuVC()->collectionView();
  EXPECT_TRUE(strip->superview() == window->mainBg().get());
  EXPECT_TRUE(giftsRectNear(strip->frame(), design(36, 77, 309, 41)));
  const auto first = strip->frameForItemAtIndexPath({0, 0});
  EXPECT_TRUE(giftsRectNear(first, {0, 0, 96 * k(), 41 * k()}));
  auto unselected =
      std::dynamic_pointer_cast<ZRPorMallMenuCell>(strip->cellForItemAtIndexPath({1, 0}));
  ASSERT_TRUE(unselected);
  // The label of an unselected item sits 2.44 lower than that of the selected one. The value is
  // compared as it is, without design().
  EXPECT_NEAR(unselected->menuLabel()->frame().y(), 2.44, 0.01);
  auto selected =
      std::dynamic_pointer_cast<ZRPorMallMenuCell>(strip->cellForItemAtIndexPath({0, 0}));
  ASSERT_TRUE(selected);
  EXPECT_NEAR(selected->menuLabel()->frame().y(), 0, 0.01);
  EXPECT_TRUE(giftsRectNear(window->dataVC()->tableView()->frame(), design(0, 118, 375, 445)));
  // Unlike the strip, the button hangs on the window itself: its top at 601 lies below the main
  // background, which ends at 42 + 545 = 587.
  EXPECT_TRUE(window->closeButton()->superview() == window.get());
  EXPECT_TRUE(giftsRectNear(window->closeButton()->frame(), design(0, 601, 66, 66)));
  EXPECT_TRUE(giftsRectNear(window->topTipLabel()->frame(), design(210, 42, 140, 45)));
}

TEST_F(ShopWindowTest, ShowLoadsTheMenuTwiceAndCancelsNothing) {
  startCountdowns({"11-a", "13-b", "luck_time"});
  auto window = makeMall<ZRJHPropsMallView>(kMallMenus);
  window->showWithIndex(2);
  settleReplies();
  // Showing at index 2 asks for menu 13 twice but for the red list once. The journal was not
  // cleared, so these are all the menu loads since the test began.
  EXPECT_EQ(menuRequests(), (std::vector<std::string>{"13", "13"}));
  EXPECT_EQ(redListRequests(), 1u);
  EXPECT_EQ(runningCountdowns(), (std::vector<std::string>{"11-a", "13-b", "luck_time"}));
  ASSERT_TRUE(window->currentItem());
  EXPECT_EQ(window->currentItem()->menu_id, "13");
  EXPECT_EQ(window->index(), 2);
  EXPECT_EQ(openStates(), std::vector<std::string>{"1"});
}

TEST_F(ShopWindowTest, ChoosingAnotherMenuCancelsTheLeftMenusCountdownsWhenItsRequestIsSent) {
  auto window = makeMall<ZRJHPropsMallView>(kMallMenus);
  window->showWithIndex(0);
  settleReplies();
  // Two names start with the id of the menu being left, one with the id of the menu tapped, and
  // the rest carry no menu id; only the first two may go.
  startCountdowns(
      {"11-a", "11-b", "12-a", "luck_time", "bug_time", "shop_time", "online_time_report"});
  auto cell = window->propsMenuVC()->tableView()->cellForRowAtIndexPath({1, 0});
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver().tap(*cell).has_value());
  // Before any reply: the request is out and the cancel done.
  EXPECT_EQ(runningCountdowns(), (std::vector<std::string>{"12-a", "bug_time", "luck_time",
                                                           "online_time_report", "shop_time"}));
  settleReplies();
  EXPECT_EQ(window->lastMenu()->menu_id, "12");
  EXPECT_EQ(window->rightDataVC()->eventID(), "12");
}

TEST_F(ShopWindowTest, CellEvents) {
  const struct {
    const char* name;
    long type;
    SubviewEventData data;
    // loadsLater counts from the same clear as loadsAtOnce, so the 2 of a reload means one load at
    // the event and one more within the following second. The red list is counted at the end only.
    size_t loadsAtOnce, loadsLater, redListsLater, orders;
  } rows[] = {
      {"reload", SubviewEventReload, std::monostate{}, 1, 2, 1, 0},
      {"mall order", SubviewEventMallOrder, mallEntry("601"), 0, 0, 0, 1},
      {"buy", SubviewEventBuy, SubviewBuyOrder{{"good_id", "7"}}, 0, 0, 0, 0},
      {"privilege buy", SubviewEventPrivilegeBuy, std::monostate{}, 0, 0, 0, 0},
      {"recharge", SubviewEventRecharge, std::monostate{}, 0, 0, 0, 0},
      {"close", SubviewEventClose, std::monostate{}, 0, 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto window = makeMall<ZRJHPropsMallView>(kMallMenus);
    window->showWithIndex(1);
    settleReplies();
    journal().clear();
    // The delegate keeps the orders of earlier rows, so each row is measured against the count
    // before its own event.
    const size_t ordersBefore = delegate()->orders().size();
    window->handleSubviewEvenType(row.type, row.data);
    settleReplies();
    EXPECT_EQ(menuRequests().size(), row.loadsAtOnce);
    advance(1s);
    settleReplies();
    EXPECT_EQ(menuRequests().size(), row.loadsLater);
    EXPECT_EQ(redListRequests(), row.redListsLater);
    EXPECT_EQ(delegate()->orders().size(), ordersBefore + row.orders);
    // This holds for the close event too: it leaves the window open, so the row has to close the
    // window itself.
    EXPECT_TRUE(window->isShown() && !window->isClosed());
    window->dissmiss();
    settleReplies();
  }
}

TEST_F(ShopWindowTest, MallOrderHandsTheHostOneTextOfTenKeys) {
  auto window = makeMall<ZRJHPropsMallView>(kMallMenus);
  window->showWithIndex(0);
  settleReplies();
  journal().clear();
  window->handleSubviewEvenType(SubviewEventMallOrder, mallEntry("601"));
  settleReplies();

  const auto sent = journal().withPath("operations", "/neworder/index");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].sign, devserver::SignCheck::Valid) << sent[0].signNote;
  // The entry's ID goes out both as good_id and as remarks, while menu_id is the menu shown at
  // index 0.
  EXPECT_EQ(sent[0].formField("good_id").value_or("?"), "601");
  EXPECT_EQ(sent[0].formField("remarks").value_or("?"), "601");
  EXPECT_EQ(sent[0].formField("menu_id").value_or("?"), "11");
  const auto orders = delegate()->orders();
  ASSERT_EQ(orders.size(), 1u);
  const auto order = nlohmann::json::parse(orders.back());
  // The host's text has remark, set to activity, where the request had remarks, set to the entry's
  // ID. The role id given to the host is G-55, not the S-77 that MallMenusTest.cpp matches in the
  // red list's query. Parsed JSON is compared, so key order does not matter, but a missing or
  // extra key fails.
  const nlohmann::json expected = {{"super_user_id", "10001"},
                                   {"good_id", "601"},
                                   {"good_name", "资源包 601"},
                                   {"game_order_sn", "OPS202612140001"},
                                   {"money", "68"},
                                   {"service_id", "12"},
                                   {"service_name", "一区"},
                                   {"role_id", "G-55"},
                                   {"role_name", "剑客 A&B"},
                                   {"remark", "activity"}};
  EXPECT_EQ(order, expected);
}

TEST_F(ShopWindowTest, RefusedOrderHandsNothingOver) {
  auto window = makeMall<ZRJHPropsMallView>(kMallMenus);
  window->showWithIndex(0);
  settleReplies();
  window->handleSubviewEvenType(SubviewEventMallOrder, mallEntry("400"));
  settleReplies();
  EXPECT_TRUE(delegate()->orders().empty());
  const auto errors = hud().errorTexts();
  EXPECT_NE(std::find(errors.begin(), errors.end(), "库存不足"), errors.end());
  EXPECT_FALSE(window->isClosed());
}

TEST_F(ShopWindowTest, OrderAnsweredAfterTheCloseStillReachesTheHost) {
  auto window = makeMall<ZRJHPropsMallView>(kMallMenus);
  window->showWithIndex(0);
  settleReplies();
  // The order is sent, then the window is closed and the test's own pointer dropped, all before
  // the reply is settled. Handing over the order must not depend on the window being open, or an
  // order already placed would never reach the host.
  window->handleSubviewEvenType(SubviewEventMallOrder, mallEntry("late"));
  window->dissmiss();
  window.reset();
  settleReplies();
  const auto orders = delegate()->orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(orders[0]).value("game_order_sn", "?"), "OPS-LATE");
}

TEST_F(ShopWindowTest, CloseButtonAndDissmiss) {
  const struct {
    const char* name;
    bool button;
    std::uint64_t popRuns;
  } rows[] = {{"close button", true, 1}, {"dissmiss", false, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Close calls, pop-up runs and open states add up over both rows, so each row takes its own
    // starting values.
    const int closesBefore = closeCalls();
    const auto popBefore = popLogicCalls();
    const size_t statesBefore = openStates().size();
    auto window = makeMall<ZRJHPropsMallView>(kMallMenus);
    window->showWithIndex(0);
    settleReplies();
    // Menu 11 is shown, yet the close cancels 15-b as well as 11-a. A close clears countdowns of
    // other menus in the list too, where a change of menu clears just those of the menu left.
    startCountdowns({"11-a", "15-b", "luck_time", "shop_time"});
    if (row.button)
      ASSERT_TRUE(driver().tap(*window->closeButton()).has_value());
    else
      window->dissmiss();
    EXPECT_EQ(closeCalls(), closesBefore + 1);
    EXPECT_EQ(runningCountdowns(), (std::vector<std::string>{"luck_time", "shop_time"}));
    settleReplies();
    EXPECT_TRUE(window->superview() == nullptr);
    EXPECT_EQ(openStates().size(), statesBefore + 2);
    EXPECT_EQ(openStates().back(), "0");
    // The pop-up queue does not run together with the close but within the next second, and only
    // when the button was used; dissmiss leaves it alone.
    EXPECT_EQ(popLogicCalls(), popBefore);
    advance(1s);
    settleReplies();
    EXPECT_EQ(popLogicCalls(), popBefore + row.popRuns);
    // A closed window takes no more events nor replies.
    journal().clear();
    // On an open window a reload loads at once and again within a second, so time is advanced here
    // to catch the second load as well.
    window->handleSubviewEvenType(SubviewEventReload, std::monostate{});
    advance(1s);
    settleReplies();
    EXPECT_TRUE(menuRequests().empty());
  }
}

TEST_F(ShopWindowTest, BackgroundFollowsTheBoundMenu) {
  auto window = makeMall<ZRJHPropsMallView>({"11", "14", "15", "16", "17"});
  window->showWithIndex(0);
  settleReplies();
  // Rows 0 to 4 are menus 11, 14, 15, 16 and 17. The taps build on each other: 15 is bound just
  // before 16 and 17, so its picture has to survive both of their failed loads.
  const struct {
    long row;
    const char* image;
  } rows[] = {{1, "mall/bgcon_sponsovipr"},
              {2, "mall/bgcon_bugturnable"},
              {0, "mall/bgcon_supermall"},
              {2, "mall/bgcon_bugturnable"},
              // Refused and dropped loads leave the last bound menu's look.
              {3, "mall/bgcon_bugturnable"},
              {4, "mall/bgcon_bugturnable"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.row);
    auto cell = window->propsMenuVC()->tableView()->cellForRowAtIndexPath({row.row, 0});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(*cell).has_value());
    settleReplies();
    EXPECT_EQ(window->backBgView()->imageName(), std::string("ZRDAXSDK.bundle/") + row.image);
  }
  // currentItem follows the tap, lastMenu a bound reply, so after a failed load the two differ.
  EXPECT_EQ(window->lastMenu()->menu_id, "15");
  EXPECT_EQ(window->currentItem()->menu_id, "17");
}

class PortraitMallTest : public ShopWindowTest {
 protected:
  PortraitMallTest() : ShopWindowTest(kGiftsPhonePortrait) {}
};

TEST_F(PortraitMallTest, TitleAndTopTipFollowTheBoundMenu) {
  auto window = makeMall<ZRPorPropsMallView>({"11", "12", "13", "14", "15", "2"});
  window->showWithIndex(0);
  settleReplies();
  const struct {
    long row;
    const char* title;
    const char* tip;
  } rows[] = {{3, "portrait/por_tqtitlebg", "规则14：每日可参与。"},
              {4, "portrait/por_bugtitlebg", "规则15：每日可参与。"},
              {1, "portrait/por_shoptitlebg", "规则12：每日可参与。"},
              // Not a mall activity: the tip stays.
              {5, "portrait/por_shoptitlebg", "规则12：每日可参与。"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.row);
    auto strip = window->propsMenuVC()->collectionView();
    // The strip is 309 wide and an item 96, so little more than three fit, and a row further along
    // has to be scrolled in before it has a cell to tap. The scroll is not animated, so no time
    // has to pass.
    strip->scrollToItemAtIndexPath(
        {row.row, 0}, platform::CollectionViewScrollPosition::CenteredHorizontally, false);
    driver().settle();
    auto cell = strip->cellForItemAtIndexPath({row.row, 0});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(*cell).has_value());
    settleReplies();
    EXPECT_EQ(window->titleBg()->imageName(), std::string("ZRDAXSDK.bundle/") + row.title);
    EXPECT_EQ(window->topTipLabel()->attributedText().string(), row.tip);
  }
}

TEST_F(ShopWindowTest, TwoLoadsInFlightTheLastReplyDecides) {
  // Menus 12 and then 14 are loaded; the reply of one is held until the
  // other is bound, so it arrives last whichever load was made last.
  const struct {
    const char* held;
    const char* first;
    const char* background;
  } rows[] = {{"12", "14", "mall/bgcon_supermall"}, {"14", "12", "mall/bgcon_sponsovipr"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.held);
    // Holds back the reply of one menu only; the other one, and the show's own loads of menu 11,
    // are answered as usual.
    auto gate = std::make_shared<devserver::ReplyGate>();
    scenario()
        .on("operations", "GET", "/newmenu/index")
        .whenQuery("menu_id", row.held)
        .reply(devserver::Reply::json(Json{{"code", "200"}, {"data", {{"menu_id", row.held}}}})
                   .heldBy(gate));
    auto window = makeMall<ZRJHPropsMallView>(kMallMenus);
    window->showWithIndex(0);
    settleReplies();
    // The loads are called directly instead of by taps, so both requests go out with no settling
    // in between. Positions 1 and 3 are menus 12 and 14.
    window->loadDataSourcesWithItem(window->menuHallInfo()[1]);
    window->loadDataSourcesWithItem(window->menuHallInfo()[3]);
    auto bound = [&window](const char* id) {
      return window->lastMenu() && window->lastMenu()->menu_id == id;
    };
    // The first wait shows that the free menu's reply is bound, the second that the server is
    // holding the other one. Opening the gate before both are true would leave the order of the
    // replies to chance.
    ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return bound(row.first); }, 10s));
    ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return gate->holding() == 1; }, 10s));
    gate->open();
    ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return bound(row.held); }, 10s));
    settleReplies();
    EXPECT_EQ(window->lastMenu()->menu_id, row.held);
    EXPECT_EQ(window->rightDataVC()->eventID(), row.held);
    // In the first row 12 is asked for before 14 and still ends up on screen: the order of arrival
    // decides, not the order of the requests.
    EXPECT_EQ(window->backBgView()->imageName(), std::string("ZRDAXSDK.bundle/") + row.background);
    window->dissmiss();
    settleReplies();
  }
}

TEST_F(ShopWindowTest, FacadeMakesTheMallAndDiscountClassesOnceInstalled) {
  // The recording classes go in first and the mall classes after them, taking over their own two
  // names. The gifts window is not among those, so it still comes back as a recording one.
  installActivityWindows(recordingActivityWindows());
  installMallWindows();
  const struct {
    ActivityWindowClass windowClass;
    bool recording;
  } rows[] = {{ActivityWindowClass::ZRJHPropsMallView, false},
              {ActivityWindowClass::ZRPorPropsMallView, false},
              {ActivityWindowClass::ZRJHPropsGiftsView, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(activityWindowClassName(row.windowClass));
    auto window = makeActivityWindow(row.windowClass);
    EXPECT_EQ(window->windowClass(), row.windowClass);
    EXPECT_EQ(std::dynamic_pointer_cast<RecordingActivityWindow>(window) != nullptr, row.recording);
  }
}

}  // namespace
}  // namespace gamesdk::shop_testing
