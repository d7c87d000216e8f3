// The landscape privilege cell on a 896 x 414 screen: the VIP tiers of menus
// 3 and 5 and the sponsor packages of menu 4 bound directly, and in the
// gifts window against the stand-in operations server: claims, the price
// button's order, the recharge page, countdowns on the manual clock, the
// daily floating gift and pictures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/gifts/GiftsMenus.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/activities/privilege/PrivilegeFixture.h"

namespace gamesdk::privilege_testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;

constexpr platform::Color kMoneyRed = platform::Color::rgb255(242, 66, 66);

std::string buttonTitle(const platform::Button& button) {
  const auto title = button.currentAttributedTitle();
  return title ? title->string() : button.currentTitle();
}

class LandscapePrivilegeTest : public PrivilegeTest {
 protected:
  LandscapePrivilegeTest() : PrivilegeTest(gifts_testing::kGiftsWideLandscape) {}

  // Makes the cell by name, relying on installPrivilegeCells having run in SetUp. A function that
  // returns a value cannot use ASSERT_TRUE, so a failed cast is reported with EXPECT_TRUE and
  // returned as null.
  std::shared_ptr<ZRJHPrivilegeCell> makeCell(bool withEvents = true) {
    auto cell = std::dynamic_pointer_cast<ZRJHPrivilegeCell>(
        ZRContentCellRegistry::shared().giftsLandscape().make("ZRJHPrivilegeCell"));
    EXPECT_TRUE(cell);
    if (!cell) return cell;
    cell->setFrame(platform::designRect(platform::DesignOrientation::Landscape, {0, 0, 545, 367}));
    cell->setUserInfo(std::make_shared<ZRJSuperRoleModel>(gifts_testing::giftsTestRole()));
    if (withEvents) cell->setEventHandlerBlock(recordingBlock());
    show(cell);
    return cell;
  }

  // Index 0 is open and already claimed, index 1 open and unclaimed, index 2 not open.
  std::vector<List> vipTiers() {
    return {privilegeEntry("31", "VIP1", "100", 1, 1), privilegeEntry("32", "VIP2", "500", 1, 0),
            privilegeEntry("33", "VIP3", "2000", 0, 0)};
  }

  // The trailing numbers are is_open, is_get, is_buy and refresh_time in seconds. Index 0 is
  // neither open nor bought, 2 is open and bought, 3 is open only, 5 is bought but not open. Index
  // 4 is claimed without being open, which shows that is_get decides first.
  std::vector<List> sponsorPackages() {
    return {privilegeEntry("10", "新手礼包", "30", 0, 0, 0, 45),
            privilegeEntry("11", "进阶礼包", "68", 1, 1, 0, 0),
            privilegeEntry("12", "豪华礼包", "128", 1, 0, 1, 0),
            privilegeEntry("13", "至尊礼包", "198", 1, 0, 0, 0),
            privilegeEntry("14", "王者礼包", "328", 0, 1, 1, 0),
            privilegeEntry("15", "传说礼包", "648", 0, 0, 1, 90000)};
  }

  // The index counts positions in this menu list, not menu ids: 1 opens menu 3, 2 menu 4 and 3
  // menu 5. Replies are settled before returning so that callers can look up the shown cell at
  // once.
  std::shared_ptr<ZRJHPropsGiftsView> openWindow(long index, long subIndex) {
    auto window = makeWindow<ZRJHPropsGiftsView>({"2", "3", "4", "5"});
    window->showWithIndex(index, subIndex);
    settleReplies();
    return window;
  }
};

// is_get sets the claim title, and is_open decides whether an unclaimed tier can be tapped. The
// recharge button needs menu 3, an unclaimed tier and openRecharge equal to 1 as text or number.
// Tier 33 is closed, for example, so its claim button is disabled, yet recharge is offered.
TEST_F(LandscapePrivilegeTest, VipTiersClaimAndRechargeButtonsFollowTheTierAndTheSwitch) {
  struct VipRow {
    const char* name;
    const char* menu;
    std::optional<Json> openRecharge;
    bool fileMissing;
    long index;
    const char* claimTitle;
    bool claimEnabled;
    bool rechargeShown;
  };
  const VipRow rows[] = {
      {"menu 3, text 1, claimed", "3", Json("1"), false, 0, "已领取", false, false},
      {"menu 3, text 1, open", "3", Json("1"), false, 1, "一键领取", true, true},
      {"menu 3, text 1, closed", "3", Json("1"), false, 2, "一键领取", false, true},
      {"menu 3, number 1, open", "3", Json(1), false, 1, "一键领取", true, true},
      {"menu 3, text 0, open", "3", Json("0"), false, 1, "一键领取", true, false},
      {"menu 3, key missing", "3", std::nullopt, false, 1, "一键领取", true, false},
      {"menu 3, file missing", "3", std::nullopt, true, 1, "一键领取", true, false},
      {"menu 5, text 1, open", "5", Json("1"), false, 1, "一键领取", true, false},
      {"menu 5, text 1, claimed", "5", Json("1"), false, 0, "已领取", false, false},
  };
  auto cell = makeCell();
  for (const VipRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The list is rewritten before each binding of the same cell, so the rows pass only if the
    // cell reads the switch again when it is bound.
    setOpenRecharge(row.openRecharge, row.fileMissing);
    cell->binDataWithEvent(row.menu, privilegeMenu(row.menu, vipTiers()), row.index);
    EXPECT_FALSE(cell->getBtn()->isHidden());
    EXPECT_EQ(buttonTitle(*cell->getBtn()), row.claimTitle);
    EXPECT_EQ(cell->getBtn()->isUserInteractionEnabled(), row.claimEnabled);
    EXPECT_EQ(cell->chargeBtn()->isHidden(), !row.rechargeShown);
    EXPECT_TRUE(cell->buyBtn()->isHidden());
    EXPECT_TRUE(cell->countLabel()->isHidden());
    EXPECT_FALSE(cell->moneyBg()->isHidden());
    EXPECT_EQ(cell->titleLabel()->text(), cell->listModel()->title);
    EXPECT_EQ(cell->dataArrM().size(), 2u);
    if (!row.fileMissing) setOpenRecharge(Json("1"));
  }
}

// The amount is the record's total, not the tier's, and the wording changes with the menu.
// Position 4 is the full-width colon, so the red run has to start at 5.
TEST_F(LandscapePrivilegeTest, MoneyLineAndSubtitleWithTheAmountInRed) {
  struct MoneyRow {
    const char* menu;
    const char* total;
    const char* line;
    // Counts the unit 元 as well: 1200元 is 5 characters, and an empty total leaves 元 alone, 1
    // character.
    size_t redLength;
  };
  const MoneyRow rows[] = {
      {"3", "1200", "已经充值：1200元", 5},
      {"5", "1200", "累计充值：1200元", 5},
      {"3", "", "已经充值：元", 1},
  };
  auto cell = makeCell();
  for (const MoneyRow& row : rows) {
    SCOPED_TRACE(row.line);
    cell->binDataWithEvent(row.menu, privilegeMenu(row.menu, vipTiers(), row.total), 1);
    const auto line = cell->moneyLabel()->attributedText();
    EXPECT_EQ(line.string(), row.line);
    EXPECT_NE(line.attributesAt(4).foregroundColor, kMoneyRed);
    platform::TextRange red;
    EXPECT_EQ(line.attributesAt(5, &red).foregroundColor, kMoneyRed);
    EXPECT_EQ(red.location, 5u);
    EXPECT_EQ(red.length, row.redLength);
  }
  EXPECT_EQ(cell->subtitleLabel()->text(), "(累计充值500元领取)");
  EXPECT_FALSE(cell->subtitleLabel()->isHidden());
}

// A claimed package is disabled; a bought one that is not open reads 立即领取 and can be tapped; the
// rest read 免费领取 and can be tapped only when open. Price button and countdown appear only for
// package 10, which is neither open, claimed nor bought. Package 15 has time left too, but its
// label stays hidden because it is bought.
TEST_F(LandscapePrivilegeTest, SponsorPackagesOneRowOfTheTableEach) {
  struct SponsorRow {
    long index;
    bool getShown;
    const char* getTitle;
    bool getEnabled;
    bool buyShown;
    bool countShown;
  };
  const SponsorRow rows[] = {
      {0, true, "免费领取", false, true, true},  {1, true, "已领取", false, false, false},
      {2, true, "免费领取", true, false, false}, {3, true, "免费领取", true, false, false},
      {4, true, "已领取", false, false, false},  {5, true, "立即领取", true, false, false},
  };
  auto cell = makeCell();
  for (const SponsorRow& row : rows) {
    SCOPED_TRACE(row.index);
    cell->binDataWithEvent("4", privilegeMenu("4", sponsorPackages()), row.index);
    EXPECT_EQ(cell->getBtn()->isHidden(), !row.getShown);
    EXPECT_EQ(buttonTitle(*cell->getBtn()), row.getTitle);
    EXPECT_EQ(cell->getBtn()->isUserInteractionEnabled(), row.getEnabled);
    EXPECT_EQ(cell->buyBtn()->isHidden(), !row.buyShown);
    if (row.buyShown) {
      EXPECT_EQ(buttonTitle(*cell->buyBtn()), "¥30购买");
    }
    EXPECT_EQ(cell->countLabel()->isHidden(), !row.countShown);
    EXPECT_TRUE(cell->chargeBtn()->isHidden());
    EXPECT_TRUE(cell->moneyBg()->isHidden());
    EXPECT_TRUE(cell->subtitleLabel()->isHidden());
    EXPECT_EQ(cell->titleLabel()->text(), "记录标题4");
  }
  // Packages 10 and 15 count down; the key of the last one stays.
  EXPECT_EQ(cell->timeKey(), "4-传说礼包15");
  // A key is the menu id, a dash, the title and the entry id. Six bindings of the list leave one
  // timer per key, and packages with 0 seconds have none. The order is part of the check: 传 sorts
  // before 新.
  const auto keys = ZRJHCountdown::shareInstance().timerDictionary();
  EXPECT_EQ(keys, (std::vector<std::string>{"4-传说礼包15", "4-新手礼包10"}));
}

// The text shows the two largest units that are not zero and drops the rest. 3725 seconds are 1
// hour, 2 minutes and 5 seconds, shown as 1时2分; 90000 are 86400 + 3600, shown as 1天1时; 86400
// leaves no second unit.
TEST_F(LandscapePrivilegeTest, CountdownTextsOfTheShownPackage) {
  struct TickRow {
    std::int64_t seconds;
    const char* text;
  };
  const TickRow rows[] = {{3725, "倒计时：1时2分"}, {90000, "倒计时：1天1时"},
                          {86400, "倒计时：1天"},   {60, "倒计时：1分"},
                          {59, "倒计时：59秒"},     {45, "倒计时：45秒"}};
  auto cell = makeCell();
  // Title and id are the same in each row, so the timer key is too. Each binding therefore has to
  // restart that timer with the new seconds.
  for (const TickRow& row : rows) {
    SCOPED_TRACE(row.seconds);
    cell->binDataWithEvent(
        "4", privilegeMenu("4", {privilegeEntry("10", "新手礼包", "30", 0, 0, 0, row.seconds)}), 0);
    EXPECT_TRUE(waitForText(*cell->countLabel(), row.text)) << cell->countLabel()->text();
    EXPECT_FALSE(cell->countLabel()->isHidden());
  }
  advance(1s);
  EXPECT_TRUE(waitForText(*cell->countLabel(), "倒计时：44秒")) << cell->countLabel()->text();
}

// One binding starts timers for both packages, so a tick may write only if it belongs to the shown
// entry. When the shown package runs out, the cell sends event 1 with the menu id.
TEST_F(LandscapePrivilegeTest, OnlyTheShownPackagesCountdownWritesAndAFinishAsksForAReload) {
  auto cell = makeCell();
  const std::vector<List> packages = {privilegeEntry("10", "新手礼包", "30", 0, 0, 0, 3),
                                      privilegeEntry("15", "传说礼包", "648", 0, 0, 0, 90000)};
  cell->binDataWithEvent("4", privilegeMenu("4", packages), 1);
  EXPECT_TRUE(waitForText(*cell->countLabel(), "倒计时：1天1时"));
  // 90000 - 1 is 89999 seconds: 1 day, 0 hours, 59 minutes and 59 seconds. The zero hours are
  // skipped, which gives 1天59分.
  advance(1s);
  // Both ticked; only the shown package 15 writes ("倒计时：2秒" of package 10
  // never shows).
  EXPECT_TRUE(waitForText(*cell->countLabel(), "倒计时：1天59分"));
  settleReplies();
  EXPECT_EQ(cell->countLabel()->text(), "倒计时：1天59分");

  // Binding again restarts package 10 from its refresh_time of 3, not from the 2 seconds left
  // after the advance.
  cell->binDataWithEvent("4", privilegeMenu("4", packages), 0);
  EXPECT_TRUE(waitForText(*cell->countLabel(), "倒计时：3秒")) << cell->countLabel()->text();
  EXPECT_TRUE(events().empty());
  advance(3s);
  // The finish is delivered through the main queue, so the queue runs until an event arrives. If
  // none does, the size check ends the test before events()[0] is read.
  platform::mainQueue()->runUntil([&] { return !events().empty(); }, 10s);
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0], (std::pair<long, std::string>{1, "menu_id=4"}));
}

// The binding stores the key of package 10, which has time left, and shows package 12, which is
// open and bought. That state cancels the timer under the stored key, although it belongs to
// another package, while timeKey keeps its value.
TEST_F(LandscapePrivilegeTest, OpenAndBoughtPackageStopsTheStoredCountdown) {
  auto cell = makeCell();
  cell->binDataWithEvent("4",
                         privilegeMenu("4", {privilegeEntry("10", "新手礼包", "30", 0, 0, 0, 100),
                                             privilegeEntry("12", "豪华礼包", "128", 1, 0, 1, 0)}),
                         1);
  driver().settle();
  EXPECT_EQ(cell->timeKey(), "4-新手礼包10");
  EXPECT_TRUE(ZRJHCountdown::shareInstance().timerDictionary().empty());
  EXPECT_TRUE(cell->countLabel()->isHidden());
  EXPECT_EQ(buttonTitle(*cell->getBtn()), "免费领取");
}

// The timer must not own the cell: once the view is removed and the local pointer reset, the weak
// pointer has to expire. Advancing 3 seconds then passes the 2 second end.
TEST_F(LandscapePrivilegeTest, ReleasedCellsCountdownDoesNothing) {
  auto cell = makeCell();
  cell->binDataWithEvent(
      "4", privilegeMenu("4", {privilegeEntry("10", "新手礼包", "30", 0, 0, 0, 2)}), 0);
  driver().settle();
  std::weak_ptr<ZRJHPrivilegeCell> weak = cell;
  cell->removeFromSuperview();
  cell.reset();
  EXPECT_TRUE(weak.expired());
  advance(3s);
  EXPECT_TRUE(events().empty());
}

// An index is valid from 0 up to the list size minus 1. Outside it the cell must hide the entry's
// controls and drop its model and rewards instead of keeping those of the last binding.
TEST_F(LandscapePrivilegeTest, IndexOutsideTheListOrAnEmptyListShowsNoEntryAndActsOnNothing) {
  struct NoEntryRow {
    const char* name;
    const char* menu;
    std::vector<List> entries;
    long index;
    // True for the empty package list, where nosetLabel replaces contentBg; a bad index in a
    // filled list leaves contentBg in place.
    bool ended;
  };
  auto cell = makeCell();
  const NoEntryRow rows[] = {
      {"sub-index 4 of 3", "3", vipTiers(), 4, false},
      {"four tiers to two at index 3", "3", {vipTiers()[0], vipTiers()[1]}, 3, false},
      {"negative index", "5", vipTiers(), -1, false},
      {"package list emptied", "4", {}, 0, true},
  };
  for (const NoEntryRow& row : rows) {
    SCOPED_TRACE(row.name);
    // First a binding that shows every control of the menu.
    cell->binDataWithEvent(
        row.menu,
        privilegeMenu(row.menu, row.menu == std::string("4") ? sponsorPackages() : vipTiers()),
        row.menu == std::string("4") ? 0 : 1);
    cell->binDataWithEvent(row.menu, privilegeMenu(row.menu, row.entries), row.index);
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->getBtn(), cell->chargeBtn(), cell->buyBtn(), cell->moneyBg(), cell->moneyLabel(),
             cell->subtitleLabel(), cell->countLabel()})
      EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(cell->titleLabel()->text(), "记录标题" + std::string(row.menu));
    EXPECT_EQ(cell->nosetLabel()->isHidden(), !row.ended);
    EXPECT_EQ(cell->contentBg()->isHidden(), row.ended);
    EXPECT_TRUE(cell->dataArrM().empty());
    EXPECT_FALSE(cell->listModel().has_value());
    // The handlers are called directly because the buttons are hidden. Each has to do nothing
    // while listModel is empty.
    cell->getBtnClick();
    cell->buybtnClick();
    cell->ChargebtnClick();
  }
  settleReplies();
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(journal().withPath("operations", "/getprop/privilege").empty());
  EXPECT_TRUE(journal().withPath("operations", "/getprop/privilege4").empty());
}

// The menus post to three paths with the same form fields: good_id and remarks both carry the
// entry id. A successful claim shows its text and loads the same menu once more.
TEST_F(LandscapePrivilegeTest, ClaimsPostTheEntryToTheMenusPathAndReload) {
  struct ClaimRow {
    long menuIndex;
    long subIndex;
    const char* menu;
    const char* path;
    // The window's entries come from the server's scenario, not from the lists above, so the
    // second tier of menu 5 is 52.
    const char* good;
  };
  const ClaimRow rows[] = {{1, 1, "3", "/getprop/privilege", "32"},
                           {2, 3, "4", "/getprop/privilege4", "13"},
                           {3, 1, "5", "/getprop/privilege5", "52"}};
  for (const ClaimRow& row : rows) {
    SCOPED_TRACE(row.path);
    journal().clear();
    auto window = openWindow(row.menuIndex, row.subIndex);
    auto cell = shownCell(*window);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->listModel()->ID, row.good);
    // Opening the window has already loaded menus, so the reload is measured as a difference from
    // this count.
    const size_t loads = menuRequests().size();
    ASSERT_TRUE(driver().tap(*cell->getBtn()).has_value());
    settleReplies();
    const auto sent = journal().withPath("operations", row.path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sign, devserver::SignCheck::Valid) << sent[0].signNote;
    EXPECT_EQ(sent[0].formField("menu_id"), row.menu);
    EXPECT_EQ(sent[0].formField("good_id"), row.good);
    EXPECT_EQ(sent[0].formField("remarks"), row.good);
    EXPECT_EQ(sent[0].formField("role_id"), "S-77");
    EXPECT_EQ(sent[0].formField("player_id"), "G-55");
    ASSERT_FALSE(hud().errorTexts().empty());
    EXPECT_EQ(hud().errorTexts().back(), "领取成功");
    EXPECT_EQ(menuRequests().size(), loads + 1);  // the reload of the menu
    EXPECT_EQ(menuRequests().back(), row.menu);
    window->dissmiss();
    settleReplies();
  }
}

// A refusal shows the server's msg once, and a dropped connection shows nothing. In both cases no
// reload event is sent and the title stays 一键领取.
TEST_F(LandscapePrivilegeTest, RefusedOrLostClaimShowsNothingOfTheCell) {
  struct RefusalRow {
    const char* name;
    devserver::Reply reply;
    size_t hudTexts;
  };
  const RefusalRow rows[] = {
      {"400", devserver::Reply::json({{"code", "400"}, {"msg", "该档位暂不可领取"}}), 1},
      {"dropped", devserver::Reply::drop(), 0},
  };
  for (const RefusalRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Both rows match the same request, so the second passes only if the rule added later takes
    // precedence.
    scenario()
        .on("operations", "POST", "/getprop/privilege")
        .whenForm("good_id", "32")
        .reply(row.reply);
    hud().clear();
    journal().clear();
    auto cell = makeCell();
    cell->binDataWithEvent("3", privilegeMenu("3", vipTiers()), 1);
    ASSERT_TRUE(driver().tap(*cell->getBtn()).has_value());
    settleReplies();
    EXPECT_EQ(journal().withPath("operations", "/getprop/privilege").size(), 1u);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(hud().errorTexts().size(), row.hudTexts);
    if (!hud().errorTexts().empty()) {
      EXPECT_EQ(hud().errorTexts().back(), "该档位暂不可领取");
    }
    EXPECT_EQ(buttonTitle(*cell->getBtn()), "一键领取");
  }
}

// With no block set there is nobody to ask for a reload, but the claim must still post and show
// 领取成功.
TEST_F(LandscapePrivilegeTest, ClaimWithoutAnEventBlockStillShowsItsText) {
  auto cell = makeCell(false);
  cell->binDataWithEvent("5", privilegeMenu("5", vipTiers()), 1);
  ASSERT_TRUE(driver().tap(*cell->getBtn()).has_value());
  settleReplies();
  ASSERT_EQ(journal().withPath("operations", "/getprop/privilege5").size(), 1u);
  ASSERT_FALSE(hud().errorTexts().empty());
  EXPECT_EQ(hud().errorTexts().back(), "领取成功");
}

// A purchase takes two steps: the order is posted to /neworder/index, and the host then receives
// it as JSON with the order number in game_order_sn.
TEST_F(LandscapePrivilegeTest, PriceButtonOrdersThePackageThroughTheHost) {
  auto window = openWindow(2, 0);
  auto cell = shownCell(*window);
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->listModel()->ID, "10");
  ASSERT_EQ(buttonTitle(*cell->buyBtn()), "¥30购买");
  ASSERT_TRUE(driver().tap(*cell->buyBtn()).has_value());
  settleReplies();
  const auto sent = journal().withPath("operations", "/neworder/index");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formField("good_id"), "10");
  EXPECT_EQ(sent[0].formField("remarks"), "10");
  EXPECT_EQ(sent[0].formField("menu_id"), "4");
  const auto orders = delegate()->orders();
  ASSERT_EQ(orders.size(), 1u);
  const auto order = nlohmann::json::parse(orders[0]);
  // value() returns the given default for a missing key, so an absent field fails as a mismatch
  // with the question mark. The fields must be strings, since a number would throw on conversion.
  EXPECT_EQ(order.value("good_id", "?"), "10");
  EXPECT_EQ(order.value("good_name", "?"), "新手礼包");
  EXPECT_EQ(order.value("money", "?"), "30");
  EXPECT_EQ(order.value("game_order_sn", "?"), "OPS202612140001");
}

// The switch has to be set before the window opens, because the cell reads it while binding. The
// tap must report close type 1 exactly once.
TEST_F(LandscapePrivilegeTest, RechargeClosesTheWindowForTheHostsRechargePage) {
  setOpenRecharge(Json("1"));
  auto window = openWindow(1, 1);
  auto cell = shownCell(*window);
  ASSERT_TRUE(cell);
  ASSERT_FALSE(cell->chargeBtn()->isHidden());
  ASSERT_TRUE(driver().tap(*cell->chargeBtn()).has_value());
  settleReplies();
  EXPECT_EQ(closeTypes(), std::vector<std::int64_t>{1});
  EXPECT_TRUE(window->superview() == nullptr);
}

// The window keeps one cell for these menus, so each binding must undo what the one before it
// showed. Starting with a visible recharge button makes a leftover noticeable.
TEST_F(LandscapePrivilegeTest, MenuSwitchesRebindOneCellAndMenuFourHasNoRechargeButton) {
  setOpenRecharge(Json("1"));
  auto window = openWindow(1, 1);
  auto first = shownCell(*window);
  ASSERT_TRUE(first);
  ASSERT_FALSE(first->chargeBtn()->isHidden());
  for (long row : {2L, 3L}) {
    SCOPED_TRACE(row);
    // The sub-menu pop-over of menu 3 covers the rows below it: choose the
    // menu as a tap on its row does.
    auto menus = window->propsMenuVC()->tableView();
    window->propsMenuVC()->didSelectRowAtIndexPath(*menus, {row, 0});
    settleReplies();
    auto cell = shownCell(*window);
    EXPECT_EQ(cell, first);
    EXPECT_TRUE(cell->chargeBtn()->isHidden());
  }
  EXPECT_EQ(first->propsmodel()->menu_id, "5");
}

// The daily gift belongs to the record, not to an entry, so it is set up even with an empty list.
// day_gift_get 1 gives the disabled look with its own frame.
TEST_F(LandscapePrivilegeTest, DailyGiftLooksAndClaim) {
  auto cell = makeCell();
  cell->binDataWithEvent("4", privilegeMenu("4", {}, "0", 1), 0);
  driver().settle();
  EXPECT_FALSE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_TRUE(
      gifts_testing::giftsRectNear(cell->dayGiftImage()->frame(), design(478, 305, 68, 55)));

  cell->binDataWithEvent("3", privilegeMenu("3", vipTiers()), 0);
  driver().settle();
  EXPECT_TRUE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_TRUE(
      gifts_testing::giftsRectNear(cell->dayGiftImage()->frame(), design(483, 307, 62, 60)));
  ASSERT_TRUE(driver().tap(*cell->dayGiftImage()).has_value());
  settleReplies();
  const auto sent = journal().withPath("operations", "/getprop/daymenu");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formField("menu_id"), "3");
  EXPECT_FALSE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_NE(driver().findOfType<ZRCommonGiftView>(), nullptr);
  ASSERT_EQ(events().size(), 1u);
  // The claim sends the bare menu id as a string, where a finished countdown sends a dictionary.
  EXPECT_EQ(events()[0], (std::pair<long, std::string>{1, "3"}));
}

TEST_F(LandscapePrivilegeTest, SnapshotsOfTheThreeMenus) {
  struct ShotRow {
    long index;
    long subIndex;
    const char* file;
  };
  const ShotRow rows[] = {{1, 1, "privilege-landscape-menu3.png"},
                          {2, 0, "privilege-landscape-menu4.png"},
                          {3, 1, "privilege-landscape-menu5.png"}};
  for (const ShotRow& row : rows) {
    SCOPED_TRACE(row.file);
    auto window = openWindow(row.index, row.subIndex);
    const auto cell = shownCell(*window);
    ASSERT_TRUE(cell);
    platform::testing::writeCheckedPicture(driver(), artifact(row.file), *cell,
                                           {"坐骑碎片", "集齐可兑换坐骑"});
    // Closing and settling here means that the next row opens its window on a screen without this
    // one.
    window->dissmiss();
    settleReplies();
  }
}

}  // namespace
}  // namespace gamesdk::privilege_testing
