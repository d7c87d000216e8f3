// Table views: cells only for visible rows, reuse of the same cell object,
// selection by code and by touch, heights, row changes and scrolling.
#include "platform/ui/TableView.h"

#include "platform/ui/TableViewController.h"

#include "platform/testing/UITest.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;
using platform::testing::UITest;

namespace {

// Records what the table does to a cell while leaving its behaviour alone, because both overrides
// forward to the base class. Overriding the two-argument setSelected would hide the other
// overload, so a using declaration brings it back. The inherited constructors let the table build
// this class from a registered identifier.
class RowCell : public TableViewCell {
 public:
  using TableViewCell::setSelected;
  using TableViewCell::TableViewCell;

  void setSelected(bool selected, bool animated) override {
    // Logged before the base call and without comparing states, so a call that changes nothing
    // leaves an entry too.
    selectedCalls.push_back(selected);
    TableViewCell::setSelected(selected, animated);
  }
  void prepareForReuse() override {
    ++reuses;
    TableViewCell::prepareForReuse();
  }

  std::string text;
  std::vector<bool> selectedCalls;
  int reuses = 0;
};

// Rows of texts; the identifier of every row can be switched, as a content
// table switches cell classes by menu.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  // Starts with one empty section, so sections[0] exists before fill runs.
  std::vector<std::vector<std::string>> sections{{}};
  std::string identifier = "Row";
  // Holds exceptions only; a row without an entry gets the delegate's default height.
  std::map<IndexPath, double> heights;
  std::map<long, std::shared_ptr<View>> headers;
  std::vector<std::string> log;
  int cellsAsked = 0;
  // While empty it equals no index path, so no row is refused.
  std::optional<IndexPath> refuse;

  void fill(long rows) {
    // Drops any other sections as well. The table is not told, so a test that calls this after the
    // table is on screen must call reloadData itself.
    sections = {{}};
    for (long i = 0; i < rows; ++i) sections[0].push_back("row " + std::to_string(i));
  }

  long numberOfSectionsInTableView(TableView&) override {
    return static_cast<long>(sections.size());
  }
  long numberOfRowsInSection(TableView&, long section) override {
    // The index is not checked: the table may only ask for sections below the count it was given.
    return static_cast<long>(sections[section].size());
  }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table,
                                                       const IndexPath& indexPath) override {
    ++cellsAsked;
    // The identifier must be registered for RowCell or a class derived from it. The cell may have
    // served another row before, so text and label are both written again on each request.
    auto cell = table.dequeueReusableCell<RowCell>(identifier, indexPath);
    cell->text = sections[indexPath.section][indexPath.row];
    cell->textLabel()->setText(cell->text);
    return cell;
  }
  double heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
    // Uses find, since operator[] would insert a height of 0 for each row asked about. The
    // fallback names the base class explicitly; an unqualified call would come straight back here.
    auto found = heights.find(indexPath);
    return found != heights.end() ? found->second
                                  : TableViewDelegate::heightForRowAtIndexPath(table, indexPath);
  }
  std::shared_ptr<View> viewForHeaderInSection(TableView&, long section) override {
    auto found = headers.find(section);
    // A null view stands for a section without a header.
    return found == headers.end() ? nullptr : found->second;
  }
  std::optional<IndexPath> willSelectRowAtIndexPath(TableView&,
                                                    const IndexPath& indexPath) override {
    // Logged before the refusal is decided, so a refused row still shows that it was asked about.
    log.push_back("willSelect " + name(indexPath));
    if (refuse == indexPath) return std::nullopt;
    return indexPath;
  }
  std::optional<IndexPath> willDeselectRowAtIndexPath(TableView&,
                                                      const IndexPath& indexPath) override {
    log.push_back("willDeselect " + name(indexPath));
    return indexPath;
  }
  void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
    log.push_back("didSelect " + name(indexPath));
  }
  void didDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
    log.push_back("didDeselect " + name(indexPath));
  }

  static std::string name(const IndexPath& p) {
    // Section comes first here, while the IndexPath constructor takes the row first: IndexPath(3,
    // 0) is logged as "0-3".
    return std::to_string(p.section) + "-" + std::to_string(p.row);
  }
};

// Puts a 320 by 200 table with 20 rows on screen, one Rows object acting as both data source and
// delegate. At the default row height of 44 the content is 880 high and the largest offset is 680;
// most numbers in the tests below follow from these. The members have initialisers, so they exist
// before the constructor body uses them.
class TableViewTest : public UITest {
 protected:
  TableViewTest() {
    // Both identifiers are registered before the table is shown, since showing it can already ask
    // for cells.
    table->registerClass<RowCell>("Row");
    table->registerClass<RowCell>("Other");
    rows->fill(20);
    table->setDataSource(rows);
    table->setDelegate(rows);
    show(table);
  }

  std::shared_ptr<RowCell> cellAt(long row, long section = 0) {
    // Gives null when the row has no cell on screen or the cell is of another class. Tests that
    // dereference the result directly rely on the row being visible.
    return std::dynamic_pointer_cast<RowCell>(
        table->cellForRowAtIndexPath(IndexPath(row, section)));
  }
  std::vector<long> visibleRows() {
    std::vector<long> out;
    // The section is dropped, so the result is only unambiguous for a table with one section.
    for (const auto& p : table->indexPathsForVisibleRows()) out.push_back(p.row);
    return out;
  }

  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect{0, 0, 320, 200});
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

}  // namespace

TEST_F(TableViewTest, OnlyRowsOnScreenHaveCells) {
  EXPECT_EQ(table->contentSize(), (Size{320, 880}));
  // The view covers 0 to 200. Row 4 spans 176 to 220 and is cut by the bottom edge but still
  // counts; row 5 starts at 220 and has no cell.
  EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3, 4}));
  EXPECT_EQ(table->subviewsOfType<RowCell>().size(), 5u);
  EXPECT_EQ(cellAt(4)->frame(), (Rect{0, 176, 320, 44}));
  EXPECT_EQ(cellAt(4)->text, "row 4");
  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath(5, 0)), nullptr);

  table->setContentOffset({0, 100});
  // The view now covers 100 to 300: row 2 (88 to 132) and row 6 (264 to 308) are the partly
  // visible ends.
  EXPECT_EQ(visibleRows(), (std::vector<long>{2, 3, 4, 5, 6}));
  EXPECT_EQ(table->subviewsOfType<RowCell>().size(), 5u);
  EXPECT_EQ(cellAt(6)->frame(), (Rect{0, 264, 320, 44}));
  // A row ending exactly at the top edge is off screen.
  table->setContentOffset({0, 88});
  EXPECT_EQ(visibleRows(), (std::vector<long>{2, 3, 4, 5, 6}));

  // Scrolling through every row makes no more cells than fit on screen.
  for (double y = 0; y <= 680; y += 17) table->setContentOffset({0, y});
  // The loop's last step is 40 * 17 = 680, the end of the content. Row 15 spans 660 to 704, so it
  // is the first one still showing.
  EXPECT_EQ(visibleRows(), (std::vector<long>{15, 16, 17, 18, 19}));
  // A row should be asked for once each time it comes on screen: 5 at first, rows 5 and 6 at
  // offset 100, rows 0 and 1 on the return to the top, then rows 5 to 19. That is 5 + 2 + 2 + 15 =
  // 24, within the limit.
  EXPECT_LE(rows->cellsAsked, 25);
  std::set<TableViewCell*> distinct;
  for (const auto& c : table->visibleCells()) distinct.insert(c.get());
  // Compares object addresses, which shows that no cell serves two rows at once.
  EXPECT_EQ(distinct.size(), 5u);
}

TEST_F(TableViewTest, AHundredThousandRowsMakeOnlyTheVisibleCells) {
  rows->fill(100000);
  // Cleared after the constructor has shown the table, so that only the requests of this reload
  // are counted.
  rows->cellsAsked = 0;
  table->reloadData();
  EXPECT_EQ(visibleRows(), (std::vector<long>{0, 1, 2, 3, 4}));
  EXPECT_EQ(rows->cellsAsked, 5);
  EXPECT_EQ(table->contentSize(), (Size{320, 44.0 * 100000}));
  // Jumps without animation, so the rows in between never come on screen. The 5 rows at the end
  // are added to the 5 at the top, which gives the limit of 10 below.
  table->scrollToRowAtIndexPath(IndexPath(99999, 0), TableViewScrollPosition::Bottom, false);
  EXPECT_EQ(visibleRows().back(), 99999);
  EXPECT_EQ(table->subviewsOfType<RowCell>().size(), 5u);
  EXPECT_LE(rows->cellsAsked, 10);
}

TEST_F(TableViewTest, ARowShownAgainGetsItsOwnCellBack) {
  // One visible row, reloaded with new data: the same cell object, bound again.
  table->setFrame({0, 0, 320, 44});
  rows->fill(1);
  // Settles the table on its single row, so the count taken next is a clean starting point for the
  // second reload.
  table->reloadData();
  auto first = cellAt(0);
  ASSERT_TRUE(first);
  // Earlier reloads may already have raised the counter, so the test compares with this value
  // instead of with a fixed number.
  const int reuses = first->reuses;
  rows->sections[0][0] = "new data";
  table->reloadData();
  auto again = cellAt(0);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->text, "new data");
  // Exactly one more: a reload that prepared the cell twice, or bound it without preparing it,
  // would fail here.
  EXPECT_EQ(again->reuses, reuses + 1);  // prepareForReuse ran before the new binding
  EXPECT_EQ(table->visibleCells().size(), 1u);

  // Another identifier (another cell class) gets another cell; coming
  // back to the first identifier hands the first cell back.
  rows->identifier = "Other";
  table->reloadData();
  auto other = cellAt(0);
  // "Other" is registered for the same class as "Row", so it is the identifier alone that keeps
  // the two cells apart.
  EXPECT_NE(other, first);
  EXPECT_EQ(other->reuseIdentifier(), "Other");
  rows->identifier = "Row";
  table->reloadData();
  // The first cell must have stayed available under "Row" while the other one was on screen. The
  // test's own pointer keeps it alive, so an equal address cannot belong to a new cell.
  EXPECT_EQ(cellAt(0), first);

  // Reloading one row rebinds its cell too.
  rows->sections[0][0] = "reloaded";
  table->reloadRowsAtIndexPaths({IndexPath(0, 0)});
  EXPECT_EQ(cellAt(0), first);
  EXPECT_EQ(first->text, "reloaded");
}

TEST_F(TableViewTest, EveryRowGetsItsCellBackAfterAReload) {
  // Holding the cells keeps them alive, so the comparisons after the reload cannot be met by new
  // cells at old addresses.
  std::vector<std::shared_ptr<RowCell>> before;
  for (long r = 0; r < 5; ++r) before.push_back(cellAt(r));
  table->reloadData();
  for (long r = 0; r < 5; ++r) EXPECT_EQ(cellAt(r), before[r]) << "row " << r;

  // A row that scrolls off and straight back gets its cell again.
  table->setContentOffset({0, 50});
  // The result is not needed: asking for the visible cells brings the table up to date at offset
  // 50. Row 0 ends at 44 and has left the screen there; without this step the two offset changes
  // might cancel out unnoticed.
  table->visibleCells();
  table->setContentOffset({0, 0});
  EXPECT_EQ(cellAt(0), before[0]);
}

TEST_F(TableViewTest, SelectionByCodeUpdatesCellsWithoutTellingTheDelegate) {
  table->selectRowAtIndexPath(IndexPath(1, 0), false, TableViewScrollPosition::None);
  EXPECT_TRUE(cellAt(1)->isSelected());
  // Looks at the last recorded call only, so the test does not depend on how often the table sets
  // the state.
  EXPECT_EQ(cellAt(1)->selectedCalls.back(), true);
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(1, 0));

  table->selectRowAtIndexPath(IndexPath(3, 0), false, TableViewScrollPosition::None);
  // With single selection, choosing row 3 also clears row 1, in the list of selected rows and in
  // the visible cell.
  EXPECT_FALSE(cellAt(1)->isSelected());
  EXPECT_EQ(cellAt(1)->selectedCalls.back(), false);
  EXPECT_TRUE(cellAt(3)->isSelected());
  EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{IndexPath(3, 0)}));

  table->deselectRowAtIndexPath(IndexPath(3, 0), false);
  EXPECT_FALSE(cellAt(3)->isSelected());
  EXPECT_FALSE(table->indexPathForSelectedRow());

  // A row off screen is selected when its cell comes.
  table->selectRowAtIndexPath(IndexPath(12, 0), false, TableViewScrollPosition::None);
  // Row 12 starts at 528, below the screen, and None as the position must not scroll to it.
  EXPECT_EQ(table->contentOffset(), (Point{0, 0}));
  table->setContentOffset({0, 500});
  EXPECT_TRUE(cellAt(12)->isSelected());
  // Row 13 (572 to 616) is visible too and may use a recycled cell, so a selected state left over
  // from another row would show here.
  EXPECT_FALSE(cellAt(13)->isSelected());

  // Selecting with a position scrolls there; nonexistent rows are ignored.
  table->selectRowAtIndexPath(IndexPath(2, 0), false, TableViewScrollPosition::Top);
  EXPECT_EQ(table->contentOffset(), (Point{0, 88}));
  table->selectRowAtIndexPath(IndexPath(40, 0), false, TableViewScrollPosition::Top);
  // Row 40 is past the 20 rows, so the call must leave the earlier selection of row 2 in place.
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(2, 0));

  table->reloadData();
  EXPECT_FALSE(table->indexPathForSelectedRow());
  // The log was never cleared, so this covers the whole test: no selection, deselection or reload
  // above reached the delegate.
  EXPECT_TRUE(rows->log.empty());
}

TEST_F(TableViewTest, TapsSelectThroughTheDelegate) {
  // Stops the test if the tap misses the cell, since the expectations below would then fail for an
  // unrelated reason.
  ASSERT_TRUE(driver().tap(*cellAt(1))->reachedTarget);
  EXPECT_EQ(rows->log, (std::vector<std::string>{"willSelect 0-1", "didSelect 0-1"}));
  EXPECT_TRUE(cellAt(1)->isSelected());

  rows->log.clear();
  driver().tap(*cellAt(3));
  // The new row is asked about before the old one is touched. That order lets a refusal leave the
  // old selection intact, as the refused tap on row 0 shows further down.
  EXPECT_EQ(rows->log, (std::vector<std::string>{"willSelect 0-3", "willDeselect 0-1",
                                                 "didDeselect 0-1", "didSelect 0-3"}));
  EXPECT_FALSE(cellAt(1)->isSelected());
  EXPECT_TRUE(cellAt(3)->isSelected());

  // The selected row tapped again is selected again.
  rows->log.clear();
  driver().tap(*cellAt(3));
  // No deselect pair appears, because the row being chosen is the one already selected.
  EXPECT_EQ(rows->log, (std::vector<std::string>{"willSelect 0-3", "didSelect 0-3"}));

  // willSelect may refuse.
  rows->log.clear();
  rows->refuse = IndexPath(0, 0);
  driver().tap(*cellAt(0));
  EXPECT_EQ(rows->log, (std::vector<std::string>{"willSelect 0-0"}));
  // The refusal ended the sequence after willSelect, so row 3 was not deselected.
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(3, 0));

  // In multiple selection a tap on a selected row deselects it.
  table->setAllowsMultipleSelection(true);
  // Row 3 stays selected across this switch. The tap on row 2 therefore adds to the selection, and
  // the tap on row 3 finds a selected row to remove.
  rows->log.clear();
  driver().tap(*cellAt(2));
  driver().tap(*cellAt(3));
  EXPECT_EQ(rows->log, (std::vector<std::string>{"willSelect 0-2", "didSelect 0-2",
                                                 "willDeselect 0-3", "didDeselect 0-3"}));
  EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{IndexPath(2, 0)}));
}

TEST_F(TableViewTest, AFingerHighlightsItsRowUntilLiftedAndADragSelectsNothing) {
  auto cell = cellAt(2);
  // The touch is sent in two halves instead of as one tap, so the highlighted state between them
  // can be checked.
  const Point at = platform::testing::UIDriver::centerOnScreen(*cell);
  window()->sendTouch(TouchPhase::Began, at);
  EXPECT_TRUE(cell->isHighlighted());
  // Touching down only highlights; the delegate is not asked until the finger lifts.
  EXPECT_TRUE(rows->log.empty());
  window()->sendTouch(TouchPhase::Ended, at);
  EXPECT_FALSE(cell->isHighlighted());
  EXPECT_EQ(rows->log.back(), "didSelect 0-2");

  rows->log.clear();
  driver().drag(*cellAt(3), {0, -120});
  // Not even willSelect may be logged: once the touch becomes a scroll, its row is no longer a
  // candidate.
  EXPECT_TRUE(rows->log.empty());
  EXPECT_GT(table->contentOffset().y, 0);
  // Checks each visible cell, since the drag must also undo the highlight that its first touch
  // could have set.
  for (const auto& c : table->visibleCells()) EXPECT_FALSE(c->isHighlighted());

  table->setAllowsSelection(false);
  driver().tap(*table->visibleCells().front());
  // With selection off, the delegate is not asked at all, which differs from a refusal in
  // willSelect.
  EXPECT_TRUE(rows->log.empty());
}

TEST_F(TableViewTest, RowHeightsFromTheTableTheDelegateOrTheCell) {
  rows->fill(4);
  // Rows 0 and 3 have no entry and fall back to the table's row height of 50 set below.
  rows->heights = {{IndexPath(1, 0), 60}, {IndexPath(2, 0), 0}};
  // The width of 10 is deliberately wrong: the table stretches its header to 320 and keeps only
  // the height of 30.
  auto tableHeader = std::make_shared<View>(Rect{0, 0, 10, 30});
  table->setTableHeaderView(tableHeader);
  table->setRowHeight(50);
  table->reloadData();

  struct Case {
    long row;
    Rect rect;
  };
  // Each row starts where the one before ends, the first one below the 30-high header: 30 + 50 =
  // 80, 80 + 60 = 140, 140 + 0 = 140, and the last row ends at 140 + 50 = 190.
  const Case cases[] = {
      {0, {0, 30, 320, 50}},
      {1, {0, 80, 320, 60}},
      {2, {0, 140, 320, 0}},  // a zero-height row still has its place
      {3, {0, 140, 320, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(c.row, 0)), c.rect);
    ASSERT_TRUE(cellAt(c.row));
    EXPECT_EQ(cellAt(c.row)->frame(), c.rect);
  }
  EXPECT_EQ(tableHeader->frame(), (Rect{0, 0, 320, 30}));
  EXPECT_EQ(table->contentSize().height, 190);
  // 85 lies within row 1 (80 to 140), while 10 on the next line is inside the table header and
  // belongs to no row.
  EXPECT_EQ(table->indexPathForRowAtPoint({5, 85}), IndexPath(1, 0));
  EXPECT_EQ(table->indexPathForRowAtPoint({5, 10}), std::nullopt);

  // Automatic heights are measured from the cells' content.
  class TallCell : public RowCell {
   public:
    TallCell(TableViewCellStyle style, std::string id) : RowCell(style, std::move(id)) {
      // The 72-high subview is all that sets this cell apart, so a measured height of 72 can only
      // come from the content.
      contentView()->addSubview(std::make_shared<View>(Rect{0, 0, 10, 72}));
    }
  };
  table->setTableHeaderView(nullptr);
  table->setRowHeight(TableView::automaticDimension);
  table->setEstimatedRowHeight(44);
  // Explicit heights would win over the measured ones, so they are removed before the reload.
  rows->heights.clear();
  table->registerClass<TallCell>("Tall");
  rows->identifier = "Tall";
  rows->fill(3);
  table->reloadData();
  // Creates and measures the cells. All three rows fit on screen at least in part, so each
  // estimate of 44 is replaced: row 2 starts at 2 * 72 = 144 and the content ends at 216, instead
  // of 88 and 132.
  table->visibleCells();
  EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(2, 0)), (Rect{0, 144, 320, 72}));
  EXPECT_EQ(table->contentSize().height, 216);
}

TEST_F(TableViewTest, SectionHeadersFloatOverTheirSection) {
  rows->sections = {{"a", "b", "c", "d"}, {"e", "f", "g", "h", "i", "j"}};
  auto first = std::make_shared<Label>(Rect{0, 0, 100, 20});
  first->setText("第一组");
  auto second = std::make_shared<Label>(Rect{0, 0, 100, 20});
  second->setText("第二组");
  rows->headers = {{0, first}, {1, second}};
  table->reloadData();

  // Section 0 takes its 20-high header and 4 * 44 = 176 of rows, so the second header starts at
  // 196 and its first row at 216.
  EXPECT_EQ(table->rectForHeaderInSection(1), (Rect{0, 196, 320, 20}));
  EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath(0, 1)), (Rect{0, 216, 320, 44}));
  EXPECT_EQ(table->headerViewForSection(0), first);
  EXPECT_EQ(first->frame(), (Rect{0, 0, 320, 20}));

  table->setContentOffset({0, 100});
  // Header frames are read directly from the views below, so the table is first made to lay out
  // for the new offset.
  table->visibleCells();
  EXPECT_EQ(first->frame().y(), 100);  // pinned to the top
  table->setContentOffset({0, 190});
  table->visibleCells();
  // Pinned at 190 the header would reach 210, past the end of its section at 196, so it stops at
  // 196 - 20 = 176.
  EXPECT_EQ(first->frame().y(), 176);  // pushed up by the end of its section
  EXPECT_EQ(second->frame().y(), 196);
  EXPECT_TRUE(driver().find(platform::testing::ViewQuery::text("第二组").onlyVisible()));
  table->setContentOffset({0, 400});
  // Section 0 ended at 196, well above this offset, so its header is no longer held as a visible
  // one.
  EXPECT_EQ(table->headerViewForSection(0), nullptr);
}

TEST_F(TableViewTest, InsertedAndDeletedRowsMoveTheOthersWithTheirCells) {
  rows->fill(5);
  table->reloadData();
  auto cell1 = cellAt(1), cell2 = cellAt(2), cell3 = cellAt(3);
  table->selectRowAtIndexPath(IndexPath(3, 0), false, TableViewScrollPosition::None);

  // The data changes before the table is told. The table compares the new row count with the
  // announced changes, so the opposite order would not add up.
  rows->sections[0].erase(rows->sections[0].begin() + 1);
  table->deleteRowsAtIndexPaths({IndexPath(1, 0)}, TableViewRowAnimation::Fade);
  EXPECT_EQ(cellAt(1), cell2);
  // The frame is already the final one although an animation was asked for, so callers can read
  // positions right after the update.
  EXPECT_EQ(cellAt(1)->frame().y(), 44);
  EXPECT_EQ(cellAt(2), cell3);
  // The selection follows the row and not its number: old row 3 is now row 2, with the same
  // selected cell.
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(2, 0));
  EXPECT_TRUE(cell3->isSelected());
  EXPECT_EQ(table->numberOfRowsInSection(0), 4);

  rows->sections[0].insert(rows->sections[0].begin(), "new first");
  table->beginUpdates();
  table->insertRowsAtIndexPaths({IndexPath(0, 0)}, TableViewRowAnimation::Automatic);
  table->endUpdates();
  EXPECT_EQ(cellAt(0)->text, "new first");
  EXPECT_EQ(cellAt(2), cell2);
  // The insertion at the front pushes the selected row from 2 back to 3.
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(3, 0));
  EXPECT_EQ(table->indexPathForCell(*cell3), IndexPath(3, 0));

  // Counts that do not add up reload instead of failing.
  rows->sections[0].push_back("x");
  rows->sections[0].push_back("y");
  // The data went from 5 rows to 7 but only one insertion is announced, and 5 + 1 is not 7. The
  // table falls back to a full reload, which is why the selection is gone afterwards.
  table->insertRowsAtIndexPaths({IndexPath(5, 0)});
  EXPECT_EQ(table->numberOfRowsInSection(0), 7);
  EXPECT_FALSE(table->indexPathForSelectedRow());
  // The rows are now "new first", "row 0", "row 2", "row 3", "row 4", "x" and "y", so index 4
  // holds "row 4" again.
  EXPECT_EQ(cellAt(4)->text, "row 4");
  (void)cell1;
}

TEST_F(TableViewTest, ScrollsARowToTheChosenPlaceInsideTheContent) {
  struct Case {
    long row;
    TableViewScrollPosition position;
    double y;
  };
  // Row 10 spans 440 to 484. Top gives 440, Middle puts its centre 462 at half the height, 462 -
  // 100 = 362, and Bottom gives 484 - 200 = 284. Row 19 would need 836 but stops at 880 - 200 =
  // 680; row 0 at the bottom would need -156 and stops at 0.
  const Case cases[] = {
      {10, TableViewScrollPosition::Top, 440},
      {10, TableViewScrollPosition::Middle, 362},
      {10, TableViewScrollPosition::Bottom, 284},
      {19, TableViewScrollPosition::Top, 680},  // no further than the content's end
      {0, TableViewScrollPosition::Bottom, 0},
  };
  for (const auto& c : cases) {
    table->scrollToRowAtIndexPath(IndexPath(c.row, 0), c.position, false);
    EXPECT_EQ(table->contentOffset().y, c.y) << "row " << c.row;
  }
  // None moves as little as needed.
  table->setContentOffset({0, 100});
  table->scrollToRowAtIndexPath(IndexPath(3, 0), TableViewScrollPosition::None, false);
  // Row 3 (132 to 176) is already fully inside 100 to 300, so nothing moves.
  EXPECT_EQ(table->contentOffset().y, 100);
  table->scrollToRowAtIndexPath(IndexPath(8, 0), TableViewScrollPosition::None, false);
  // Row 8 ends at 396, below the view, so the table scrolls just until that edge shows: 396 - 200
  // = 196.
  EXPECT_EQ(table->contentOffset().y, 196);

  table->scrollToRowAtIndexPath(IndexPath(15, 0), TableViewScrollPosition::Top, true);
  // An animated scroll leaves the offset alone until the test clock advances; 400 ms is enough for
  // it to arrive exactly at 15 * 44 = 660.
  EXPECT_EQ(table->contentOffset().y, 196);
  advance(400ms);
  EXPECT_EQ(table->contentOffset().y, 660);
  EXPECT_EQ(visibleRows().front(), 15);
}

TEST_F(TableViewTest, SeparatorsAccessoriesAndStandardLabels) {
  auto cell = cellAt(0);
  EXPECT_FALSE(cell->separatorView()->isHidden());
  EXPECT_EQ(cell->separatorView()->frame().x(), 15);
  EXPECT_EQ(cell->separatorView()->frame().maxY(), 44);
  table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
  // Set while separators are off; the colour must be remembered and appear once the style is
  // SingleLine again.
  table->setSeparatorColor(Color::red());
  table->visibleCells();
  EXPECT_TRUE(cell->separatorView()->isHidden());
  table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
  table->visibleCells();
  EXPECT_EQ(cell->separatorView()->backgroundColor(), Color::red());

  cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
  // The accessory changes the layout, so the frames compared below are only valid after this call.
  cell->layoutIfNeeded();
  ASSERT_TRUE(cell->currentAccessoryView());
  EXPECT_LT(cell->contentView()->frame().width(), 320 - 15);
  EXPECT_GT(cell->currentAccessoryView()->frame().x(), cell->contentView()->frame().maxX());
  EXPECT_TRUE(driver().find(platform::testing::ViewQuery::text("row 0").onlyVisible()));
  EXPECT_EQ(cell->detailTextLabel(), nullptr);  // the default style has none
  EXPECT_NE(std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle)->detailTextLabel(),
            nullptr);
}

TEST_F(TableViewTest, AGoneDataSourceLeavesAnEmptyTable) {
  // The fixture holds the last owning pointer, so this destroys the data source and delegate while
  // the table is still on screen.
  rows.reset();
  table->reloadData();
  EXPECT_TRUE(table->visibleCells().empty());
  EXPECT_EQ(table->numberOfSections(), 0);
  EXPECT_EQ(table->contentSize().height, 0);
  // There is nothing to expect from this tap; it passes if handling a touch without rows or
  // delegate does not crash.
  driver().tapAt({10, 10});
}

TEST(TableViewControllerTest, ServesItsOwnTableAndClearsItsSelectionOnAppearing) {
  platform::testing::UIHarness ui;
  // The controller serves as data source and delegate of its own table. It does not override the
  // section count, so the three cells found below also show that the default is one section.
  class Menu : public TableViewController {
   public:
    void viewDidLoad() override {
      // Must have run before the first cell is requested, since cellForRowAtIndexPath dequeues by
      // this identifier.
      tableView()->registerClass<RowCell>("Row");
      tableView()->setRowHeight(40);
    }
    long numberOfRowsInSection(TableView&, long) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table,
                                                         const IndexPath& p) override {
      return table.dequeueReusableCellWithIdentifier("Row", p);
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& p) override {
      chosen.push_back(p.row);
    }
    std::vector<long> chosen;
  };
  auto menu = std::make_shared<Menu>();
  auto table = menu->tableView();
  ASSERT_TRUE(table);
  // The cast is needed to compare like with like: the table hands back a data source pointer, and
  // the controller has several bases.
  EXPECT_EQ(table->dataSource(), std::static_pointer_cast<TableViewDataSource>(menu));
  table->setFrame({0, 0, 75, 260});
  ui.show(table);
  EXPECT_EQ(table->visibleCells().size(), 3u);
  ui.driver().tap(*table->cellForRowAtIndexPath(IndexPath(1, 0)));
  EXPECT_EQ(menu->chosen, (std::vector<long>{1}));
  // Called by hand, as only the table was shown and not the controller. Row 1 is still selected
  // from the tap, and appearing again must clear it.
  menu->viewWillAppear(false);
  EXPECT_FALSE(table->indexPathForSelectedRow());
}
