// The sponsor VIP props (menu 14) and the resource cabinet (menu 11) of the
// mall window, bound directly on 896 x 414 and 414 x 896 screens, against
// the stand-in operations server (devserver/scenarios/sponsor40.json):
// the choice of the sponsor entries, the state buttons, countdowns on the
// manual clock, claims, orders, the daily gift and pictures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/activities/privilege/ZRResourceCabinetCell.h"
#include "gamesdk/activities/privilege/ZRSponsorVIPPropsCell.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "gamesdk/windows/content/ZRPropsMallRightBaseController.h"
#include "gamesdk/windows/mall/ZRJHPropsMallView.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/render/Renderer.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/gamesdk/activities/privilege/PrivilegeFixture.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::privilege_testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;

// A button may carry an attributed title, which is read first; without one the current plain title
// is used.
std::string offerTitle(const platform::Button& button) {
  const auto title = button.currentAttributedTitle();
  return title ? title->string() : button.currentTitle();
}

// Builds one entry whose texts follow from its id, so a check can tell which entry a view shows.
// is_open or is_buy at 1 makes it claimable, prop_get at 1 marks it claimed, and free_times is the
// number of seconds its countdown starts from. Money is text, so it can be empty. The rewards are
// fixed: A * 1 and B * 2 at once, D * 3 as the daily one.
RPList offerEntry(const std::string& id, std::int64_t isOpen, std::int64_t isBuy,
                  std::int64_t propGet, std::int64_t freeTimes = 0,
                  const std::string& money = "30") {
  RPList entry;
  entry.ID = id;
  entry.title = "礼包" + id;
  entry.money = money;
  entry.rule_content = "说明" + id;
  entry.is_open = isOpen;
  entry.is_buy = isBuy;
  entry.prop_get = propGet;
  entry.free_times = freeTimes;
  RPFree_Items a;
  a.name = "A";
  a.amount = 1;
  RPFree_Items b;
  b.name = "B";
  b.amount = 2;
  entry.free_items = {a, b};
  RPItems day;
  day.name = "D";
  day.amount = 3;
  entry.items = {day};
  return entry;
}

// Wraps the entries as the only record of a new menu map. The id is both the map key and part of
// the rule texts, so menu 11 reads 规则一11. dayGiftGet at 1 stands for a daily gift already taken,
// at 0 for one still to claim.
ZRMenuData offerMenu(const std::string& menuId, std::vector<RPList> entries,
                     std::int64_t dayGiftGet = 0) {
  ZRResourcesPropsModel record;
  record.menu_id = menuId;
  record.rule_1 = "规则一" + menuId;
  record.rule_2 = "规则二" + menuId;
  record.day_gift_get = dayGiftGet;
  record.menu_info = RPMenu_Info{};
  record.menu_info->list = std::move(entries);
  auto map = std::make_shared<ActivityMenuMap>();
  map->emplace(menuId, record);
  return map;
}

// Entries 1 to count, neither open nor bought nor timed, so each is in the pending state. A count
// of 0 gives an empty list, which the cabinet test uses for the ended label.
std::vector<RPList> numberedEntries(int count) {
  std::vector<RPList> list;
  for (int i = 1; i <= count; ++i) list.push_back(offerEntry(std::to_string(i), 0, 0, 0));
  return list;
}

// Base of both orientations. It owns the recorded events and the ways to steer the sponsor id
// list; the derived fixtures only fix the screen and the cell classes.
class MallOfferTest : public PrivilegeTest {
 protected:
  explicit MallOfferTest(const gifts_testing::GiftsScreen& screen) : PrivilegeTest(screen) {}

  void SetUp() override {
    PrivilegeTest::SetUp();
    auto loaded =
        scenario().loadFile(devserver::demoScenarioFile().parent_path() / "sponsor40.json");
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  }

  // The id list the server gives the sponsor cells from now on.
  void chooseIds(const Json& data) {
    scenario()
        .on("operations", "GET", "/api/v1/privileges/api/findPrivilege4/*")
        .replyJson(Json{{"code", "200"}, {"msg", "success"}, {"data", data}});
  }
  void chooseReply(devserver::Reply reply) {
    scenario().on("operations", "GET", "/api/v1/privileges/api/findPrivilege4/*").reply(reply);
  }

  // Builds a cell by class name from the registry of its orientation. The orientation is a
  // constant of the cell class, so registry and frame are chosen at compile time. The role and the
  // event block are in place before the cell is shown, and callers bind data only afterwards.
  template <class Cell>
  std::shared_ptr<Cell> makeOfferCell(const std::string& className, bool withEvents = true) {
    constexpr platform::DesignOrientation orientation = Cell::kDesignOrientation;
    auto& registry = ZRContentCellRegistry::shared();
    std::shared_ptr<Cell> cell;
    if constexpr (orientation == platform::DesignOrientation::Portrait)
      cell = std::dynamic_pointer_cast<Cell>(registry.mallPortrait().make(className));
    else
      cell = std::dynamic_pointer_cast<Cell>(registry.mallLandscape().make(className));
    // EXPECT is used since an ASSERT cannot leave a function that returns a value; a null pointer
    // goes back to the caller with the failure recorded.
    EXPECT_TRUE(cell);
    if (!cell) return cell;
    if constexpr (orientation == platform::DesignOrientation::Portrait)
      cell->setFrame(platform::designRect(orientation, {0, 0, 375, 445}));
    else
      cell->setFrame(platform::designRect(orientation, {0, 0, 545, 367}));
    cell->setUserInfo(std::make_shared<ZRJSuperRoleModel>(gifts_testing::giftsTestRole()));
    if (withEvents) cell->setEventHandlerBlock(offerBlock());
    show(cell);
    return cell;
  }

  // The block captures the shared list by value and not the fixture, so the list lives for as long
  // as a cell keeps the block. An entry is recorded by its id alone: an order for entry 2 reads
  // {7, "entry:2"}. Other payloads go through the shared text form, such as {1, "14"} for a
  // reload.
  SubviewEventBlock offerBlock() {
    auto events = offerEvents_;
    return [events](long type, const SubviewEventData& data) {
      if (const auto* entry = std::get_if<RPList>(&data))
        events->emplace_back(type, "entry:" + entry->ID);
      else
        events->emplace_back(type, privilegeEventText(type, data));
    };
  }
  std::vector<std::pair<long, std::string>>& offerEvents() { return *offerEvents_; }
  // Waits for at least count events, up to the settle limit. More may have arrived, so tests that
  // need an exact number check the size as well.
  bool waitForOfferEvents(size_t count) {
    return platform::mainQueue()->runUntil([&] { return offerEvents().size() >= count; },
                                           ::test_support::kSettleLimit);
  }

 private:
  std::shared_ptr<std::vector<std::pair<long, std::string>>> offerEvents_ =
      std::make_shared<std::vector<std::pair<long, std::string>>>();
};

class LandscapeMallOfferTest : public MallOfferTest {
 protected:
  LandscapeMallOfferTest() : MallOfferTest(gifts_testing::kGiftsWideLandscape) {}
  std::shared_ptr<ZRSponsorVIPPropsCell> sponsor(bool withEvents = true) {
    return makeOfferCell<ZRSponsorVIPPropsCell>("ZRSponsorVIPPropsCell", withEvents);
  }
  std::shared_ptr<ZRResourceCabinetCell> cabinet(bool withEvents = true) {
    return makeOfferCell<ZRResourceCabinetCell>("ZRResourceCabinetCell", withEvents);
  }
};

// The portrait classes lay the same menus out differently: the sponsor entries are table rows, the
// cabinet's buttons a scrolling column.
class PortraitMallOfferTest : public MallOfferTest {
 protected:
  PortraitMallOfferTest() : MallOfferTest(gifts_testing::kGiftsTallPortrait) {}
  std::shared_ptr<ZRPorSponsorVIPPropsCell> sponsor() {
    return makeOfferCell<ZRPorSponsorVIPPropsCell>("ZRPorSponsorVIPPropsCell");
  }
  std::shared_ptr<ZRPorResourceCabinetCell> cabinet() {
    return makeOfferCell<ZRPorResourceCabinetCell>("ZRPorResourceCabinetCell");
  }
};

// The ids of the shown columns, in order.
std::vector<std::string> shownColumns(const ZRSponsorVIPPropsCell& cell) {
  std::vector<std::string> ids;
  // Hidden views may still hold data from an earlier bind, so a hidden scroll view counts as
  // showing nothing, and hidden or unfilled columns are passed over below.
  if (cell.scrollView()->isHidden()) return ids;
  for (const auto& column : cell.welfarecellArray())
    if (!column->isHidden() && column->parts()->model())
      ids.push_back(column->parts()->model()->ID);
  return ids;
}

TEST_F(LandscapeMallOfferTest, SponsorEntriesFollowTheServersIdText) {
  struct ChoiceRow {
    const char* name;
    Json data;
    std::vector<std::string> shown;
  };
  // The text is split at commas and each part is matched to an entry id exactly, in the server's
  // order. In "1, 2" the second part is a blank plus 2, which no entry has, so only 1 shows. Six
  // ids stop at four columns, a number is read as its text, and a list or an object chooses
  // nothing.
  const ChoiceRow rows[] = {
      {"3 then 1", "3,1", {"3", "1"}},
      {"six ids keep four", "1,2,3,4,5,6", {"1", "2", "3", "4"}},
      {"a blank is part of the id", "1, 2", {"1"}},
      {"a repeat shows twice", "1,1", {"1", "1"}},
      {"a number", 3, {"3"}},
      {"empty text", "", {}},
      {"a list", Json::array({1}), {}},
      {"an object", Json::object({{"a", 1}}), {}},
      {"no match", "9", {}},
  };
  // One cell serves the whole table, so each row also checks that the columns of the row before
  // are gone.
  auto cell = sponsor();
  for (const ChoiceRow& row : rows) {
    SCOPED_TRACE(row.name);
    chooseIds(row.data);
    cell->binDataWithEvent("14", offerMenu("14", numberedEntries(6)));
    settleReplies();
    EXPECT_EQ(shownColumns(*cell), row.shown);
    EXPECT_EQ(cell->nosetLabel()->isHidden(), !row.shown.empty());
  }
}

TEST_F(LandscapeMallOfferTest, RefusedOrLostIdListKeepsThePreviousColumns) {
  auto cell = sponsor();
  // No id list is set here, so the loaded scenario answers, and it chooses 3 then 1.
  cell->binDataWithEvent("14", offerMenu("14", numberedEntries(3)));
  settleReplies();
  ASSERT_EQ(shownColumns(*cell), (std::vector<std::string>{"3", "1"}));
  // First a refusal with code 500, then a connection dropped without a reply. Neither may empty
  // the columns or show the entries in menu order.
  for (const auto& reply :
       {devserver::Reply::json(Json{{"code", "500"}, {"msg", "忙"}}), devserver::Reply::drop()}) {
    chooseReply(reply);
    cell->binDataWithEvent("14", offerMenu("14", numberedEntries(3)));
    settleReplies();
    EXPECT_EQ(shownColumns(*cell), (std::vector<std::string>{"3", "1"}));
  }
}

TEST_F(LandscapeMallOfferTest, OtherMenuIdsLeaveTheSponsorCellAlone) {
  auto cell = sponsor();
  // The data holds menu 14, but the bind names 11. The cell goes by the id it is given, so it
  // neither stores a model nor asks for the id list.
  cell->binDataWithEvent("11", offerMenu("14", numberedEntries(3)));
  settleReplies();
  EXPECT_FALSE(cell->model().has_value());
  EXPECT_TRUE(journal().withPath("operations", "/api/v1/privileges/api/findPrivilege4/*").empty());
}

// One row of the state table shared by the sponsor and cabinet tests. A title is compared only if
// its button is expected to show, so the empty titles of hidden buttons claim nothing.
struct OfferStateRow {
  const char* name;
  RPList entry;
  bool stateShown;
  const char* stateTitle;
  bool disableShown;
  const char* disableTitle;
  bool countShown;
};

// Open and bought entries behave alike: prop_get at 1 leaves only the claimed button, while the
// rows with 0 or 2 leave only the claim button. An entry that is neither shows both buttons, the
// price on one and the free activation on the other. The countdown shows for a free time of 600
// and not for 0. An empty price is not replaced, so the title is just 元激活.
std::vector<OfferStateRow> offerStateRows() {
  return {
      {"open, claimed", offerEntry("1", 1, 0, 1), false, "", true, "已领取", false},
      {"open, not claimed", offerEntry("1", 1, 0, 2), true, "一键领取", false, "", false},
      {"bought, claimed", offerEntry("1", 0, 1, 1), false, "", true, "已领取", false},
      {"bought, not claimed", offerEntry("1", 0, 1, 0), true, "一键领取", false, "", false},
      {"pending without time", offerEntry("1", 0, 0, 0, 0, "30"), true, "30元激活", true,
       "免费激活", false},
      {"pending with time", offerEntry("1", 0, 0, 0, 600, "30"), true, "30元激活", true, "免费激活",
       true},
      {"absent price", offerEntry("1", 0, 0, 0, 0, ""), true, "元激活", true, "免费激活", false},
  };
}

void expectOfferState(const OfferStateRow& row, const platform::Button& state,
                      const platform::Button& disable, const platform::Label& count) {
  EXPECT_EQ(!state.isHidden(), row.stateShown);
  if (row.stateShown) {
    EXPECT_EQ(offerTitle(state), row.stateTitle);
  }
  EXPECT_EQ(!disable.isHidden(), row.disableShown);
  if (row.disableShown) {
    EXPECT_EQ(offerTitle(disable), row.disableTitle);
  }
  EXPECT_EQ(!count.isHidden(), row.countShown);
}

TEST_F(LandscapeMallOfferTest, SponsorStateTable) {
  chooseIds("1");
  auto cell = sponsor();
  for (const OfferStateRow& row : offerStateRows()) {
    SCOPED_TRACE(row.name);
    cell->binDataWithEvent("14", offerMenu("14", {row.entry}));
    settleReplies();
    const auto& parts = *cell->welfarecellArray()[0]->parts();
    expectOfferState(row, *parts.stateBtn, *parts.disableBtn, *parts.countLabel);
  }
}

TEST_F(PortraitMallOfferTest, SponsorStateTableAndSixRows) {
  chooseIds("1");
  auto cell = sponsor();
  for (const OfferStateRow& row : offerStateRows()) {
    SCOPED_TRACE(row.name);
    cell->binDataWithEvent("14", offerMenu("14", {row.entry}));
    settleReplies();
    auto shown = std::dynamic_pointer_cast<ZRPorSponsorItemsCell>(
        cell->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(shown);
    const auto& parts = *shown->parts();
    expectOfferState(row, *parts.stateBtn, *parts.disableBtn, *parts.countLabel);
  }
  chooseIds("1,2,3,4,5,6");
  cell->binDataWithEvent("14", offerMenu("14", numberedEntries(6)));
  settleReplies();
  // Portrait has no limit of four: the same six ids that landscape cuts short all become rows.
  EXPECT_EQ(cell->tableView()->numberOfRowsInSection(0), 6);
  EXPECT_EQ(cell->welfarecellArray().size(), 6u);
  EXPECT_EQ(cell->bottomTips()->text(), "规则二14");
  chooseIds("");
  cell->binDataWithEvent("14", offerMenu("14", numberedEntries(6)));
  settleReplies();
  EXPECT_TRUE(cell->tableView()->isHidden());
  EXPECT_FALSE(cell->nosetLabel()->isHidden());
}

TEST_F(LandscapeMallOfferTest, SponsorCountdownTextsAndTheFinishReloadsTheMenu) {
  // Whole days, hours and minutes are shown, zeros included, and seconds are dropped: 90061 =
  // 86400 + 3600 + 60 + 1 gives 1天1时1分, and 59 gives all zeros.
  const std::pair<std::int64_t, const char*> ticks[] = {
      {90061, "1天1时1分"}, {3600, "0天1时0分"}, {59, "0天0时0分"}};
  chooseIds("1");
  auto cell = sponsor();
  for (const auto& tick : ticks) {
    SCOPED_TRACE(tick.second);
    cell->binDataWithEvent("14", offerMenu("14", {offerEntry("1", 0, 0, 0, tick.first)}));
    settleReplies();
    EXPECT_TRUE(waitForText(*cell->welfarecellArray()[0]->parts()->countLabel, tick.second));
  }
  EXPECT_TRUE(offerEvents().empty());
  // The last bind left 59 seconds, so 60 take the countdown past its end. The event carries menu
  // id 14 and not entry id 1.
  advance(60s);
  ASSERT_TRUE(waitForOfferEvents(1));
  EXPECT_EQ(offerEvents()[0], (std::pair<long, std::string>{1, "14"}));
}

TEST_F(LandscapeMallOfferTest, SponsorClaimBuyAndRefusal) {
  chooseIds("1,400,2");
  auto cell = sponsor();
  cell->binDataWithEvent("14",
                         offerMenu("14", {offerEntry("1", 1, 0, 0), offerEntry("400", 0, 1, 0),
                                          offerEntry("2", 0, 0, 0, 0, "68")}));
  settleReplies();
  // Touch-up outside claims as well.
  ASSERT_TRUE(driver().tapOutside(*cell->welfarecellArray()[0]->parts()->stateBtn).has_value());
  settleReplies();
  ASSERT_TRUE(waitForOfferEvents(1));
  auto sent = journal().withPath("operations", "/getprop/supportpower");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].sign, devserver::SignCheck::Valid) << sent[0].signNote;
  EXPECT_EQ(sent[0].formField("menu_id"), "14");
  EXPECT_EQ(sent[0].formField("good_id"), "1");
  EXPECT_EQ(sent[0].formField("remarks"), "1");
  EXPECT_EQ(hud().errorTexts().back(), "领取成功");
  // A successful claim ends in the reload event; the refusal below shows its message and adds no
  // event.
  EXPECT_EQ(offerEvents().back(), (std::pair<long, std::string>{1, "14"}));

  ASSERT_TRUE(driver().tap(*cell->welfarecellArray()[1]->parts()->stateBtn).has_value());
  settleReplies();
  EXPECT_EQ(hud().errorTexts().back(), "今日已领取");
  EXPECT_EQ(offerEvents().size(), 1u);

  ASSERT_TRUE(driver().tap(*cell->welfarecellArray()[2]->parts()->stateBtn).has_value());
  settleReplies();
  ASSERT_EQ(offerEvents().size(), 2u);
  // The cell does not claim a pending entry. It hands the whole entry to the event block as type 7
  // and leaves the order to the host.
  EXPECT_EQ(offerEvents().back(), (std::pair<long, std::string>{7, "entry:2"}));
  // The free button never acts.
  ASSERT_TRUE(driver().tap(*cell->welfarecellArray()[2]->parts()->disableBtn).has_value());
  settleReplies();
  EXPECT_EQ(offerEvents().size(), 2u);
}

TEST_F(LandscapeMallOfferTest, SponsorRewardLinesAndHeights) {
  chooseIds("1,2");
  RPList dayOnly = offerEntry("2", 1, 0, 0);
  dayOnly.free_items.clear();
  auto cell = sponsor();
  cell->binDataWithEvent("14", offerMenu("14", {offerEntry("1", 1, 0, 0), dayOnly}));
  settleReplies();
  const auto& first = *cell->welfarecellArray()[0]->parts();
  EXPECT_EQ(first.getnowDesc->text(), "A * 1\nB * 2");
  EXPECT_EQ(first.getdayDesc->text(), "D * 3");
  EXPECT_DOUBLE_EQ(first.getdayTitle->frame().y(), first.getnowDesc->frame().maxY());
  const auto& second = *cell->welfarecellArray()[1]->parts();
  EXPECT_TRUE(second.getnowTitle->isHidden());
  EXPECT_TRUE(second.getnowDesc->isHidden());
  // The hidden upper text still has a frame, and its lower edge sets where the daily title starts,
  // just as a visible one does.
  EXPECT_DOUBLE_EQ(second.getdayTitle->frame().y(), second.getnowDesc->frame().maxY());
}

// ---- Resource cabinet ---------------------------------------------------------

std::vector<bool> shownButtons(const ResourceCabinetParts& cell) {
  std::vector<bool> shown;
  for (const auto& button : cell.welfarecellArray) shown.push_back(!button->isHidden());
  return shown;
}

TEST_F(LandscapeMallOfferTest, CabinetGridCountsAndTheEndedLabel) {
  auto cell = cabinet();
  cell->binDataWithEvent("11", offerMenu("11", numberedEntries(4)));
  driver().settle();
  // Two by two in design units: columns 126 - 18 = 108 apart for buttons 98 wide, rows 117 - 7 =
  // 110 apart for buttons 105 tall.
  const std::pair<double, double> at[] = {{18, 7}, {126, 7}, {18, 117}, {126, 117}};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(gifts_testing::giftsRectNear(cell->welfarecellArray[i]->frame(),
                                             design(at[i].first, at[i].second, 98, 105)));
  EXPECT_EQ(shownButtons(*cell), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(cell->topTipLabel()->text(), "规则一11");

  cell->binDataWithEvent("11", offerMenu("11", numberedEntries(2)));
  EXPECT_EQ(shownButtons(*cell), (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(cell->nosetLabel()->isHidden());

  // Five entries are handled like none. The grid has four buttons, and a longer list is not cut to
  // fit but shows the ended label and hides the detail panel.
  for (int count : {5, 0}) {
    SCOPED_TRACE(count);
    cell->binDataWithEvent("11", offerMenu("11", numberedEntries(count)));
    EXPECT_EQ(shownButtons(*cell), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(cell->nosetLabel()->isHidden());
    EXPECT_TRUE(cell->descBg->isHidden());
    EXPECT_TRUE(cell->stateBtn->isHidden());
  }
}

TEST_F(LandscapeMallOfferTest, CabinetStateTableMarkersAndRewardLines) {
  auto cell = cabinet();
  for (const OfferStateRow& row : offerStateRows()) {
    SCOPED_TRACE(row.name);
    cell->binDataWithEvent("11", offerMenu("11", {row.entry}));
    expectOfferState(row, *cell->stateBtn, *cell->disableBtn, *cell->countLabel);
  }
  // Both entries are open and not marked claimed by a 1, yet the marker picture shows only for
  // prop_get 0 and not for 2.
  cell->binDataWithEvent("11",
                         offerMenu("11", {offerEntry("1", 1, 0, 0), offerEntry("2", 1, 0, 2)}));
  EXPECT_FALSE(cell->welfarecellArray[0]->prop_getImg->isHidden());
  EXPECT_TRUE(cell->welfarecellArray[1]->prop_getImg->isHidden());
  EXPECT_EQ(cell->welfarecellArray[0]->money->text(), "30元");
  EXPECT_EQ(cell->getnowDesc->text(), "A * 1\nB * 2");
  EXPECT_EQ(cell->getdayDesc->text(), "D * 3");
  EXPECT_EQ(cell->ruleContent->text(), "说明1");
}

TEST_F(LandscapeMallOfferTest, CabinetSelectionFollowsThePositionAndFallsBackToTheFirst) {
  auto cell = cabinet();
  cell->binDataWithEvent("11", offerMenu("11", numberedEntries(4)));
  ASSERT_TRUE(driver().tap(*cell->welfarecellArray[3]).has_value());
  EXPECT_EQ(cell->selectmodel->ID, "4");
  EXPECT_EQ(cell->propsName->text(), "礼包4");
  // A reload keeps the position with the fresh entry there.
  auto fresh = numberedEntries(4);
  fresh[3].title = "新标题";
  cell->binDataWithEvent("11", offerMenu("11", fresh));
  EXPECT_TRUE(cell->welfarecellArray[3]->isSelected());
  EXPECT_EQ(cell->propsName->text(), "新标题");
  // Two entries: the fourth position is gone, the first is selected and shown.
  cell->binDataWithEvent("11", offerMenu("11", numberedEntries(2)));
  EXPECT_TRUE(cell->welfarecellArray[0]->isSelected());
  EXPECT_FALSE(cell->welfarecellArray[3]->isSelected());
  EXPECT_EQ(cell->selectmodel->ID, "1");
  EXPECT_EQ(cell->propsName->text(), "礼包1");
}

TEST_F(LandscapeMallOfferTest, CabinetCountdownWritesOnlyForTheSelectedEntry) {
  auto cell = cabinet();
  // Each entry has its own countdown, but the panel has one label, so only the selected entry's
  // ticks may write to it.
  cell->binDataWithEvent(
      "11", offerMenu("11", {offerEntry("1", 0, 0, 0, 90061), offerEntry("2", 0, 0, 0, 3600),
                             offerEntry("3", 0, 0, 0, 59)}));
  EXPECT_TRUE(waitForText(*cell->countLabel, "1天1时1分"));
  settleReplies();
  ASSERT_TRUE(driver().tap(*cell->welfarecellArray[1]).has_value());
  // Until its next tick the label keeps the last text.
  EXPECT_EQ(cell->countLabel->text(), "1天1时1分");
  advance(1s);
  // After one second entry 2 stands at 3599 seconds, which is 59 minutes and 59 seconds, shown as
  // 59分.
  EXPECT_TRUE(waitForText(*cell->countLabel, "0天0时59分"));
  ASSERT_TRUE(driver().tap(*cell->welfarecellArray[2]).has_value());
  advance(1s);
  // Entry 3 has been running since the bind, selected or not: after two seconds it stands at 57,
  // below one minute.
  EXPECT_TRUE(waitForText(*cell->countLabel, "0天0时0分"));
  EXPECT_TRUE(offerEvents().empty());
  advance(60s);
  ASSERT_TRUE(waitForOfferEvents(1));
  // Here the finish event carries the entry id 3, where the sponsor cell sends its menu id.
  EXPECT_EQ(offerEvents()[0], (std::pair<long, std::string>{1, "3"}));
}

TEST_F(LandscapeMallOfferTest, CabinetClaimRefusalAndOrder) {
  auto cell = cabinet();
  cell->binDataWithEvent("11",
                         offerMenu("11", {offerEntry("1", 1, 0, 0), offerEntry("400", 0, 1, 0),
                                          offerEntry("3", 0, 0, 0, 0, "68")}));
  ASSERT_TRUE(driver().tapOutside(*cell->stateBtn).has_value());
  settleReplies();
  ASSERT_TRUE(waitForOfferEvents(1));
  auto sent = journal().withPath("operations", "/getprop/infinite");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].sign, devserver::SignCheck::Valid) << sent[0].signNote;
  EXPECT_EQ(sent[0].formField("menu_id"), "11");
  EXPECT_EQ(sent[0].formField("good_id"), "1");
  EXPECT_EQ(sent[0].formField("remarks"), "1");
  EXPECT_EQ(hud().errorTexts().back(), "领取成功");
  EXPECT_EQ(offerEvents()[0], (std::pair<long, std::string>{1, "11"}));

  ASSERT_TRUE(driver().tap(*cell->welfarecellArray[1]).has_value());
  // The one state button acts on the selected entry, so the entry must be tapped first. The
  // refusal adds no event.
  ASSERT_TRUE(driver().tap(*cell->stateBtn).has_value());
  settleReplies();
  EXPECT_EQ(hud().errorTexts().back(), "今日已领取");
  EXPECT_EQ(offerEvents().size(), 1u);

  ASSERT_TRUE(driver().tap(*cell->welfarecellArray[2]).has_value());
  EXPECT_EQ(offerTitle(*cell->stateBtn), "68元激活");
  ASSERT_TRUE(driver().tap(*cell->stateBtn).has_value());
  ASSERT_EQ(offerEvents().size(), 2u);
  EXPECT_EQ(offerEvents()[1], (std::pair<long, std::string>{7, "entry:3"}));
}

TEST_F(LandscapeMallOfferTest, OrderNeedsAnEventBlock) {
  // The cell does not place orders on its own. With no block to hand the entry to, the tap sends
  // no order request.
  auto cell = cabinet(false);
  cell->binDataWithEvent("11", offerMenu("11", {offerEntry("3", 0, 0, 0)}));
  ASSERT_TRUE(driver().tap(*cell->stateBtn).has_value());
  settleReplies();
  EXPECT_TRUE(journal().withPath("operations", "/neworder/index").empty());
}

TEST_F(PortraitMallOfferTest, CabinetTilesColumnScrollAndPair) {
  auto cell = cabinet();
  RPList four = offerEntry("1", 0, 0, 0, 0, "30");
  // resize pads the lists with blank items, as only the number of tiles matters: four at once,
  // three a day.
  four.free_items.resize(4);
  four.items.resize(3);
  RPList noDaily = offerEntry("2", 0, 0, 0);
  noDaily.items.clear();
  cell->binDataWithEvent(
      "11", offerMenu("11", {four, noDaily, offerEntry("3", 0, 0, 0), offerEntry("4", 0, 0, 0)}));
  driver().settle();
  std::vector<platform::Rect> tiles;
  for (const auto& sub : cell->getnowScrollView->subviews())
    if (std::dynamic_pointer_cast<ZRPorPropsBtn>(sub)) tiles.push_back(sub->frame());
  ASSERT_EQ(tiles.size(), 4u);
  // Three tiles of 52 go to a row, and the fourth wraps to the next at y 65. Two rows make 2 * 65
  // = 130 of content.
  const std::pair<double, double> at[] = {{0, 0}, {52, 0}, {104, 0}, {0, 65}};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(gifts_testing::giftsRectNear(tiles[i], design(at[i].first, at[i].second, 52, 65)));
  EXPECT_NEAR(cell->getnowScrollView->contentSize().height, design(0, 0, 0, 130).height(), 0.01);
  // The daily strip has three tiles, a single row of 65, yet its content is 130 tall as well.
  EXPECT_NEAR(cell->getdayScrollView->contentSize().height, design(0, 0, 0, 130).height(), 0.01);
  // The free button ends at 135 + 88 = 223 and the price button starts at 238, so they stand side
  // by side, 15 apart.
  EXPECT_TRUE(gifts_testing::giftsRectNear(cell->disableBtn->frame(), design(135, 325, 88, 34)));
  EXPECT_TRUE(gifts_testing::giftsRectNear(cell->stateBtn->frame(), design(238, 325, 88, 34)));

  // Entry 2 has no daily rewards. Its selection must clear the three tiles that entry 1 left in
  // the strip.
  ASSERT_TRUE(driver().tap(*cell->welfarecellArray[1]).has_value());
  size_t dayTiles = 0;
  for (const auto& sub : cell->getdayScrollView->subviews())
    if (std::dynamic_pointer_cast<ZRPorPropsBtn>(sub)) ++dayTiles;
  EXPECT_EQ(dayTiles, 0u);

  cell->leftScrollView->setContentOffset({0, 0});
  const auto fourth = cell->welfarecellArray[3];
  // The fourth button sits below the column's visible height; select it as
  // the column's scrolling would.
  cell->tapResourcePropsView(*fourth);
  advance(1s);
  driver().settle();
  // Selecting the fourth entry scrolls the column down by 58 design units; selecting the first
  // brings it back to 0.
  EXPECT_NEAR(cell->leftScrollView->contentOffset().y, design(0, 58, 0, 0).y(), 0.01);
  cell->tapResourcePropsView(*cell->welfarecellArray[0]);
  advance(1s);
  driver().settle();
  EXPECT_NEAR(cell->leftScrollView->contentOffset().y, 0, 0.01);
  EXPECT_EQ(cell->bottomTips()->text(), "说明1");
}

// The white, shadowed names and prices of the entry column read on their
// buttons, selected or not.
TEST_F(PortraitMallOfferTest, CabinetEntryNamesAndPricesStandOutFromTheirButtons) {
  auto cell = cabinet();
  cell->binDataWithEvent("11", offerMenu("11", numberedEntries(3)));
  driver().settle();
  EXPECT_TRUE(platform::testing::isLaidOutSoundly(
      platform::renderScreen({.scale = 2}), {platform::testing::LayoutFinding::Kind::LowContrast}));
}

// The package picture of the detail panel stands clear of every reward tile
// and of the package name's text, whatever the number of rewards given at
// once and the name's length.
TEST_F(PortraitMallOfferTest, CabinetPackagePictureStandsClearOfTheTilesAndTheName) {
  struct Row {
    const char* title;
    size_t freeItems;
  };
  // Names of different lengths meet one, three and six rewards. offerEntry starts with two, so the
  // resize below cuts the list for 1 and adds copies of A for 3 and 6.
  const Row rows[] = {{"初级资源包", 1}, {"礼包", 3}, {"至尊豪华超级资源大礼包", 6}};
  auto cell = cabinet();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title);
    RPList entry = offerEntry("1", 0, 0, 0);
    entry.title = row.title;
    entry.free_items.resize(row.freeItems, entry.free_items.front());
    cell->binDataWithEvent("11", offerMenu("11", {entry}));
    driver().settle();
    const platform::Rect picture = cell->propsImg->frame();
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_TRUE(platform::Rect({}, cell->descBg->frame().size).contains(picture));
    size_t tiles = 0;
    for (const auto& strip : {cell->getnowScrollView, cell->getdayScrollView}) {
      for (const auto& sub : strip->subviews()) {
        if (!std::dynamic_pointer_cast<ZRPorPropsBtn>(sub)) continue;
        ++tiles;
        // Tile frames are relative to their strip; the shift brings them into the panel's
        // coordinates, where the picture's frame lies.
        const platform::Rect tile = sub->frame().offsetBy(strip->frame().x(), strip->frame().y());
        EXPECT_FALSE(tile.intersects(picture)) << "tile at " << tile.x() << ", " << tile.y();
      }
    }
    // Guards the loop against passing with no tiles: for the last row 6 + 1 = 7 must have been
    // compared.
    EXPECT_EQ(tiles, row.freeItems + entry.items.size());
    const platform::Rect name = cell->propsName->frame();
    // The label can be wider than its centred text, so the text's left edge has to be worked out:
    // with the centre at 200 and a text 80 wide it is 200 - 40 = 160. The picture must end at or
    // before that point.
    const double textWidth = platform::TextMeasurer::boundingRect(
                                 row.title, cell->propsName->font(), {name.width(), 1e6})
                                 .width();
    EXPECT_LE(picture.maxX(), name.midX() - textWidth / 2 + 0.01);
  }
}

TEST_F(LandscapeMallOfferTest, DailyGiftLooksAndClaimOfBothMenus) {
  auto sponsorCell = sponsor();
  // The last argument is 1, a gift already taken: the picture takes no input and is 68 wide.
  sponsorCell->binDataWithEvent("14", offerMenu("14", numberedEntries(1), 1));
  settleReplies();
  EXPECT_FALSE(sponsorCell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_TRUE(
      gifts_testing::giftsRectNear(sponsorCell->dayGiftImage()->frame(), design(440, 305, 68, 55)));
  // The id list's loading overlay is gone once its reply ran.
  sponsorCell->binDataWithEvent("14", offerMenu("14", numberedEntries(1), 0));
  settleReplies();
  EXPECT_TRUE(sponsorCell->dayGiftImage()->isUserInteractionEnabled());
  // The claimable picture is narrower but keeps the right edge: 440 + 68 = 456 + 52 = 508.
  EXPECT_TRUE(
      gifts_testing::giftsRectNear(sponsorCell->dayGiftImage()->frame(), design(456, 305, 52, 55)));
  const auto sponsorTap = driver().tap(*sponsorCell->dayGiftImage());
  ASSERT_TRUE(sponsorTap.has_value() && sponsorTap->reachedTarget);
  settleReplies();
  ASSERT_TRUE(waitForOfferEvents(1));
  EXPECT_FALSE(sponsorCell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_NE(driver().findOfType<ZRCommonGiftView>(), nullptr);
  EXPECT_EQ(offerEvents().back(), (std::pair<long, std::string>{1, "14"}));

  // Menu 11's stand-in gives an empty list: nothing changes.
  auto popup = driver().findOfType<ZRCommonGiftView>();
  ASSERT_TRUE(popup);
  // The popup and the sponsor cell are cleared away first, so that neither lies over the cabinet's
  // gift when it is tapped.
  ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
  driver().settle();
  sponsorCell->removeFromSuperview();
  auto cabinetCell = cabinet();
  cabinetCell->binDataWithEvent("11", offerMenu("11", numberedEntries(1), 0));
  driver().settle();
  const auto tapped = driver().tap(*cabinetCell->dayGiftImage());
  ASSERT_TRUE(tapped.has_value() && tapped->reachedTarget);
  settleReplies();
  const auto sent = journal().withPath("operations", "/getprop/daymenu");
  // The journal still holds the sponsor claim, so the cabinet's is the second one.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].formField("menu_id"), "11");
  EXPECT_TRUE(cabinetCell->dayGiftImage()->isUserInteractionEnabled());
}

TEST_F(LandscapeMallOfferTest, ReleasedCellsCountdownSendsNothing) {
  auto cell = cabinet();
  cell->binDataWithEvent("11", offerMenu("11", {offerEntry("1", 0, 0, 0, 2)}));
  driver().settle();
  std::weak_ptr<ZRResourceCabinetCell> weak = cell;
  cell->removeFromSuperview();
  cell.reset();
  // Expiry shows that the running countdown holds no strong reference to the cell. The fixture
  // still owns the event list, so a late event from the two-second countdown would be seen.
  EXPECT_TRUE(weak.expired());
  advance(3s);
  settleReplies();
  EXPECT_TRUE(offerEvents().empty());
}

TEST_F(LandscapeMallOfferTest, Snapshots) {
  chooseIds("1,2,3,4");
  auto cell = sponsor();
  cell->binDataWithEvent("14",
                         offerMenu("14", {offerEntry("1", 1, 0, 0), offerEntry("2", 0, 0, 0, 90061),
                                          offerEntry("3", 0, 1, 1), offerEntry("4", 0, 0, 0)}));
  settleReplies();
  waitForText(*cell->welfarecellArray()[1]->parts()->countLabel, "1天1时1分");
  platform::testing::writeCheckedPicture(driver(), artifact("sponsor-landscape.png"), *cell,
                                         {"1天1时1分", "规则一14", "礼包1"});
  cell->removeFromSuperview();
  auto box = cabinet();
  box->binDataWithEvent("11",
                        offerMenu("11", {offerEntry("1", 0, 0, 0, 90061), offerEntry("2", 1, 0, 0),
                                         offerEntry("3", 0, 1, 1), offerEntry("4", 0, 0, 0)}));
  waitForText(*box->countLabel, "1天1时1分");
  platform::testing::writeCheckedPicture(driver(), artifact("cabinet-landscape.png"), *box,
                                         {"1天1时1分", "规则一11"});
}

TEST_F(PortraitMallOfferTest, Snapshots) {
  chooseIds("1,2,3");
  auto cell = sponsor();
  cell->binDataWithEvent("14",
                         offerMenu("14", {offerEntry("1", 0, 0, 0, 90061), offerEntry("2", 1, 0, 0),
                                          offerEntry("3", 0, 1, 1)}));
  settleReplies();
  // There is no wait for the countdown here, as its text is not among those the picture is checked
  // for.
  platform::testing::writeCheckedPicture(driver(), artifact("sponsor-portrait.png"), *cell,
                                         {"规则二14", "礼包3", "免费激活"});
  cell->removeFromSuperview();
  auto box = cabinet();
  box->binDataWithEvent("11",
                        offerMenu("11", {offerEntry("1", 0, 0, 0, 90061), offerEntry("2", 1, 0, 0),
                                         offerEntry("3", 0, 1, 1), offerEntry("4", 0, 0, 0)}));
  waitForText(*box->countLabel, "1天1时1分");
  platform::testing::writeCheckedPicture(driver(), artifact("cabinet-portrait.png"), *box,
                                         {"1天1时1分", "30元激活"});
}

TEST_F(LandscapeMallOfferTest, CabinetInTheMallWindowClaimsAndOrdersThroughTheHost) {
  auto window = ZRJHPropsMallView::make();
  window->setUserInfo(std::make_shared<const ZRJSuperRoleModel>(gifts_testing::giftsTestRole()));
  window->setMenuHallInfo(giftsMenus({"11", "14"}));
  window->showWithIndex(0);
  settleReplies();
  auto cell = std::dynamic_pointer_cast<ZRResourceCabinetCell>(
      window->rightDataVC()->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->selectmodel->ID, "601");
  ASSERT_TRUE(driver().tap(*cell->stateBtn).has_value());
  settleReplies();
  const auto sent = journal().withPath("operations", "/neworder/index");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formField("good_id"), "601");
  EXPECT_EQ(sent[0].formField("remarks"), "601");
  const auto orders = delegate()->orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(orders[0]).value("money", "?"), "68");

  ASSERT_TRUE(driver().tap(*cell->welfarecellArray[1]).has_value());
  // Counted before the claim, so the check is for exactly one more load, whatever the window asked
  // for at opening.
  const size_t loads = menuRequests().size();
  ASSERT_TRUE(driver().tap(*cell->stateBtn).has_value());
  settleReplies();
  EXPECT_EQ(journal().withPath("operations", "/getprop/infinite").size(), 1u);
  EXPECT_EQ(hud().errorTexts().back(), "领取成功");
  EXPECT_EQ(menuRequests().size(), loads + 1);
  // The reload keeps the second position selected.
  EXPECT_TRUE(cell->welfarecellArray[1]->isSelected());
  EXPECT_EQ(cell->selectmodel->ID, "602");
  window->dissmiss();
  settleReplies();
}

}  // namespace
}  // namespace gamesdk::privilege_testing
