// The gifts window against the stand-in operations server: how it shows in
// both orientations, which requests a show, a menu choice and each cell
// event send, the order text, the countdowns it cancels and how it closes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/PropsNotifications.h"
#include "gamesdk/service/testing/RecordingActivityWindow.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypedNotification.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/windows/gifts/GiftsWindowFixture.h"

namespace gamesdk::gifts_testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;

// Runs on an 896 by 414 screen, where k is 414 / 375 = 1.104, so a size left unscaled shows up as
// a wrong frame; at the default screen's k of 1 it would not.
class WideLandscapeGiftsTest : public GiftsWindowTest {
 protected:
  WideLandscapeGiftsTest() : GiftsWindowTest(kGiftsWideLandscape) {}
};

// Stores two extra menu entries before the window is made, then shows row 2 (menu 9) with
// sub-index 1 and checks that the sub-index reached the pop-over's selection, the content
// controller and lastindex alike.
TEST_F(WideLandscapeGiftsTest, QuestionnaireRowOfMenuNineOpensWithItsPopOver) {
  platform::UserDefaults::standardUserDefaults().setObject(
      Json::array(
          {Json{{"id", "211"}, {"title", "金币商城"}}, Json{{"id", "21"}, {"title", "问卷"}}}),
      "kextraMenuArray");
  auto window = makeWindow<ZRJHPropsGiftsView>({"2", "3", "9", "19"});
  window->showWithIndex(2, 1);
  settleReplies();

  EXPECT_EQ(menuRequests(), (std::vector<std::string>{"9", "9"}));
  EXPECT_EQ(redListRequests(), 2u);
  // The 667 by 375 design is scaled by 1.104 to 736.37 by 414 and centred across the screen: (896
  // - 736.37) / 2 = 79.82.
  EXPECT_TRUE(giftsRectNear(window->frame(), {79.82, 0, 736.37, 414}));
  const auto& popOver = window->bgImage();
  ASSERT_TRUE(popOver->superview() == window.get());
  EXPECT_FALSE(popOver->isHidden());
  // In design units the top is the table's 40, plus two rows of 40 above, plus the row's own 40,
  // less an overlap of 5: 155. The height is two entries of 30.
  EXPECT_TRUE(giftsRectNear(popOver->frame(), design(18, 155, 78, 60)));
  EXPECT_EQ(popOver->imageName(), "ZRDAXSDK.bundle/gifts/bg_expand");
  ASSERT_TRUE(window->subMenuView()->selectedIndexPath().has_value());
  EXPECT_EQ(window->subMenuView()->selectedIndexPath()->row, 1);
  EXPECT_EQ(window->rightDataVC()->eventID(), "9");
  EXPECT_EQ(window->rightDataVC()->indexRow(), 1);
  EXPECT_EQ(window->lastindex(), 1);

  EXPECT_TRUE(giftsRectNear(window->backBgView()->frame(), design(78, 8, 570, 367)));
  EXPECT_TRUE(giftsRectNear(window->propsMenuVC()->tableView()->frame(), design(5, 40, 101, 320)));
  EXPECT_TRUE(giftsRectNear(window->closeButton()->frame(), design(577, 28, 60, 60)));
  EXPECT_TRUE(
      giftsRectNear(window->sdkVersion()->frame(), {10 * k(), 414 - 15 * k(), 60 * k(), 15 * k()}));
  EXPECT_EQ(window->sdkVersion()->text(), "V2.3.4");
  EXPECT_EQ(openStates(), std::vector<std::string>{"1"});
}

class TallPortraitGiftsTest : public GiftsWindowTest {
 protected:
  TallPortraitGiftsTest() : GiftsWindowTest(kGiftsTallPortrait) {}
};

// For one show the portrait window asks for the red list once where the landscape one asks twice;
// both load the shown menu twice.
TEST_F(TallPortraitGiftsTest, StripOfItemsTwoPointsApartAndOneRedListRequest) {
  auto window = makeWindow<ZRJHPorPropsGiftsView>({"2", "3", "9", "19"});
  window->showWithIndex(0);
  settleReplies();

  EXPECT_TRUE(giftsRectNear(window->frame(), {0, 79.82, 414, 736.37}));
  auto strip = window->propsMenuView()->collectionView();
  EXPECT_TRUE(giftsRectNear(strip->frame(), design(22, 42, 325, 36)));
  const auto first = strip->frameForItemAtIndexPath({0, 0});
  const auto second = strip->frameForItemAtIndexPath({1, 0});
  EXPECT_TRUE(giftsRectNear(first, {0, 0, 55 * k(), 36 * k()}));
  // The gap is not scaled: 2 times k would be 2.21 and fail the tolerance of 0.01.
  EXPECT_NEAR(second.x() - (first.x() + first.width()), 2, 0.01);
  EXPECT_EQ(redListRequests(), 1u);
  EXPECT_EQ(menuRequests(), (std::vector<std::string>{"2", "2"}));
  EXPECT_TRUE(giftsRectNear(window->sdkVersion()->frame(),
                            {414 - 70 * k(), 736.37 - 15 * k(), 60 * k(), 15 * k()}));
  EXPECT_EQ(window->sdkVersion()->textAlignment(), platform::TextAlignment::Right);
}

// A sub-index counts only when the menu index is above 0: index 2 with sub-index 1 ends with
// lastindex 1, while index 0 with the same sub-index ends with 0.
TEST_F(GiftsWindowTest, ShowRequestsTheMenuTwiceWithTheSubIndexOnlyPastTheFirstMenu) {
  const struct {
    long index, subIndex;
    std::vector<std::string> requests;
    long lastindex;  // after the menu's own selection ran
  } rows[] = {
      {2, 1, {"9", "9"}, 1},
      {0, 1, {"2", "2"}, 0},
      {1, 0, {"3", "3"}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    // Cleared for each row because menuRequests() reads everything journaled since the last clear.
    journal().clear();
    auto window = makeWindow<ZRJHPropsGiftsView>({"2", "3", "9", "19"});
    window->showWithIndex(row.index, row.subIndex);
    settleReplies();
    EXPECT_EQ(menuRequests(), row.requests);
    EXPECT_EQ(window->lastindex(), row.lastindex);
    EXPECT_EQ(window->index(), row.index);
    // Closed and settled before the next row, so that no request of this window is counted there.
    window->dissmiss();
    settleReplies();
  }
}

// Tapping row 2 again keeps the sub-index 1 given by the show. Row 3 is another menu and brings it
// to 0, where a second tap on the same row leaves it.
TEST_F(GiftsWindowTest, SameMenuKeepsItsSubIndexAnotherMenuResetsIt) {
  auto window = makeWindow<ZRJHPropsGiftsView>({"2", "3", "9", "19"});
  window->showWithIndex(2, 1);
  settleReplies();
  ASSERT_EQ(window->lastindex(), 1);

  const struct {
    long row;
    long lastindex;
  } taps[] = {{2, 1}, {3, 0}, {3, 0}};
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.row);
    auto menu = window->propsMenuVC()->tableView();
    auto cell = menu->cellForRowAtIndexPath({tap.row, 0});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(*cell).has_value());
    settleReplies();
    EXPECT_EQ(window->lastindex(), tap.lastindex);
    EXPECT_EQ(window->currentItem()->menu_id, window->menuGiftsInfo()[tap.row]->menu_id);
  }
}

// Tells two ways of being gone apart: a second tap on the same menu only hides the pop-over, while
// a menu without entries takes it out of the window.
TEST_F(GiftsWindowTest, SubMenuFoldsOpensAndMovesWithTaps) {
  auto window = makeWindow<ZRJHPropsGiftsView>({"2", "3", "9", "19"});
  window->showWithIndex(0);
  settleReplies();
  auto menu = window->propsMenuVC()->tableView();
  auto tapRow = [&](long row) {
    auto cell = menu->cellForRowAtIndexPath({row, 0});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(*cell).has_value());
    settleReplies();
  };
  // Menu 9 has one entry in the scenario.
  tapRow(2);
  auto popOver = window->bgImage();
  ASSERT_TRUE(popOver->superview() == window.get());
  EXPECT_FALSE(popOver->isHidden());
  // With k = 1 this is 155, the lower edge of row 2 less the overlap of 5; the single entry makes
  // the pop-over 30 high.
  EXPECT_NEAR(popOver->frame().y(), (40 + 2 * 40 + 40 - 5) * k(), 0.01);
  EXPECT_NEAR(popOver->frame().height(), 30 * k(), 0.01);
  tapRow(2);
  EXPECT_TRUE(popOver->isHidden());
  tapRow(2);
  EXPECT_FALSE(popOver->isHidden());
  // A menu without entries takes the pop-over away.
  tapRow(0);
  EXPECT_TRUE(popOver->superview() == nullptr);
}

// Calls the layout step directly on a window that was never shown, so the row's expanded state and
// touch rectangle are set by hand.
TEST_F(GiftsWindowTest, PopOverTakesTheRoomBelowWhenItsEntriesWouldNotFit) {
  auto window = makeWindow<ZRJHPropsGiftsView>({"4"});
  auto item = window->menuGiftsInfo().front();
  item->isExpand = true;
  // The row ends at 260 + 40 = 300, so the pop-over starts at 295 and has 80 points down to the
  // window's lower edge at 375. Three entries need 90 and are cut to 80; two need 60 and fit.
  item->touchRect = {5, 260, 101, 40};
  Menu_Info info;
  info.list.resize(3);
  window->setSubMenuViewWithItem(item, info);
  EXPECT_TRUE(giftsRectNear(window->bgImage()->frame(), {18, 295, 78, 80}));
  EXPECT_EQ(window->bgImage()->imageName(), "ZRDAXSDK.bundle/gifts/bg_dis_expand");
  info.list.resize(2);
  window->setSubMenuViewWithItem(item, info);
  EXPECT_TRUE(giftsRectNear(window->bgImage()->frame(), {18, 295, 78, 60}));
}

// The event loads menu 3 at once and leaves the red list alone. A second later the rebind loads it
// again and asks for the red list; the journal is not cleared in between, so the last list holds
// both loads.
TEST_F(GiftsWindowTest, ReloadEventLoadsAtOnceAndRebindsTheMenuOneSecondLater) {
  auto window = makeWindow<ZRJHPropsGiftsView>({"2", "3", "9", "19"});
  window->showWithIndex(1);
  settleReplies();
  journal().clear();
  window->handleSubviewEvenType(SubviewEventReload, std::string("3"));
  settleReplies();
  EXPECT_EQ(menuRequests(), std::vector<std::string>{"3"});
  EXPECT_EQ(redListRequests(), 0u);
  advance(1s);
  settleReplies();
  EXPECT_EQ(menuRequests(), (std::vector<std::string>{"3", "3"}));
  EXPECT_EQ(redListRequests(), 1u);
}

// The first load was sent before the close, so it is still journaled; what must not follow is the
// second load, the red list request or a cancelled countdown.
TEST_F(GiftsWindowTest, ClosedWindowSkipsTheLateRebindAndLateMenuReplies) {
  auto window = makeWindow<ZRJHPropsGiftsView>({"2", "3", "9", "19"});
  window->showWithIndex(1);
  settleReplies();
  journal().clear();
  window->handleSubviewEvenType(SubviewEventReload, std::string("3"));
  window->dissmiss();
  // Started after the close, so only late work of the closed window could cancel it; the key
  // begins with the prefix of menu 3, the one that window had open.
  startCountdowns({"3-12"});
  settleReplies();
  advance(1s);
  settleReplies();
  EXPECT_EQ(menuRequests(), std::vector<std::string>{"3"});
  EXPECT_EQ(redListRequests(), 0u);
  // A window opened since keeps its countdowns.
  EXPECT_EQ(runningCountdowns(), std::vector<std::string>{"3-12"});
}

// Cancelling goes by the menu id with its dash: "3-" matches "3-12" but not "31-5" or "13-3",
// which would catch a looser match. After the close only the four keys without a menu number are
// left.
TEST_F(GiftsWindowTest, CountdownsCancelledByTheLeftMenusPrefixOnly) {
  const std::vector<std::string> all = {"luck_time", "bug_time", "shop_time", "online_time_report",
                                        "3-12",      "31-5",     "13-3",      "2-1"};
  startCountdowns(all);
  auto window = makeWindow<ZRJHPropsGiftsView>({"2", "3", "9", "19"});
  window->showWithIndex(0);
  settleReplies();
  EXPECT_EQ(runningCountdowns().size(), all.size()) << "a show at index 0 cancels none";

  auto menu = window->propsMenuVC()->tableView();
  ASSERT_TRUE(driver().tap(*menu->cellForRowAtIndexPath({1, 0})).has_value());
  settleReplies();
  ASSERT_EQ(window->lastMenu()->menu_id, "3");
  // Taken once menu 3 is open, so the later comparison does not depend on what leaving menu 2
  // cancelled.
  const auto beforeLeaving = runningCountdowns();
  ASSERT_TRUE(driver().tap(*menu->cellForRowAtIndexPath({2, 0})).has_value());
  settleReplies();
  auto expected = beforeLeaving;
  expected.erase(std::remove(expected.begin(), expected.end(), "3-12"), expected.end());
  EXPECT_EQ(runningCountdowns(), expected) << "leaving menu 3 cancels \"3-12\" only";

  window->closeClick();
  settleReplies();
  EXPECT_EQ(runningCountdowns(),
            (std::vector<std::string>{"bug_time", "luck_time", "online_time_report", "shop_time"}));
  EXPECT_EQ(closeTypes(), std::vector<std::int64_t>{0});
  EXPECT_EQ(openStates(), (std::vector<std::string>{"1", "0"}));
  EXPECT_TRUE(window->superview() == nullptr);
  EXPECT_TRUE(window->coverView()->superview() == nullptr);
}

// A recharge closes the window with type 1 rather than 0, posts no "0" notice and cancels nothing,
// not even "3-12" of the menu that was open.
TEST_F(GiftsWindowTest, RechargeEventClosesWithoutClosedStateAndKeepsCountdowns) {
  startCountdowns({"3-12", "luck_time"});
  auto window = makeWindow<ZRJHPropsGiftsView>({"3"});
  window->showWithIndex(0);
  settleReplies();
  window->handleSubviewEvenType(SubviewEventRecharge, std::string("charge"));
  settleReplies();
  EXPECT_EQ(closeTypes(), std::vector<std::int64_t>{1});
  EXPECT_EQ(openStates(), std::vector<std::string>{"1"});
  EXPECT_EQ(runningCountdowns(), (std::vector<std::string>{"3-12", "luck_time"}));
  EXPECT_TRUE(window->superview() == nullptr);
}

// The close event already closes the window, so the dissmiss() after it adds neither a close type
// nor a second "0" notice.
TEST_F(GiftsWindowTest, CloseEventAndCloseButtonCloseOnce) {
  auto window = makeWindow<ZRJHPropsGiftsView>({"2"});
  window->showWithIndex(0);
  settleReplies();
  window->handleSubviewEvenType(SubviewEventClose, std::string("close"));
  window->dissmiss();
  settleReplies();
  EXPECT_EQ(closeTypes(), std::vector<std::int64_t>{0});
  EXPECT_EQ(openStates(), (std::vector<std::string>{"1", "0"}));

  auto second = makeWindow<ZRJHPorPropsGiftsView>({"2"});
  second->showWithIndex(0);
  settleReplies();
  ASSERT_TRUE(driver().tap(*second->closeButton()).has_value());
  settleReplies();
  EXPECT_EQ(closeTypes(), (std::vector<std::int64_t>{0, 0}));
  EXPECT_TRUE(second->superview() == nullptr);
}

// The second row backs up the first: one request after the payment notice shows that the window is
// still able to reload, so zero requests on becoming active is a choice made for menu 22.
TEST_F(GiftsWindowTest, BecameActiveSkipsMenuTwentyTwoPaySuccessDoesNot) {
  auto window = makeWindow<ZRJHPropsGiftsView>({"22"});
  window->showWithIndex(0);
  settleReplies();
  ASSERT_EQ(window->currentItem()->menu_id, "22");
  auto& center = platform::NotificationCenter::defaultCenter();
  const struct {
    const char* what;
    bool payment;
    size_t requests;
  } rows[] = {{"became active", false, 0}, {"pay success", true, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    journal().clear();
    if (row.payment)
      platform::postNotice(center, PropsPaySuccessNotice{});
    else
      center.post(platform::UIApplicationDidBecomeActiveNotification);
    settleReplies();
    EXPECT_EQ(menuRequests().size(), row.requests);
  }
}

struct OrderCase {
  const char* name;
  long event;
  SubviewEventData data;
  const char* menu;
  const char* goodId;    // sent
  const char* remarks;   // sent
  const char* goodName;  // handed over
  const char* money;
};

// A buy order brings its own fields, and its menu id comes from the window since the order has
// none. A privilege entry gives its ID as both good_id and remarks, its title as the name and
// total_money as the money. For a menu outside 3 to 5 an order still goes out, with those fields
// empty.
TEST_F(GiftsWindowTest, OrdersHandTheHostOneTextOfTenKeys) {
  PrivilegeBuyEntry vip;
  vip.menuId = "4";
  vip.entry.ID = "88";
  vip.entry.title = "VIP";
  vip.entry.total_money = "30";
  PrivilegeBuyEntry elsewhere = vip;
  elsewhere.menuId = "9";
  const OrderCase rows[] = {
      {"buy", SubviewEventBuy,
       SubviewBuyOrder{{"good_id", "7"}, {"remarks", "r7"}, {"title", "礼包"}, {"money", "6"}}, "2",
       "7", "r7", "礼包", "6"},
      {"privilege", SubviewEventPrivilegeBuy, vip, "4", "88", "88", "VIP", "30"},
      {"privilege outside menus 3 to 5", SubviewEventPrivilegeBuy, elsewhere, "9", "", "", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    journal().clear();
    // The delegate keeps the orders of earlier rows, so each row checks for one more, not for one.
    const size_t before = delegate()->orders().size();
    auto window = makeWindow<ZRJHPropsGiftsView>({row.menu});
    window->showWithIndex(0);
    settleReplies();
    window->handleSubviewEvenType(row.event, row.data);
    settleReplies();
    const auto sent = journal().withPath("operations", "/neworder/index");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formField("good_id").value_or("?"), row.goodId);
    EXPECT_EQ(sent[0].formField("remarks").value_or("?"), row.remarks);
    EXPECT_EQ(sent[0].formField("menu_id").value_or("?"), row.menu);
    const auto orders = delegate()->orders();
    ASSERT_EQ(orders.size(), before + 1);
    const auto order = nlohmann::json::parse(orders.back());
    // The checks below name ten different keys, so with this count no further key can slip in.
    EXPECT_EQ(order.size(), 10u);
    // The default "?" tells a missing key from an empty one: the last row expects "" and must not
    // pass when the key is absent.
    EXPECT_EQ(order.value("good_id", "?"), row.goodId);
    EXPECT_EQ(order.value("good_name", "?"), row.goodName);
    EXPECT_EQ(order.value("money", "?"), row.money);
    EXPECT_EQ(order.value("game_order_sn", "?"), "OPS202612140001");
    EXPECT_EQ(order.value("remark", "?"), "activity");
    EXPECT_EQ(order.value("super_user_id", "?"), "10001");
    EXPECT_EQ(order.value("service_id", "?"), "12");
    EXPECT_EQ(order.value("service_name", "?"), "一区");
    EXPECT_EQ(order.value("role_id", "?"), "G-55");
    EXPECT_EQ(order.value("role_name", "?"), "剑客 A&B");
    window->dissmiss();
    settleReplies();
  }
}

// An order is handed over only after a good reply. A refusal shows the server's msg in the HUD;
// for a dropped connection the test makes no check on the HUD texts.
TEST_F(GiftsWindowTest, RefusedOrLostOrderHandsNothing) {
  const struct {
    const char* name;
    devserver::Reply reply;
    const char* message;  // shown in the HUD; "" for none
  } rows[] = {
      {"code 400", devserver::Reply::json(Json{{"code", "400"}, {"msg", "库存不足"}}), "库存不足"},
      {"dropped", devserver::Reply::drop(), ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    scenario()
        .on("operations", "POST", "/neworder/index")
        .whenForm("good_id", "400")
        .reply(row.reply);
    auto window = makeWindow<ZRJHPropsGiftsView>({"2"});
    window->showWithIndex(0);
    settleReplies();
    window->handleSubviewEvenType(SubviewEventBuy, SubviewBuyOrder{{"good_id", "400"}});
    settleReplies();
    EXPECT_TRUE(delegate()->orders().empty());
    const auto errors = hud().errorTexts();
    if (*row.message) {
      EXPECT_NE(std::find(errors.begin(), errors.end(), row.message), errors.end());
    }
    window->dissmiss();
    settleReplies();
  }
}

// The tap moves currentItem even though the load fails, but the content and lastMenu wait for a
// good reply, so they still name menu 2.
TEST_F(GiftsWindowTest, FailedMenuLoadKeepsThePreviousContent) {
  const struct {
    const char* name;
    devserver::Reply reply;
  } rows[] = {
      {"code 500", devserver::Reply::json(Json{{"code", "500"}, {"msg", "busy"}})},
      {"dropped", devserver::Reply::drop()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto window = makeWindow<ZRJHPropsGiftsView>({"2", "3"});
    window->showWithIndex(0);
    settleReplies();
    ASSERT_EQ(window->rightDataVC()->eventID(), "2");
    // Added after the show and for menu 3 alone, so menu 2 loads normally. In the second row the
    // rule left by the first does not touch that show either.
    scenario()
        .on("operations", "GET", "/newmenu/index")
        .whenQuery("menu_id", "3")
        .whenQuery("role_id", "S-77")
        .reply(row.reply);
    ASSERT_TRUE(driver()
                    .tap(*window->propsMenuVC()->tableView()->cellForRowAtIndexPath({1, 0}))
                    .has_value());
    settleReplies();
    EXPECT_EQ(window->currentItem()->menu_id, "3");
    EXPECT_EQ(window->rightDataVC()->eventID(), "2");
    EXPECT_EQ(window->lastMenu()->menu_id, "2");
    window->dissmiss();
    settleReplies();
  }
}

// The request is still sent, so the order is dropped only at the hand-over. The fixture holds its
// own reference to the recorder, which is why it can be read after the SDK let go of it.
TEST_F(GiftsWindowTest, WithoutDelegateTheOrderIsDroppedSilently) {
  ZRPropsSDK::sharedInstance().setDelegate({});
  auto window = makeWindow<ZRJHPropsGiftsView>({"2"});
  window->showWithIndex(0);
  settleReplies();
  window->handleSubviewEvenType(SubviewEventBuy, SubviewBuyOrder{{"good_id", "7"}});
  settleReplies();
  EXPECT_EQ(journal().withPath("operations", "/neworder/index").size(), 1u);
  EXPECT_TRUE(delegate()->orders().empty());
  EXPECT_TRUE(hud().errorTexts().empty());
}

// Unlike the mall window, the gifts window does not hold itself for its
// order: a reply that finds it gone hands nothing over.
TEST_F(GiftsWindowTest, OrderAnsweredAfterTheWindowIsGoneHandsNothing) {
  // The window is never shown, so it joins no view tree and the reset below can drop its last
  // owner.
  auto window = makeWindow<ZRJHPropsGiftsView>({"2"});
  window->handleSubviewEvenType(SubviewEventBuy, SubviewBuyOrder{{"good_id", "7"}});
  const std::weak_ptr<ZRJHPropsGiftsView> gone = window;
  window.reset();
  // This would also fail if the request in flight held a strong reference to the window.
  ASSERT_TRUE(gone.expired());
  settleReplies();
  EXPECT_EQ(journal().withPath("operations", "/neworder/index").size(), 1u);
  EXPECT_TRUE(delegate()->orders().empty());
}

// Replies arrive on the transport's own thread, so the delegate records where it is called.
// Comparing with a vector of one true also proves that there was a single call.
TEST_F(GiftsWindowTest, OrderTextIsHandedOverOnTheMainQueue) {
  struct MainCheckingDelegate : RecordingGiftsDelegate {
    std::vector<bool> onMain;
    void props_order(const std::string& text) override {
      onMain.push_back(platform::isMainThread());
      RecordingGiftsDelegate::props_order(text);
    }
  };
  auto checking = std::make_shared<MainCheckingDelegate>();
  ZRPropsSDK::sharedInstance().setDelegate(checking);
  auto window = makeWindow<ZRJHPropsGiftsView>({"2"});
  window->showWithIndex(0);
  settleReplies();
  window->handleSubviewEvenType(SubviewEventBuy, SubviewBuyOrder{{"good_id", "7"}});
  settleReplies();
  EXPECT_EQ(checking->onMain, std::vector<bool>{true});
}

// These event numbers, a negative one included, come without data and must leave the window open
// and the server unasked.
TEST_F(GiftsWindowTest, OtherEventsDoNothing) {
  auto window = makeWindow<ZRJHPropsGiftsView>({"2"});
  window->showWithIndex(0);
  settleReplies();
  journal().clear();
  for (long type : {2L, 7L, 12L, -1L}) window->handleSubviewEvenType(type, std::monostate{});
  settleReplies();
  EXPECT_EQ(journal().size(), 0u);
  EXPECT_TRUE(closeTypes().empty());
  EXPECT_TRUE(window->superview() != nullptr);
}

// The recording maker goes in first; the gifts maker installed after it has to take over the two
// gifts classes and leave the mall class with the recording one.
TEST_F(GiftsWindowTest, InstalledMakerCreatesTheGiftsClassesOnly) {
  installActivityWindows(recordingActivityWindows());
  installGiftsWindows();
  EXPECT_TRUE(std::dynamic_pointer_cast<ZRJHPropsGiftsView>(
      makeActivityWindow(ActivityWindowClass::ZRJHPropsGiftsView)));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZRJHPorPropsGiftsView>(
      makeActivityWindow(ActivityWindowClass::ZRJHPorPropsGiftsView)));
  EXPECT_TRUE(std::dynamic_pointer_cast<RecordingActivityWindow>(
      makeActivityWindow(ActivityWindowClass::ZRJHPropsMallView)));
}

// A window counts as open only once shown: before that the lookup gives null, and the landscape
// class finds nothing while the portrait window is open.
TEST_F(GiftsWindowTest, OpenWindowIsFoundByClass) {
  auto window = makeWindow<ZRJHPorPropsGiftsView>({"2"});
  EXPECT_EQ(findOpenWindow<ZRJHPorPropsGiftsView>(ActivityWindowClass::ZRJHPorPropsGiftsView),
            nullptr);
  window->showWithIndex(0);
  settleReplies();
  EXPECT_EQ(findOpenWindow<ZRJHPorPropsGiftsView>(ActivityWindowClass::ZRJHPorPropsGiftsView),
            window);
  EXPECT_EQ(findOpenWindow<ZRJHPropsGiftsView>(ActivityWindowClass::ZRJHPropsGiftsView), nullptr);
}

}  // namespace
}  // namespace gamesdk::gifts_testing
