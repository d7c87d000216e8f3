// The portrait privilege tables: the left list highlights the handed-in row
// one main-queue turn later without reporting it, shows the lock on closed
// privilege entries only, reports taps (also on the highlighted row); the
// right table picks its cell by type and forwards its events; entry titles
// stay on one line in the narrow column.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamesdk/windows/content/ZRPorPrivilegeMenuCell.h"
#include "gamesdk/windows/content/ZRPorPrivilegeMenuController.h"
#include "gamesdk/windows/content/ZRPorPrivilegeRightVc.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/gamesdk/windows/content/ContentTestCells.h"

namespace gamesdk {
namespace {

using content_test::CountingRightCell;
using platform::IndexPath;

// Makes one entry per flag, numbered from 1: {1, 0, 1} gives VIP1, VIP2 and VIP3 with the second
// one closed. menu_info is filled in before the loop, so an empty list of flags gives a record
// with an empty entry list, not one without menu_info.
ZRJHPropsModel privilegeRecord(const std::vector<std::int64_t>& open) {
  ZRJHPropsModel record;
  record.title = "特权";
  record.menu_info.emplace();
  for (size_t i = 0; i < open.size(); ++i) {
    List entry;
    entry.title = "VIP" + std::to_string(i + 1);
    entry.is_open = open[i];
    record.menu_info->list.push_back(entry);
  }
  return record;
}

// Titles go up in steps of 100: four tiers are 100元, 200元, 300元 and 400元, so a row's title tells
// its index.
ZRTotalChargeModel chargeRecord(int tiers) {
  ZRTotalChargeModel record;
  record.title = "累充";
  record.menu_info.emplace();
  for (int i = 0; i < tiers; ++i) {
    TCList tier;
    tier.title = std::to_string((i + 1) * 100) + "元";
    record.menu_info->list.push_back(tier);
  }
  return record;
}

// The lock is an image attachment on the first character of the label's attributed text. A label
// without attributed text has none, and that is checked first so that attributesAt(0) is not asked
// of it; the attachment and its image may each be null.
bool showsLock(ZRPorPrivilegeMenuCell& cell) {
  if (!cell.label()->hasAttributedText()) return false;
  const auto attachment = cell.label()->attributedText().attributesAt(0).attachment;
  return attachment && attachment->image &&
         attachment->image->name() == "ZRDAXSDK.bundle/gifts/image_lock";
}

class PrivilegeTablesTest : public platform::testing::UITest {
 protected:
  // Fixes the screen at 414 by 896 for these tests. The lock's expected bounds in
  // LockedRowInTheListOfMenuFour are absolute numbers and belong to this size.
  PrivilegeTablesTest() : UITest(platform::testing::ScreenSetup::portrait({414, 896})) {}

  // The table is 48 wide, the narrow column that the one-line title test depends on. The block
  // adds reported rows to selected_; a test that sets its own block replaces this one and must
  // record the rows itself.
  std::shared_ptr<ZRPorPrivilegeMenuController> showMenu() {
    auto menu = std::make_shared<ZRPorPrivilegeMenuController>();
    menu->tableView()->setFrame({20, 100, 48, 420});
    menu->setSelectBlock([this](long row) { selected_.push_back(row); });
    show(menu->tableView());
    return menu;
  }
  // The index is the row and the section is 0. The result is null when the table has no cell there
  // or the cell is of another class.
  std::shared_ptr<ZRPorPrivilegeMenuCell> row(ZRPorPrivilegeMenuController& menu, long index) {
    return std::dynamic_pointer_cast<ZRPorPrivilegeMenuCell>(
        menu.tableView()->cellForRowAtIndexPath({index, 0}));
  }

  // Rows reported through the select block, in order. A highlight set by handing in a record must
  // leave this empty.
  std::vector<long> selected_;
};

TEST_F(PrivilegeTablesTest, HandedInRecordHighlightsItsRowOneTurnLaterWithoutReporting) {
  auto menu = showMenu();
  driver().layout();
  // The type decides which record the rows come from, 6 being the recharge tiers, and it also
  // becomes the menu id of the cells. It is set before the record so that both are in place when
  // the queued reload runs.
  menu->setDataType(6);
  menu->setTotalChargeModel(chargeRecord(4), 2);
  // Nothing yet: the reload and the highlight wait for the main queue.
  EXPECT_FALSE(menu->tableView()->indexPathForSelectedRow().has_value());
  EXPECT_TRUE(menu->tableView()->visibleCells().empty());
  // Runs the queued main-queue work: first the rows must exist, then row 2 can be highlighted.
  driver().settle();
  EXPECT_EQ(menu->tableView()->numberOfRowsInSection(0), 4);
  ASSERT_EQ(menu->tableView()->indexPathForSelectedRow(), (IndexPath{2, 0}));
  for (long i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto cell = row(*menu, i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->isSelected(), i == 2);
    EXPECT_EQ(cell->bgImage()->image()->name(),
              i == 2 ? "ZRDAXSDK.bundle/portrait/page_submenu_selected"
                     : "ZRDAXSDK.bundle/portrait/page_submenu_unselected");
    EXPECT_EQ(cell->label()->textColor(),
              i == 2 ? platform::Color::rgb255(85, 53, 61) : platform::Color::rgb255(157, 132, 78));
    EXPECT_EQ(cell->label()->text(), std::to_string((i + 1) * 100) + "元");
    EXPECT_EQ(cell->menu_id(), "6");
  }
  EXPECT_TRUE(selected_.empty());
  // Two separate notions of selection: the table's own selected row is set by the highlight, while
  // the controller's selectedIndexPath() stays empty until a tap.
  EXPECT_FALSE(menu->selectedIndexPath().has_value());
}

TEST_F(PrivilegeTablesTest, AnEmptyEntryListIsOnlyStored) {
  auto menu = showMenu();
  menu->setDataType(4);
  menu->setPropsModel(privilegeRecord({1, 1}), 1);
  driver().settle();
  ASSERT_EQ(menu->tableView()->indexPathForSelectedRow(), (IndexPath{1, 0}));
  // An empty list replaces the stored record but queues neither a reload nor a highlight, so the
  // index 0 passed with it has no effect and row 1 stays highlighted.
  menu->setPropsModel(privilegeRecord({}), 0);
  driver().settle();
  ASSERT_TRUE(menu->propsmodel().has_value());
  EXPECT_TRUE(menu->propsmodel()->menu_info->list.empty());
  // Not reloaded: the old rows and highlight stay on screen.
  EXPECT_EQ(menu->tableView()->visibleCells().size(), 2u);
  EXPECT_EQ(menu->tableView()->indexPathForSelectedRow(), (IndexPath{1, 0}));
  EXPECT_TRUE(selected_.empty());
}

TEST_F(PrivilegeTablesTest, LockShowsOnClosedPrivilegeEntriesOnly) {
  const struct {
    const char* menu;
    std::int64_t isOpen;
    bool lock;
  } rows[] = {{"3", 0, true},  {"4", 0, true},  {"5", 0, true},  {"4", 1, false},
              {"4", 2, false}, {"6", 0, false}, {"9", 0, false}, {"", 0, false}};
  auto cell = ZRPorPrivilegeMenuCell::make("ZRPorPrivilegeMenuCell");
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.menu) + " open " + std::to_string(r.isOpen));
    List entry;
    entry.title = "赞助礼包";
    entry.is_open = r.isOpen;
    // The same row object is bound again, as in the list.
    cell->binData(entry, r.menu);
    EXPECT_EQ(showsLock(*cell), r.lock);
    // Searches for the title instead of comparing the whole text, because a locked label also
    // carries the attachment in front of it.
    EXPECT_NE(cell->label()->text().find("赞助礼包"), std::string::npos);
  }
  TCList tier;
  tier.title = "100元";
  // Menu "4" locks a closed privilege entry, but the overload for recharge tiers shows the bare
  // title under the same menu id.
  cell->binData(tier, "4");
  EXPECT_FALSE(showsLock(*cell));
  EXPECT_EQ(cell->label()->text(), "100元");
}

// A title wrapped in the narrow column reads as two halves ("白银特" over
// "权"): every title, with or without the lock, is drawn whole on one line.
TEST_F(PrivilegeTablesTest, EntryTitlesStayOnOneLineInTheColumn) {
  auto menu = showMenu();
  driver().layout();
  ZRJHPropsModel record;
  record.menu_info.emplace();
  // The third entry is closed, and under type 3 it gets the lock. Its line is therefore longer
  // than the title alone and is the tightest fit in the column.
  for (const auto& [title, open] : {std::pair{"白银特权", 1}, {"黄金特权", 1}, {"钻石特权", 0}}) {
    List entry;
    entry.title = title;
    entry.is_open = open;
    record.menu_info->list.push_back(entry);
  }
  menu->setDataType(3);
  menu->setPropsModel(record, 0);
  driver().settle();
  driver().layout();
  for (long i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto cell = row(*menu, i);
    ASSERT_NE(cell, nullptr);
    const auto& label = *cell->label();
    const platform::PlacedText placed = label.textForDrawing();
    // A copy of the drawing options with the width, height and line limits set to zero, which
    // measures the same text as one unbroken line to compare with the text as placed.
    auto oneLine = placed.options;
    oneLine.width = 0;
    oneLine.height = 0;
    oneLine.numberOfLines = 0;
    const platform::Rect whole = platform::TextMeasurer::usedRect(placed.text, oneLine);
    const platform::Rect drawn = platform::TextMeasurer::usedRect(placed.text, placed.options);
    // Two checks are needed: the unbroken line must fit the label's width, and the text as placed
    // must be no taller than that line. A title wrapped onto a second line would fail the height
    // check. Half a point is allowed for rounding.
    EXPECT_LE(whole.width(), label.bounds().width() + 0.5);
    EXPECT_NEAR(drawn.height(), whole.height(), 0.5);
  }
}

TEST_F(PrivilegeTablesTest, LockedRowInTheListOfMenuFour) {
  auto menu = showMenu();
  menu->setDataType(4);
  menu->setPropsModel(privilegeRecord({1, 0, 1}), 0);
  driver().settle();
  EXPECT_FALSE(showsLock(*row(*menu, 0)));
  EXPECT_TRUE(showsLock(*row(*menu, 1)));
  const auto attachment = row(*menu, 1)->label()->attributedText().attributesAt(0).attachment;
  // Both values carry the factor 1.104 on this screen: the image starts 2.208 to the left of its
  // origin and is 11.04 wide.
  EXPECT_NEAR(attachment->bounds.x(), -2 * 1.104, 1e-9);
  EXPECT_NEAR(attachment->bounds.width(), 10 * 1.104, 1e-9);
  // The same entries under type 6 are tiers: no rows from a privilege record.
  menu->setDataType(6);
  menu->tableView()->reloadData();
  EXPECT_EQ(menu->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(PrivilegeTablesTest, TapsReportTheRowAlsoOnTheHighlightedOne) {
  ZRContentCellRegistry::shared().install<CountingRightCell>("ZRPorPrivilegeRightCell");
  auto right = std::make_shared<ZRPorPrivilegeRightVc>();
  right->tableView()->setFrame({80, 100, 300, 420});
  show(right->tableView());
  auto menu = showMenu();
  const auto record = privilegeRecord({1, 1, 0, 1});
  // The owning cell's wiring: a tap re-binds the right column.
  menu->setSelectBlock([this, right, record](long r) {
    selected_.push_back(r);
    right->bindViewWithPropsModel(record, 4, r);
  });
  menu->setDataType(4);
  menu->setPropsModel(record, 2);
  right->setUserInfo(content_test::testRole());
  // The highlight set by handing in a record is not reported, so the select block does not run for
  // it. The right column therefore needs this first bind by hand.
  right->bindViewWithPropsModel(record, 4, 2);
  driver().settle();
  auto rightCell = std::dynamic_pointer_cast<CountingRightCell>(
      right->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(rightCell, nullptr);
  ASSERT_EQ(rightCell->binds.size(), 1u);

  // Taps the row that is already highlighted, then another row, then that one again. All three
  // must be reported, the repeated ones too.
  for (const long tapped : {2L, 0L, 0L}) {
    ASSERT_TRUE(driver().tap(*row(*menu, tapped)).has_value());
    driver().layout();
  }
  EXPECT_EQ(selected_, (std::vector<long>{2, 0, 0}));
  EXPECT_EQ(menu->selectedIndexPath(), (IndexPath{0, 0}));
  EXPECT_TRUE(row(*menu, 0)->isSelected());
  EXPECT_FALSE(row(*menu, 2)->isSelected());
  // Four binds on one cell: the one made by hand for row 2, then one for each of the taps on 2, 0
  // and 0.
  EXPECT_EQ(rightCell->binds, (std::vector<std::string>{"props:特权:2", "props:特权:2",
                                                        "props:特权:0", "props:特权:0"}));
  EXPECT_EQ(rightCell->draws, 1);
}

TEST_F(PrivilegeTablesTest, RightTablePicksItsCellByTypeWhateverWasBoundBefore) {
  ZRContentCellRegistry::shared().install<CountingRightCell>("ZRPorPrivilegeRightCell");
  ZRContentCellRegistry::shared().install<CountingRightCell>("ZRPorTotalChargeRightCell");
  auto right = std::make_shared<ZRPorPrivilegeRightVc>();
  right->tableView()->setFrame({80, 100, 300, 420});
  right->setUserInfo(content_test::testRole());
  show(right->tableView());
  // The type alone picks the cell class: 6 gives the recharge cell, and 3, 4 and 5 give the
  // privilege cell. In the last two rows record and type do not match. Their empty titles, "tc::2"
  // and "props::1", show that a bind also clears the other kind of record, since both kinds had
  // been bound with a title before.
  const struct {
    bool privilegeRecord;
    long type;
    long index;
    const char* identifier;
    const char* lastBind;
  } rows[] = {
      {true, 4, 1, "ZRPorPrivilegeRightCell", "props:特权:1"},
      {false, 6, 3, "ZRPorTotalChargeRightCell", "tc:累充:3"},
      {true, 3, 0, "ZRPorPrivilegeRightCell", "props:特权:0"},
      // A privilege record under type 6 leaves the recharge slot empty.
      {true, 6, 2, "ZRPorTotalChargeRightCell", "tc::2"},
      {false, 5, 1, "ZRPorPrivilegeRightCell", "props::1"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    if (r.privilegeRecord)
      right->bindViewWithPropsModel(privilegeRecord({1, 1}), r.type, r.index);
    else
      right->bindViewWithPropsModel(chargeRecord(4), r.type, r.index);
    driver().layout();
    auto cell = std::dynamic_pointer_cast<CountingRightCell>(
        right->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), r.identifier);
    ASSERT_FALSE(cell->binds.empty());
    // Looks at the last bind because a cell is reused when its type comes round again, so its list
    // still holds the binds of earlier rounds.
    EXPECT_EQ(cell->binds.back(), r.lastBind);
    EXPECT_TRUE(cell->userInfoAtBind);
    EXPECT_EQ(right->type(), r.type);
    EXPECT_EQ(right->currentindex(), r.index);
  }
}

TEST_F(PrivilegeTablesTest, RightCellEventsArePassedOnUnchangedWhileTheTableLives) {
  ZRContentCellRegistry::shared().install<CountingRightCell>("ZRPorPrivilegeRightCell");
  auto right = std::make_shared<ZRPorPrivilegeRightVc>();
  right->tableView()->setFrame({80, 100, 300, 420});
  show(right->tableView());
  std::vector<std::pair<long, SubviewEventData>> events;
  right->setEventHandlerBlock(
      [&events](long type, const SubviewEventData& data) { events.emplace_back(type, data); });
  right->bindViewWithPropsModel(privilegeRecord({1, 1}), 3, 1);
  driver().layout();
  auto cell = std::dynamic_pointer_cast<CountingRightCell>(
      right->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(cell, nullptr);
  // Copies the second entry, VIP2, out of a temporary record, so the payload does not depend on
  // that record after this statement.
  PrivilegeBuyEntry buy{"3", privilegeRecord({1, 1}).menu_info->list[1]};
  cell->sendEvent(SubviewEventPrivilegeBuy, buy);
  cell->sendEvent(SubviewEventRecharge, std::string("charge"));
  ASSERT_EQ(events.size(), 2u);
  // The literals 8 and 9 pin the values of SubviewEventPrivilegeBuy and SubviewEventRecharge, so a
  // change in the numbering fails here.
  EXPECT_EQ(events[0].first, 8);
  EXPECT_EQ(std::get<PrivilegeBuyEntry>(events[0].second).menuId, "3");
  EXPECT_EQ(std::get<PrivilegeBuyEntry>(events[0].second).entry.title, "VIP2");
  EXPECT_EQ(events[1].first, 9);
  EXPECT_EQ(std::get<std::string>(events[1].second), "charge");

  // The table leaves the window before the last reference held here is dropped, so that the
  // controller is really released. The cell lives on, and its next event must be dropped, leaving
  // the count at two.
  right->tableView()->removeFromSuperview();
  right.reset();
  cell->sendEvent(SubviewEventReload, std::string("3"));
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(PrivilegeTablesTest, UninstalledRightCellIsAnEmptyCell) {
  auto right = std::make_shared<ZRPorPrivilegeRightVc>();
  right->tableView()->setFrame({80, 100, 300, 420});
  show(right->tableView());
  right->bindViewWithPropsModel(chargeRecord(2), 6, 0);
  driver().layout();
  auto cell = right->tableView()->cellForRowAtIndexPath({0, 0});
  ASSERT_NE(cell, nullptr);
  // The fallback cell carries the name chosen for type 6, although no class is installed under it,
  // and its content view stays without subviews.
  EXPECT_EQ(cell->reuseIdentifier(), "ZRPorTotalChargeRightCell");
  EXPECT_TRUE(cell->contentView()->subviews().empty());
}

}  // namespace
}  // namespace gamesdk
