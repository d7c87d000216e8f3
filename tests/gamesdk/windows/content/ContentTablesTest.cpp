// The content tables with test cells installed in the registry: one build
// per cell object, the order of a row build, reuse by class name, events
// forwarded unchanged and dropped once the table is gone.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "gamesdk/windows/content/ZRPorMallContentController.h"
#include "gamesdk/windows/content/ZRPropsMallRightBaseController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/values/Json.h"
#include "tests/gamesdk/windows/content/ContentTestCells.h"

namespace gamesdk {
namespace {

using content_test::CountingGiftsCell;
using content_test::CountingMallCell;
using platform::IndexPath;

using LandscapeGiftsCell = CountingGiftsCell<ZRRightViewCell>;
using PortraitGiftsCell = CountingGiftsCell<ZRPorContentGiftCell>;
using LandscapeMallCell = CountingMallCell<ZRPropsRightBaseCell>;
using PortraitMallCell = CountingMallCell<ZRPorContentMallCell>;

// Counts the day-gift taps.
template <class Base>
class DayGiftTapCell : public Base {
 public:
  using Base::Base;
  // Filled by dayGiftImageClick() alone, so it counts button taps that reached the cell's override
  // and nothing else.
  int taps = 0;
  void dayGiftImageClick() override { ++taps; }
};

// One event as the table's handler received it. The payload is stored by value because the handler
// gets it by reference, and the tests look at it after the call has returned.
struct EventSeen {
  long type;
  SubviewEventData data;
};

class ContentTablesTest : public platform::testing::UITest {
 protected:
  // Shows a controller's table in the window and returns its row's cell.
  template <class Controller>
  void place(const std::shared_ptr<Controller>& controller) {
    // Shows the table without running a layout and returns nothing. rowCell() does the layout, so
    // a test can bind between the two calls and have its first row lookup see that bind.
    auto table = controller->tableView();
    table->setFrame(window()->bounds());
    show(table);
  }
  // Runs a layout first so that a bind made just before has reached the row, then reads row 0 of
  // section 0. The cast gives null when the row shows another class, for instance the base cell of
  // a name that was not installed, so callers check for null before using the result.
  template <class Cell, class Controller>
  std::shared_ptr<Cell> rowCell(const std::shared_ptr<Controller>& controller) {
    driver().layout();
    return std::dynamic_pointer_cast<Cell>(controller->tableView()->cellForRowAtIndexPath({0, 0}));
  }
  // Builds a new map with one record under the menu's own key: someData("6") holds "6" with the
  // title "menu 6". Two calls give two maps, so a test that compares the data handed to the cell
  // keeps one result and passes it to each bind.
  static ZRMenuData someData(const std::string& menu) {
    auto map = std::make_shared<ActivityMenuMap>();
    ZRJHPropsModel record;
    record.title = "menu " + menu;
    (*map)[menu] = record;
    return map;
  }

  // Handlers that capture the fixture append here, so the order is the order of arrival.
  // GoogleTest makes a new fixture object per test, so the list starts empty.
  std::vector<EventSeen> events_;
};

TEST_F(ContentTablesTest, GiftsCellIsBuiltOnceAndBoundAfterItsRoleRecord) {
  // The name must be the one the controller picks for menu "6". With any other name the row would
  // be the base cell and the cast in rowCell() would give null.
  ZRContentCellRegistry::shared().install<LandscapeGiftsCell>("ZRTotalChargeCell");
  auto controller = std::make_shared<ZRJHRightBaseController>();
  const auto role = content_test::testRole();
  // Set before the table is shown, because the first bind is already expected to find the role on
  // the cell.
  controller->setUserInfo(role);
  place(controller);
  const auto data = someData("6");
  std::shared_ptr<LandscapeGiftsCell> first;
  // The indexes are out of order on purpose: 0, 2, 1 must come back in the bind records as given,
  // which a cell counting its own binds from 0 would not reproduce.
  for (long index : {0L, 2L, 1L}) {
    controller->bindViewWithEvent("6", data, index);
    auto cell = rowCell<LandscapeGiftsCell>(controller);
    ASSERT_NE(cell, nullptr);
    if (!first) first = cell;
    EXPECT_EQ(cell, first);
    EXPECT_EQ(cell->reuseIdentifier(), "ZRTotalChargeCell");
    EXPECT_EQ(cell->userInfo(), role);
  }
  // Three binds with a layout after each give one build and three bind records. A second build
  // would mean the row was made anew, and a fourth record would mean a bind ran twice in one
  // round.
  EXPECT_EQ(first->draws, 1);
  ASSERT_EQ(first->binds.size(), 3u);
  for (const auto& bind : first->binds) {
    EXPECT_TRUE(bind.hadUserInfo);
    EXPECT_EQ(bind.menuId, "6");
    EXPECT_EQ(bind.data, data);
  }
  EXPECT_EQ(first->binds[1].index, 2);
  EXPECT_EQ(first->binds[2].index, 1);
  // A re-bind replaces the block: one event arrives once.
  controller->setEventHandlerBlock([this](long type, const SubviewEventData& d) {
    events_.push_back({type, d});
  });
  // The handler was set after the last bind, so this event can arrive only if the cell's block
  // looks up the table's handler at the moment it fires, not at bind time.
  first->sendEvent(SubviewEventReload, std::string("6"));
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].type, SubviewEventReload);
}

TEST_F(ContentTablesTest, SwitchingMenusAndBackReturnsTheFirstCellObject) {
  // Both names get the same C++ class, so the type cannot tell the two cells apart. That they are
  // different objects shows that reuse goes by the class name.
  ZRContentCellRegistry::shared().install<LandscapeGiftsCell>("ZRTotalChargeCell");
  ZRContentCellRegistry::shared().install<LandscapeGiftsCell>("ZRJHLimitBuyCell");
  auto controller = std::make_shared<ZRJHRightBaseController>();
  place(controller);
  controller->bindViewWithEvent("6", someData("6"), 0);
  auto six = rowCell<LandscapeGiftsCell>(controller);
  controller->bindViewWithEvent("7", someData("7"), 0);
  auto seven = rowCell<LandscapeGiftsCell>(controller);
  controller->bindViewWithEvent("6", someData("6"), 0);
  auto sixAgain = rowCell<LandscapeGiftsCell>(controller);
  ASSERT_NE(six, nullptr);
  ASSERT_NE(seven, nullptr);
  EXPECT_NE(six, seven);
  EXPECT_EQ(six, sixAgain);
  // Menu "6" was bound before and after the switch, giving two binds on one build. Menu "7" was
  // bound once, and coming back to "6" must not add to its count.
  EXPECT_EQ(six->draws, 1);
  EXPECT_EQ(six->binds.size(), 2u);
  EXPECT_EQ(seven->binds.size(), 1u);
}

TEST_F(ContentTablesTest, EventsReachTheTableBlockUnchanged) {
  ZRContentCellRegistry::shared().install<LandscapeGiftsCell>("ZRJHLimitBuyCell");
  ZRContentCellRegistry::shared().install<LandscapeMallCell>("ZRResourceCabinetCell");
  auto gifts = std::make_shared<ZRJHRightBaseController>();
  auto mall = std::make_shared<ZRPropsMallRightBaseController>();
  gifts->setEventHandlerBlock([this](long type, const SubviewEventData& d) {
    events_.push_back({type, d});
  });
  mall->setEventHandlerBlock([this](long type, const SubviewEventData& d) {
    events_.push_back({type, d});
  });
  place(gifts);
  gifts->bindViewWithEvent("7", someData("7"), 0);
  auto giftsCell = rowCell<LandscapeGiftsCell>(gifts);
  // Takes the first table out of the window before the second is placed. The test still holds the
  // gifts controller and its cell, so the event sent further down still has a table to go through.
  gifts->tableView()->removeFromSuperview();
  place(mall);
  mall->bindViewWithEvent("11", someData("11"));
  auto mallCell = rowCell<LandscapeMallCell>(mall);
  ASSERT_NE(giftsCell, nullptr);
  ASSERT_NE(mallCell, nullptr);

  const SubviewBuyOrder order{
      {"good_id", "g-9"}, {"remarks", "r"}, {"title", "礼包"}, {"money", "6"}};
  RPList entry;
  entry.ID = "rp-1";
  entry.title = "资源";
  entry.money = "30";
  giftsCell->sendEvent(SubviewEventBuy, order);
  mallCell->sendEvent(SubviewEventMallOrder, entry);
  ASSERT_EQ(events_.size(), 2u);
  // The literals 0 and 7 pin the numeric values of SubviewEventBuy and SubviewEventMallOrder, so
  // renumbering the constants fails here even though sender and receiver would still agree with
  // each other.
  EXPECT_EQ(events_[0].type, 0);
  // std::get throws when the variant holds another alternative, so this checks the payload's type
  // as well as its fields.
  EXPECT_EQ(std::get<SubviewBuyOrder>(events_[0].data), order);
  EXPECT_EQ(events_[1].type, 7);
  const auto& got = std::get<RPList>(events_[1].data);
  EXPECT_EQ(got.ID, "rp-1");
  EXPECT_EQ(got.title, "资源");
  EXPECT_EQ(got.money, "30");
}

TEST_F(ContentTablesTest, EventsAfterTheTableIsReleasedOrWithoutABlockAreDropped) {
  ZRContentCellRegistry::shared().install<LandscapeGiftsCell>("ZRJHLimitBuyCell");
  auto controller = std::make_shared<ZRJHRightBaseController>();
  place(controller);
  controller->bindViewWithEvent("7", someData("7"), 0);
  auto cell = rowCell<LandscapeGiftsCell>(controller);
  ASSERT_NE(cell, nullptr);
  // No block set on the table yet.
  cell->sendEvent(SubviewEventReload, std::string("7"));
  controller->setEventHandlerBlock([this](long type, const SubviewEventData& d) {
    events_.push_back({type, d});
  });
  // No bind happens between setting the handler and this event. The single entry is this event;
  // the one sent before the handler existed was dropped, not queued for later.
  cell->sendEvent(SubviewEventReload, std::string("7"));
  EXPECT_EQ(events_.size(), 1u);

  // Detached first so that the window holds nothing of the controller's. The reset below then
  // drops the test's own reference, and an expired weak pointer shows that the cell, which is
  // still held here, has no strong one.
  controller->tableView()->removeFromSuperview();
  std::weak_ptr<ZRJHRightBaseController> weak = controller;
  controller.reset();
  ASSERT_TRUE(weak.expired()) << "the cell must not keep its table alive";
  // The cell outlives its table at this point, so its block runs with no controller behind it and
  // has to return without forwarding or touching freed memory.
  cell->sendEvent(SubviewEventBuy, SubviewBuyOrder{});
  EXPECT_EQ(events_.size(), 1u);
}

TEST_F(ContentTablesTest, MallCellGetsItsBlockAfterTheBindSoAFirstBindEventIsLost) {
  ZRContentCellRegistry::shared().install<LandscapeMallCell>("ZRSuperTurnTableCell");
  auto controller = std::make_shared<ZRPropsMallRightBaseController>();
  controller->setUserInfo(content_test::testRole());
  controller->setEventHandlerBlock([this](long type, const SubviewEventData& d) {
    events_.push_back({type, d});
  });
  place(controller);
  // The fallback cell until the first bind.
  driver().layout();
  EXPECT_EQ(controller->tableView()->cellForRowAtIndexPath({0, 0})->reuseIdentifier(),
            "ZRPropsRightBaseCell");

  // Replaces the entry installed at the top, which has built no cell yet because the table still
  // shows its fallback. A factory is needed since eventInBind must be set before the table's first
  // bind, and the plain install gives no access to the new cell in between.
  ZRContentCellRegistry::shared().mallLandscape().install(
      "ZRSuperTurnTableCell", [](const std::string& id) {
        auto cell = std::make_shared<LandscapeMallCell>(platform::TableViewCellStyle::Default, id);
        cell->eventInBind = SubviewEventReload;
        return cell;
      });
  controller->bindViewWithEvent("13", someData("13"));
  auto cell = rowCell<LandscapeMallCell>(controller);
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->binds.size(), 1u);
  // The order of a first mall row build is role, bind, then event block. The record shows it: the
  // role was there at the bind and the block was not, so the event raised inside that bind went
  // nowhere.
  EXPECT_TRUE(cell->binds[0].hadUserInfo);
  EXPECT_FALSE(cell->binds[0].hadEventBlock);
  EXPECT_TRUE(events_.empty());
  // The next bind of the same object has the block of the first.
  controller->bindViewWithEvent("13", someData("13"));
  EXPECT_EQ(rowCell<LandscapeMallCell>(controller), cell);
  EXPECT_TRUE(cell->binds[1].hadEventBlock);
  // Two binds raised two events and one arrived, the one from the second bind. The reused cell
  // kept the block it was given after the first.
  EXPECT_EQ(events_.size(), 1u);
  EXPECT_EQ(cell->draws, 1);
}

TEST_F(ContentTablesTest, EveryCellOwnsItsOwnClients) {
  ZRContentCellRegistry::shared().install<LandscapeMallCell>("ZRBugTurnTableCell");
  auto first = std::make_shared<ZRPropsMallRightBaseController>();
  auto second = std::make_shared<ZRPropsMallRightBaseController>();
  place(first);
  first->bindViewWithEvent("15", someData("15"));
  auto a = rowCell<LandscapeMallCell>(first);
  first->tableView()->removeFromSuperview();
  place(second);
  second->bindViewWithEvent("15", someData("15"));
  auto b = rowCell<LandscapeMallCell>(second);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Both tables ask for the same class name, yet each builds its own cell: reuse works within a
  // table, not across tables. The view model and handle model must differ with the cell, so that
  // no state is shared between two tables.
  ASSERT_NE(a, b);
  EXPECT_NE(a->viewModel(), nullptr);
  EXPECT_NE(a->viewModel(), b->viewModel());
  EXPECT_NE(a->handleModel(), b->handleModel());
  // Kept for the cell's lifetime.
  const auto model = a->viewModel();
  EXPECT_EQ(a->viewModel(), model);
}

// Nothing is installed here, so the test relies on the registry being empty at its start. Menu "6"
// resolves to a name without a factory, while "21" and "abc" resolve to the base cell's own name.
TEST_F(ContentTablesTest, UninstalledNamesGiveTheBaseCellUnderThatName) {
  const struct {
    const char* menu;
    const char* identifier;
  } rows[] = {{"6", "ZRTotalChargeCell"}, {"21", "ZRRightViewCell"}, {"abc", "ZRRightViewCell"}};
  auto controller = std::make_shared<ZRJHRightBaseController>();
  place(controller);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.menu);
    controller->bindViewWithEvent(row.menu, someData(row.menu), 0);
    driver().layout();
    auto cell = controller->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), row.identifier);
    const auto& shown = *cell;
    // Applied to a reference to a polymorphic object, typeid gives the dynamic type, so this
    // demands exactly ZRRightViewCell. A dynamic cast would also accept a subclass.
    EXPECT_EQ(typeid(shown), typeid(ZRRightViewCell));
  }
}

TEST_F(ContentTablesTest, MenuNineBindsTheQuestionnaireClassByTheSwitch) {
  ZRContentCellRegistry::shared().install<LandscapeGiftsCell>("ZRDayWelfareCell");
  ZRContentCellRegistry::shared().install<LandscapeGiftsCell>("ZRQuestionnAireCell");
  // Stored before the controller exists, so the two entries are in place at the first bind. With
  // them, menu "9" gives the questionnaire cell at index 1 and the day welfare cell at 0 and 2.
  platform::UserDefaults::standardUserDefaults().setObject(
      platform::Json::array({{{"id", "211"}}, {{"id", "21"}}}), "kextraMenuArray");
  auto controller = std::make_shared<ZRJHRightBaseController>();
  place(controller);
  const struct {
    const char* menu;
    long index;
    const char* identifier;
  } rows[] = {{"9", 0, "ZRDayWelfareCell"},
              {"9", 1, "ZRQuestionnAireCell"},
              {"9", 2, "ZRDayWelfareCell"},
              {"21", 1, "ZRRightViewCell"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    controller->bindViewWithEvent(row.menu, someData(row.menu), row.index);
    driver().layout();
    EXPECT_EQ(controller->tableView()->cellForRowAtIndexPath({0, 0})->reuseIdentifier(),
              row.identifier);
  }
}

TEST_F(ContentTablesTest, PortraitCellsForwardTheirSubTabBlocksWeakly) {
  ZRContentCellRegistry::shared().install<PortraitGiftsCell>("ZRPorDayWelfareCell");
  auto controller = std::make_shared<ZRPorContentViewController>();
  std::vector<std::string> seen;
  controller->setSelectBlock([&seen](long i) { seen.push_back("select " + std::to_string(i)); });
  controller->setDay_selectBlock([&seen](long i) { seen.push_back("day " + std::to_string(i)); });
  place(controller);
  controller->bindViewWithEvent("9", someData("9"), 0);
  auto cell = rowCell<PortraitGiftsCell>(controller);
  ASSERT_NE(cell, nullptr);
  // Binds the reused cell a second time before any block fires. One entry per send further down
  // shows that binding again does not make a sub-tab tap arrive twice.
  controller->bindViewWithEvent("9", someData("9"), 0);
  ASSERT_EQ(rowCell<PortraitGiftsCell>(controller), cell);
  cell->sendSelect(2);
  cell->sendDaySelect(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"select 2", "day 1"}));

  // Clears the table's block without a new bind. The cell still has its own block, which must find
  // the table's one empty and drop the call.
  controller->setSelectBlock({});
  cell->sendSelect(3);
  controller->tableView()->removeFromSuperview();
  controller.reset();
  // The controller is gone while the test still holds the cell. The count stays at two, "select 2"
  // and "day 1", so neither the cleared block nor the released table let a call through.
  cell->sendDaySelect(0);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ContentTablesTest, PortraitMallTableBuildsTheSameWay) {
  ZRContentCellRegistry::shared().install<PortraitMallCell>("ZRPorSponsorVIPPropsCell");
  auto controller = std::make_shared<ZRPorMallContentController>();
  controller->setUserInfo(content_test::testRole());
  controller->setEventHandlerBlock([this](long type, const SubviewEventData& d) {
    events_.push_back({type, d});
  });
  place(controller);
  // A layout inside the loop makes each of the three binds reach the row separately; the counts
  // below, one build and three binds, depend on that.
  for (int i = 0; i < 3; ++i) {
    controller->bindViewWithEvent("14", someData("14"));
    driver().layout();
  }
  auto cell = rowCell<PortraitMallCell>(controller);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->draws, 1);
  EXPECT_EQ(cell->binds.size(), 3u);
  cell->sendEvent(SubviewEventMallOrder, RPList{});
  EXPECT_EQ(events_.size(), 1u);
}

TEST_F(ContentTablesTest, DayGiftButtonCallsTheCellsClickAction) {
  using GiftsTapCell = DayGiftTapCell<ZRRightViewCell>;
  using MallTapCell = DayGiftTapCell<ZRPropsRightBaseCell>;
  ZRContentCellRegistry::shared().install<GiftsTapCell>("ZRJHLargeBillCell");
  ZRContentCellRegistry::shared().install<MallTapCell>("ZRWelfareTurnTableCell");
  auto gifts = std::make_shared<ZRJHRightBaseController>();
  place(gifts);
  gifts->bindViewWithEvent("18", someData("18"), 0);
  auto giftsCell = rowCell<GiftsTapCell>(gifts);
  ASSERT_NE(giftsCell, nullptr);
  // The tap goes through the driver to the button itself, so it covers the wiring from the button
  // to dayGiftImageClick(), which calling the method directly would skip.
  ASSERT_TRUE(driver().tap(*giftsCell->dayGiftImage()).has_value());
  EXPECT_EQ(giftsCell->taps, 1);
  gifts->tableView()->removeFromSuperview();

  auto mall = std::make_shared<ZRPropsMallRightBaseController>();
  place(mall);
  mall->bindViewWithEvent("12", someData("12"));
  auto mallCell = rowCell<MallTapCell>(mall);
  ASSERT_NE(mallCell, nullptr);
  ASSERT_TRUE(driver().tap(*mallCell->dayGiftImage()).has_value());
  ASSERT_TRUE(driver().tap(*mallCell->dayGiftImage()).has_value());
  EXPECT_EQ(mallCell->taps, 2);
}

TEST_F(ContentTablesTest, FamilyFallsBackToItsBaseCellAndSaysSoOncePerName) {
  platform::log::CaptureForTesting capture;
  ContentCellFamily<ZRPorContentGiftCell> family("test portrait gifts");
  // Counts the captured log lines that name the given class. The semicolon after the name is part
  // of the search text, so a longer name that merely starts with this one does not count.
  const auto count = [&capture](const std::string& name) {
    int lines = 0;
    for (const auto& text : capture.texts())
      if (text.find("installed as " + name + ";") != std::string::npos) ++lines;
    return lines;
  };
  // Each call makes a cell under the requested name, already built when make() returns. The
  // fallback is logged for the first of the three and not repeated.
  for (int i = 0; i < 3; ++i) {
    auto cell = family.make("ZRPorKefuCenterCell");
    EXPECT_TRUE(cell->isBuilt());
    EXPECT_EQ(cell->reuseIdentifier(), "ZRPorKefuCenterCell");
  }
  EXPECT_EQ(count("ZRPorKefuCenterCell"), 1);

  // A factory that makes nothing also falls back.
  family.install("ZRPorQuestionnAireCell", [](const std::string&) { return nullptr; });
  const auto fallback = family.make("ZRPorQuestionnAireCell");
  const auto& fallbackCell = *fallback;
  EXPECT_EQ(typeid(fallbackCell), typeid(ZRPorContentGiftCell));
  EXPECT_EQ(count("ZRPorQuestionnAireCell"), 1);

  // A name that has already been reported as missing can still be installed, and the next make()
  // uses the new factory.
  family.install<PortraitGiftsCell>("ZRPorKefuCenterCell");
  EXPECT_TRUE(family.isInstalled("ZRPorKefuCenterCell"));
  auto installed = std::dynamic_pointer_cast<PortraitGiftsCell>(family.make("ZRPorKefuCenterCell"));
  ASSERT_NE(installed, nullptr);
  EXPECT_EQ(installed->draws, 1);
  // make() has already built the cell, so this second call must leave the draw count at 1.
  installed->buildOnce();
  EXPECT_EQ(installed->draws, 1);
  family.uninstall("ZRPorKefuCenterCell");
  EXPECT_FALSE(family.isInstalled("ZRPorKefuCenterCell"));
  EXPECT_EQ(count("ZRPorKefuCenterCell"), 1);
}

}  // namespace
}  // namespace gamesdk
