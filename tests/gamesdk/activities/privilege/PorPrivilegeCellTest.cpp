// The portrait privilege cell on a 414 x 896 screen: its left list and right
// column, the VIP and sponsor buttons of the right cell, sub-menu taps that
// update in place, countdowns on the manual clock, the daily floating gift,
// and pictures, bound directly and in the portrait gifts window against the
// stand-in operations server.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "gamesdk/windows/content/ZRPorPrivilegeMenuCell.h"
#include "gamesdk/windows/content/ZRPorPrivilegeMenuController.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/activities/privilege/PrivilegeFixture.h"

namespace gamesdk::privilege_testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;

// The attributed title wins when a button has one, and the plain title is the fallback. Price and
// claim buttons can therefore be compared through one helper, whichever kind of title they carry.
std::string porButtonTitle(const platform::Button& button) {
  const auto title = button.currentAttributedTitle();
  return title ? title->string() : button.currentTitle();
}

// The lock is an image attachment on the first character of the row's attributed text, so position
// 0 is the place to look. A missing attachment, or one without an image, counts as no lock.
bool porRowShowsLock(ZRPorPrivilegeMenuCell& row) {
  const auto attachment = row.label()->attributedText().attributesAt(0).attachment;
  return attachment && attachment->image &&
         attachment->image->name() == "ZRDAXSDK.bundle/gifts/image_lock";
}

// Runs the shared privilege fixture at the tall portrait size and adds two ways in: makeCell for
// binding a cell directly, and openPorWindow for the full path through window and server.
class PortraitPrivilegeTest : public PrivilegeTest {
 protected:
  PortraitPrivilegeTest() : PrivilegeTest(gifts_testing::kGiftsTallPortrait) {}

  // Builds the cell by name through the portrait registry, so a lost registration fails here too.
  // The gtest ASSERT macros need a void function, hence EXPECT followed by an early return of
  // null.
  std::shared_ptr<ZRPorPrivilegeCell> makeCell() {
    auto cell = std::dynamic_pointer_cast<ZRPorPrivilegeCell>(
        ZRContentCellRegistry::shared().giftsPortrait().make("ZRPorPrivilegeCell"));
    EXPECT_TRUE(cell);
    if (!cell) return cell;
    cell->setFrame(platform::designRect(platform::DesignOrientation::Portrait, {0, 0, 375, 525}));
    // Role and event block are set before the cell is shown, so both are in place by the time a
    // test binds data.
    cell->setUserInfo(std::make_shared<ZRJSuperRoleModel>(gifts_testing::giftsTestRole()));
    cell->setEventHandlerBlock(recordingBlock());
    show(cell);
    return cell;
  }

  // One tier for each claim state, picked by index: 0 is open and already claimed, 1 is open and
  // claimable, 2 is still closed. Tests rely on this order.
  std::vector<List> porVipTiers() {
    return {privilegeEntry("31", "VIP1", "100", 1, 1), privilegeEntry("32", "VIP2", "500", 1, 0),
            privilegeEntry("33", "VIP3", "2000", 0, 0)};
  }

  // Index 0 is neither open nor bought and counts down from 45 seconds, index 1 is open, index 2
  // is bought. The last one carries 90000 seconds, which shows that a purchase stops even a long
  // countdown.
  std::vector<List> porPackages() {
    return {privilegeEntry("10", "新手礼包", "30", 0, 0, 0, 45),
            privilegeEntry("13", "至尊礼包", "198", 1, 0, 0, 0),
            privilegeEntry("15", "传说礼包", "648", 0, 0, 1, 90000)};
  }

  // The index counts positions in the menu list, not menu ids: 1 opens menu "3", 2 opens "4" and 3
  // opens "5". The replies have to settle before the shown cell can be inspected.
  std::shared_ptr<ZRJHPorPropsGiftsView> openPorWindow(long index, long subIndex) {
    auto window = makeWindow<ZRJHPorPropsGiftsView>({"2", "3", "4", "5"});
    window->showWithIndex(index, subIndex);
    settleReplies();
    return window;
  }

  // Settles first, then looks the right cell up again, so a test reads the state after the latest
  // bind. The result may be null, which is why callers assert it before the first use.
  std::shared_ptr<ZRPorPrivilegeRightCell> settledRight(ZRPorPrivilegeCell& cell) {
    driver().settle();
    return rightCell(cell);
  }
};

TEST_F(PortraitPrivilegeTest, RightCellVipButtonsAndTheirPlaces) {
  struct PorVipRow {
    const char* name;
    const char* menu;
    long index;
    const char* claimTitle;
    bool claimEnabled;
    bool rechargeShown;
    double claimX;  // design units
  };
  // With recharge shown the two 76-wide buttons stand side by side: recharge covers 45 to 121 and
  // claim starts at 140, a gap of 19. Alone, claim moves to 95. Recharge goes away once the tier
  // is claimed, and menu 5 does not show it even with the switch on.
  const PorVipRow rows[] = {
      {"menu 3 open", "3", 1, "一键领取", true, true, 140},
      {"menu 3 claimed", "3", 0, "已领取", false, false, 95},
      {"menu 3 closed", "3", 2, "一键领取", false, true, 140},
      {"menu 5 open", "5", 1, "一键领取", true, false, 95},
  };
  setOpenRecharge(Json("1"));
  // One cell serves all the rows, so the claim button has to move from 140 to 95 and back again. A
  // layout that adjusted it in one direction would fail on the third row.
  auto cell = makeCell();
  for (const PorVipRow& row : rows) {
    SCOPED_TRACE(row.name);
    cell->binDataWithEvent(row.menu, privilegeMenu(row.menu, porVipTiers()), row.index);
    auto right = settledRight(*cell);
    ASSERT_TRUE(right);
    EXPECT_EQ(porButtonTitle(*right->getBtn()), row.claimTitle);
    EXPECT_EQ(right->getBtn()->isUserInteractionEnabled(), row.claimEnabled);
    EXPECT_EQ(right->chargeBtn()->isHidden(), !row.rechargeShown);
    EXPECT_TRUE(
        gifts_testing::giftsRectNear(right->getBtn()->frame(), design(row.claimX, 342, 76, 26)));
    if (row.rechargeShown) {
      EXPECT_TRUE(
          gifts_testing::giftsRectNear(right->chargeBtn()->frame(), design(45, 342, 76, 26)));
    }
    EXPECT_TRUE(right->buyBtn()->isHidden());
    EXPECT_EQ(right->dataArrM().size(), 2u);
    // The cell's own parts: the record's title, the money line at 11, no claim button.
    EXPECT_EQ(cell->titleLabel()->text(), "记录标题" + std::string(row.menu));
    EXPECT_FALSE(cell->moneyBg()->isHidden());
    EXPECT_TRUE(cell->getBtn()->isHidden());
    const auto line = cell->moneyLabel()->attributedText();
    EXPECT_EQ(line.attributesAt(0).font->pointSize(),
              platform::designScale(platform::DesignOrientation::Portrait, 11));
    // The amount is that of the selected tier: index 1 gives "(累计充值500元领取)".
    EXPECT_EQ(cell->subtitleLabel()->text(),
              "(累计充值" + porVipTiers()[row.index].total_money + "元领取)");
    const platform::Rect banner = cell->moneyBg()->frame();
    // The subtitle ends flush with the right edge of the money banner, whatever the length of its
    // amount.
    EXPECT_NEAR(cell->subtitleLabel()->frame().maxX(), banner.maxX(), 0.01);
  }
}

TEST_F(PortraitPrivilegeTest, SponsorPackagesSplitBetweenTheCellAndItsRightColumn) {
  auto cell = makeCell();
  cell->binDataWithEvent("4", privilegeMenu("4", porPackages()), 0);
  auto right = settledRight(*cell);
  ASSERT_TRUE(right);
  EXPECT_FALSE(right->buyBtn()->isHidden());
  EXPECT_EQ(porButtonTitle(*right->buyBtn()), "¥30购买");
  // porButtonTitle would accept a plain title as well; reading the font here also requires the
  // price to be an attributed one.
  EXPECT_EQ(right->buyBtn()->currentAttributedTitle()->attributesAt(0).font->pointSize(),
            platform::designScale(platform::DesignOrientation::Portrait, 13));
  EXPECT_TRUE(gifts_testing::giftsRectNear(right->buyBtn()->frame(), design(95, 342, 76, 26)));
  EXPECT_TRUE(right->getBtn()->isHidden());
  EXPECT_TRUE(right->chargeBtn()->isHidden());
  EXPECT_FALSE(cell->getBtn()->isHidden());
  EXPECT_EQ(porButtonTitle(*cell->getBtn()), "免费领取");
  EXPECT_FALSE(cell->getBtn()->isUserInteractionEnabled());
  EXPECT_TRUE(cell->moneyBg()->isHidden());
  EXPECT_TRUE(cell->subtitleLabel()->isHidden());
  EXPECT_TRUE(
      gifts_testing::giftsRectNear(cell->bottomTipLabel()->frame(), design(22, 482, 320, 22)));
  // The countdown label appears with the ticks only.
  EXPECT_TRUE(waitForText(*cell->countLabel(), "倒计时：45秒"));
  EXPECT_FALSE(cell->countLabel()->isHidden());
  // One second on the clock takes the label from 45 to 44.
  advance(1s);
  EXPECT_TRUE(waitForText(*cell->countLabel(), "倒计时：44秒"));

  // Open and not bought: the free claim in the right column.
  cell->binDataWithEvent("4", privilegeMenu("4", porPackages()), 1);
  right = settledRight(*cell);
  EXPECT_EQ(porButtonTitle(*right->getBtn()), "免费领取");
  EXPECT_TRUE(right->getBtn()->isUserInteractionEnabled());
  // An open package is claimed from the right column, so the cell's own disabled claim button has
  // to disappear.
  EXPECT_TRUE(cell->getBtn()->isHidden());

  // Bought: the stored countdown stops and its label hides.
  cell->binDataWithEvent("4", privilegeMenu("4", porPackages()), 2);
  right = settledRight(*cell);
  // The key joins menu id, package name and package id: "4", a dash, "传说礼包" and "15". Packages on
  // the same menu thus keep separate countdowns.
  EXPECT_EQ(cell->timeKey(), "4-传说礼包15");
  // The timer of the first package outlives the switch to other entries. The second has zero
  // seconds and the third is bought, so neither leaves a key behind.
  EXPECT_EQ(ZRJHCountdown::shareInstance().timerDictionary(),
            std::vector<std::string>{"4-新手礼包10"});
  EXPECT_TRUE(cell->countLabel()->isHidden());
  EXPECT_EQ(porButtonTitle(*right->getBtn()), "立即领取");

  // Back on a VIP menu: the tip returns to its place.
  cell->binDataWithEvent("3", privilegeMenu("3", porVipTiers()), 0);
  // Menu 4 lifts the tip by two units, to 482. A reused cell has to put it back to 484.
  EXPECT_TRUE(
      gifts_testing::giftsRectNear(cell->bottomTipLabel()->frame(), design(22, 484, 320, 22)));
}

TEST_F(PortraitPrivilegeTest, RightCellSponsorRowsAllStandAtNinetyFive) {
  struct PorSponsorRow {
    List package;
    bool buyShown;
    const char* title;  // of the shown button
    bool enabled;
  };
  // The rows fix the precedence of the flags. Claimed beats everything (11 and 14), then open
  // gives the free claim even when the package is also bought (12), then bought gives "立即领取" (15),
  // and with none of them the price button shows (10).
  const PorSponsorRow rows[] = {
      {privilegeEntry("10", "甲", "30", 0, 0, 0, 45), true, "¥30购买", true},
      {privilegeEntry("11", "乙", "68", 1, 1, 0), false, "已领取", false},
      {privilegeEntry("12", "丙", "128", 1, 0, 1), false, "免费领取", true},
      {privilegeEntry("13", "丁", "198", 1, 0, 0), false, "免费领取", true},
      {privilegeEntry("14", "戊", "328", 0, 1, 1), false, "已领取", false},
      {privilegeEntry("15", "己", "648", 0, 0, 1), false, "立即领取", true},
  };
  auto cell = makeCell();
  for (const PorSponsorRow& row : rows) {
    SCOPED_TRACE(row.package.ID);
    cell->binDataWithEvent("4", privilegeMenu("4", {row.package}), 0);
    auto right = settledRight(*cell);
    ASSERT_TRUE(right);
    const auto& shown = row.buyShown ? right->buyBtn() : right->getBtn();
    const auto& other = row.buyShown ? right->getBtn() : right->buyBtn();
    EXPECT_FALSE(shown->isHidden());
    EXPECT_TRUE(other->isHidden());
    EXPECT_TRUE(right->chargeBtn()->isHidden());
    EXPECT_EQ(porButtonTitle(*shown), row.title);
    EXPECT_EQ(shown->isUserInteractionEnabled(), row.enabled);
    EXPECT_TRUE(gifts_testing::giftsRectNear(shown->frame(), design(95, 342, 76, 26)));
    // The cell's own claim button: only the disabled free claim of a package
    // neither open nor bought.
    EXPECT_EQ(cell->getBtn()->isHidden(), !(row.package.is_open == 0 && row.package.is_buy == 0));
  }
}

TEST_F(PortraitPrivilegeTest, MenuThreeWithRechargeThenMenuFourShowsNoRechargeButton) {
  setOpenRecharge(Json("1"));
  auto cell = makeCell();
  cell->binDataWithEvent("3", privilegeMenu("3", porVipTiers()), 1);
  auto right = settledRight(*cell);
  // The recharge button must be visible first, otherwise finding it hidden later would prove
  // nothing about the switch of menus.
  ASSERT_FALSE(right->chargeBtn()->isHidden());
  cell->binDataWithEvent("4", privilegeMenu("4", porPackages()), 1);
  auto again = settledRight(*cell);
  // The right cell is the same object after the second bind, so the button's old state would still
  // be there if binding menu 4 did not reset it.
  EXPECT_EQ(again, right);
  EXPECT_TRUE(again->chargeBtn()->isHidden());
}

TEST_F(PortraitPrivilegeTest, MenuFiveSecondRowTappedUpdatesInPlaceAndTheReloadKeepsIt) {
  auto window = openPorWindow(3, 0);
  auto cell = shownCell(*window);
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->subtitleLabel()->text(), "(累计充值100元领取)");
  const std::string moneyLine = cell->moneyLabel()->attributedText().string();
  EXPECT_EQ(moneyLine, "累计充值：1200元");
  // Taken after the window has loaded, so the comparison after the tap shows whether that tap
  // caused another menu request.
  const size_t loads = menuRequests().size();

  // The first number of the index path selects the entry and the second stays 0; {1, 0} is the
  // second entry.
  auto row = cell->propsMenuVC()->tableView()->cellForRowAtIndexPath({1, 0});
  ASSERT_TRUE(row);
  ASSERT_TRUE(driver().tap(*row).has_value());
  driver().settle();
  EXPECT_EQ(cell->subtitleLabel()->text(), "(累计充值500元领取)");
  // The money line holds the player's own total of 1200, not the tier's threshold, so choosing
  // another tier leaves it alone.
  EXPECT_EQ(cell->moneyLabel()->attributedText().string(), moneyLine);
  auto right = rightCell(*cell);
  ASSERT_TRUE(right);
  EXPECT_EQ(right->listModel()->ID, "52");
  EXPECT_EQ(porButtonTitle(*right->getBtn()), "一键领取");
  EXPECT_TRUE(right->getBtn()->isUserInteractionEnabled());
  // The window has to learn of the tap although it does not bind again, because the reload below
  // restores the selection from a remembered index.
  EXPECT_EQ(window->lastindex(), 1);
  EXPECT_EQ(menuRequests().size(), loads);  // no re-bind by the window

  window->handleSubviewEvenType(SubviewEventReload, std::string("5"));
  settleReplies();
  EXPECT_EQ(shownCell(*window), cell);
  EXPECT_EQ(cell->currentindex(), 1);
  EXPECT_EQ(rightCell(*cell)->listModel()->ID, "52");
}

TEST_F(PortraitPrivilegeTest, LockBeforeTheClosedTiersOfMenuThree) {
  auto window = openPorWindow(1, 0);
  auto cell = shownCell(*window);
  ASSERT_TRUE(cell);
  const bool locked[] = {false, false, true, true};
  for (long i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto row = std::dynamic_pointer_cast<ZRPorPrivilegeMenuCell>(
        cell->propsMenuVC()->tableView()->cellForRowAtIndexPath({i, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(porRowShowsLock(*row), locked[i]);
  }
}

TEST_F(PortraitPrivilegeTest, RightColumnClaimAndPriceButtonsReachTheWindow) {
  auto window = openPorWindow(3, 1);
  auto cell = shownCell(*window);
  ASSERT_TRUE(cell);
  auto right = rightCell(*cell);
  ASSERT_TRUE(right);
  ASSERT_TRUE(driver().tap(*right->getBtn()).has_value());
  settleReplies();
  const auto claims = journal().withPath("operations", "/getprop/privilege5");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].formField("good_id"), "52");
  EXPECT_EQ(claims[0].sign, devserver::SignCheck::Valid) << claims[0].signNote;
  EXPECT_EQ(hud().errorTexts().back(), "领取成功");
  // The first window is closed and settled before the sponsor one opens, so the next lookup and
  // tap deal with a single window.
  window->dissmiss();
  settleReplies();

  auto sponsor = openPorWindow(2, 0);
  auto sponsorCell = shownCell(*sponsor);
  ASSERT_TRUE(sponsorCell);
  auto sponsorRight = rightCell(*sponsorCell);
  ASSERT_TRUE(driver().tap(*sponsorRight->buyBtn()).has_value());
  settleReplies();
  const auto orders = journal().withPath("operations", "/neworder/index");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].formField("good_id"), "10");
  EXPECT_EQ(delegate()->orders().size(), 1u);
}

TEST_F(PortraitPrivilegeTest, IndexOutsideTheListAndAnEmptyListHideTheEntryControls) {
  setOpenRecharge(Json("1"));
  auto cell = makeCell();
  struct PorNoEntryRow {
    const char* name;
    std::vector<List> entries;
    long index;
    bool ended;
  };
  // The valid indexes of three tiers are 0 to 2. An index outside them keeps the content and hides
  // the entry's controls, while an empty list replaces the content with the ended label.
  const PorNoEntryRow rows[] = {{"sub-index 4 of 3", porVipTiers(), 4, false},
                                {"empty list", {}, 0, true}};
  for (const PorNoEntryRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A valid bind comes first in each round, so the controls have to be actively hidden by the
    // second bind and the right column's rewards cleared.
    cell->binDataWithEvent("3", privilegeMenu("3", porVipTiers()), 1);
    settledRight(*cell);
    cell->binDataWithEvent("3", privilegeMenu("3", row.entries), row.index);
    auto right = settledRight(*cell);
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->moneyBg(), cell->subtitleLabel(), cell->countLabel(), cell->getBtn()})
      EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(cell->nosetLabel()->isHidden(), !row.ended);
    EXPECT_EQ(cell->contentBg()->isHidden(), row.ended);
    if (!row.ended) {
      ASSERT_TRUE(right);
      EXPECT_TRUE(right->getBtn()->isHidden());
      EXPECT_TRUE(right->chargeBtn()->isHidden());
      EXPECT_TRUE(right->dataArrM().empty());
      // Hidden buttons cannot be reached by a tap, so the handlers are called directly. With no
      // entry selected they must return without a request or an event, which the end of the test
      // checks.
      right->getBtnClick();
      right->ChargebtnClick();
    }
    cell->getBtnClick();
  }
  // A tap on a row past the list.
  cell->binDataWithEvent("3", privilegeMenu("3", porVipTiers()), 0);
  // Goes through the selection path instead of a bind: index 7 of three tiers, starting from a
  // valid entry.
  cell->selectEntry(7);
  auto right = settledRight(*cell);
  EXPECT_TRUE(right->getBtn()->isHidden());
  EXPECT_TRUE(cell->subtitleLabel()->isHidden());
  right->getBtnClick();
  // Settling gives a wrongly sent claim time to reach the journal before it is checked for being
  // empty.
  settleReplies();
  EXPECT_TRUE(journal().withPath("operations", "/getprop/privilege").empty());
  EXPECT_TRUE(events().empty());
}

TEST_F(PortraitPrivilegeTest, DailyGiftLooksAndClaim) {
  auto cell = makeCell();
  // The trailing 1 marks the daily gift as taken, which gives the image that ignores touches.
  cell->binDataWithEvent("4", privilegeMenu("4", porPackages(), "0", 1), 0);
  driver().settle();
  EXPECT_FALSE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_TRUE(
      gifts_testing::giftsRectNear(cell->dayGiftImage()->frame(), design(305, 470, 68, 55)));

  cell->binDataWithEvent("5", privilegeMenu("5", porVipTiers()), 0);
  driver().settle();
  // The two looks differ in size but share a bottom edge at 525, the height of the cell: 465 + 60
  // when claimable, 470 + 55 when taken.
  EXPECT_TRUE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_TRUE(
      gifts_testing::giftsRectNear(cell->dayGiftImage()->frame(), design(313, 465, 62, 60)));
  ASSERT_TRUE(driver().tap(*cell->dayGiftImage()).has_value());
  settleReplies();
  ASSERT_EQ(journal().withPath("operations", "/getprop/daymenu").size(), 1u);
  // The look changes on the claim itself, with no new bind from the test.
  EXPECT_FALSE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_TRUE(
      gifts_testing::giftsRectNear(cell->dayGiftImage()->frame(), design(305, 470, 68, 55)));
  EXPECT_NE(driver().findOfType<ZRCommonGiftView>(), nullptr);
  // Asserted because back() on an empty list is undefined.
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events().back(), (std::pair<long, std::string>{1, "5"}));
}

TEST_F(PortraitPrivilegeTest, SnapshotsOfTheThreeMenus) {
  struct PorShotRow {
    long index;
    long subIndex;
    const char* file;
  };
  const PorShotRow rows[] = {{1, 1, "privilege-portrait-menu3.png"},
                             {2, 0, "privilege-portrait-menu4.png"},
                             {3, 1, "privilege-portrait-menu5.png"}};
  for (const PorShotRow& row : rows) {
    SCOPED_TRACE(row.file);
    auto window = openPorWindow(row.index, row.subIndex);
    const auto cell = shownCell(*window);
    ASSERT_TRUE(cell);
    platform::testing::writeCheckedPicture(driver(), artifact(row.file), *cell,
                                           {"坐骑碎片", "集齐可兑换坐骑"});
    // Each window is dismissed before the next row, so the following picture is not taken with an
    // earlier window still open.
    window->dissmiss();
    settleReplies();
  }
}

}  // namespace
}  // namespace gamesdk::privilege_testing
