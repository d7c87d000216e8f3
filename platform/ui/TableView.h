#ifndef PLATFORM_UI_TABLEVIEW_H_
#define PLATFORM_UI_TABLEVIEW_H_
// A table view (the platform's plain style): a vertical list of sections of
// rows in a scroll view. It reads its data source, asks its delegate for
// heights and tells it about selection; both are held weakly.
//
// Only the rows on screen have cells: each layout pass (after a scroll, a
// reload or a size change) places cells for the rows that meet the visible
// rect and returns the others to the reuse pool. A cell dequeued for a row
// is the one last shown there when it waits in the pool under the same
// identifier, so reloading a row, or the whole table, binds the same cell
// object again.
//
// Section headers float at the top while their section is on screen; row
// changes (insert, delete, reload) are applied at once, without animation.
// Tables bounce vertically even when their content is short.
//
// Selection by code (selectRowAtIndexPath, deselectRowAtIndexPath) updates
// the cells (setSelected) and tells the delegate nothing; a tap on a row
// highlights it while the finger is down and then selects it with the
// delegate's will/did calls (a tap on a selected row selects it again).
// reloadData clears the selection.
//
// Pull-to-refresh: refreshHeader() and refreshFooter() hold the installed
// components, which follow this table's scrolling.
#include "platform/ui/CellListView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class TableViewStyle { Plain };
enum class TableViewCellSeparatorStyle { None, SingleLine };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
// Accepted for the platform's sake: changes are applied without animation.
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

// The data source and the delegate, selection flags, pull to refresh, the
// touches, visibleCells and indexPathForCell are CellListView's and
// ListView's.
class TableView
    : public CellListView<TableView, TableViewCell, TableViewDataSource, TableViewDelegate> {
 public:
  // A height measured from the cell (rows), or from the view (section
  // headers and footers: its frame height, 0 without a view).
  static constexpr double automaticDimension = -1;

  using CellFactory =
      std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;

  TableView();
  explicit TableView(const Rect& frame, TableViewStyle style = TableViewStyle::Plain);
  ~TableView() override;

  TableViewStyle style() const { return style_; }

  // ---- Cells ------------------------------------------------------------
  // Registers how to make a cell for `identifier` (replacing an earlier one).
  void registerCellFactory(const std::string& identifier, CellFactory factory);
  // Cells of class Cell, made as Cell(TableViewCellStyle::Default, identifier).
  template <class Cell>
  void registerClass(const std::string& identifier) {
    registerCellFactory(identifier, [](const std::string& id) {
      return std::make_shared<Cell>(TableViewCellStyle::Default, id);
    });
  }
  // A waiting cell of `identifier` (the one last shown at the row being
  // asked for, when there is one), else a new one from the registered
  // factory; nullptr when none waits and none is registered.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // As above for `indexPath`, but never nullptr: without a registered
  // factory it logs the mistake and makes a plain cell.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                   const IndexPath& indexPath);
  // The same, cast to the registered class (nullptr if it is another).
  template <class Cell>
  std::shared_ptr<Cell> dequeueReusableCell(const std::string& identifier,
                                            const IndexPath& indexPath) {
    return std::dynamic_pointer_cast<Cell>(
        dequeueReusableCellWithIdentifier(identifier, indexPath));
  }

  // ---- Data ----------------------------------------------------------------
  // Asks the data source again for everything; visible cells go back to
  // the pool and the selection is cleared.
  void reloadData();
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                              TableViewRowAnimation animation = TableViewRowAnimation::None);
  void reloadSections(const std::vector<long>& sections,
                      TableViewRowAnimation animation = TableViewRowAnimation::None);
  // The data source has already changed; rows after the change move and
  // keep their cells and selection. Deletions name rows as they were,
  // insertions rows as they are now. When the counts do not add up the
  // change is logged and the table reloads instead.
  void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                              TableViewRowAnimation animation = TableViewRowAnimation::None);
  void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                              TableViewRowAnimation animation = TableViewRowAnimation::None);
  // Gathers the inserts and deletes made until the matching endUpdates.
  void beginUpdates();
  void endUpdates();

  long numberOfSections();
  long numberOfRowsInSection(long section);

  // ---- Heights and look ------------------------------------------------------
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  double estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(double height);
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double height);
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double height);

  // Above the first section and below the last, as wide as the table,
  // as high as their frames.
  std::shared_ptr<View> tableHeaderView() const { return tableHeaderView_; }
  void setTableHeaderView(std::shared_ptr<View> view);
  std::shared_ptr<View> tableFooterView() const { return tableFooterView_; }
  void setTableFooterView(std::shared_ptr<View> view);

  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  const Color& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const Color& color);
  const EdgeInsets& separatorInset() const { return separatorInset_; }
  void setSeparatorInset(const EdgeInsets& inset);

  // ---- Geometry (content coordinates) ----------------------------------------
  Rect rectForSection(long section);
  Rect rectForHeaderInSection(long section);
  Rect rectForFooterInSection(long section);
  // Zero when the row does not exist.
  Rect rectForRowAtIndexPath(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForRowAtPoint(Point point);
  std::vector<IndexPath> indexPathsForRowsInRect(const Rect& rect);

  // ---- Visible cells ------------------------------------------------------
  // These run a pending layout first, so they answer for the current
  // offset and data.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) {
    return visibleCellAt(indexPath);
  }
  std::vector<IndexPath> indexPathsForVisibleRows() { return visibleIndexPaths(); }
  // The header or footer view shown for a section, if any.
  std::shared_ptr<View> headerViewForSection(long section);
  std::shared_ptr<View> footerViewForSection(long section);

  // ---- Scrolling --------------------------------------------------------------
  // Brings the row to the top, middle or bottom (None: the least move),
  // kept inside the content.
  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position,
                              bool animated);
  void scrollToNearestSelectedRowAtScrollPosition(TableViewScrollPosition position, bool animated);

  // ---- Selection ------------------------------------------------------------------
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const;
  // No delegate calls. nullopt deselects every row; a row that does not
  // exist is ignored.
  void selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated,
                            TableViewScrollPosition scrollPosition);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

 private:
  struct Section;
  struct PendingUpdate;

  void ensureGeometry();
  void rebuildGeometry();
  void recomputeOffsets();
  double contentHeight() const;
  bool rowExists(const IndexPath& indexPath) const;
  void layoutCells();
  void layoutSupplementaryViews();
  std::shared_ptr<TableViewCell> makeCell(const IndexPath& indexPath);
  void applyRowChanges(const std::vector<IndexPath>& deleted,
                       const std::vector<IndexPath>& inserted);

  // CellListView and ListView
  void delegateDidChange() override;
  void layoutContent() override;
  bool contentIsStale() const override;
  bool itemExists(const IndexPath& indexPath) override;

  // TouchSelectionTracker::Client
  std::optional<IndexPath> indexPathForTouchAt(Point point) override;
  Rect rectForTouchedItem(const IndexPath& indexPath) override;
  bool shouldHighlightTouchedItem(const IndexPath& indexPath) override;
  void touchHighlightDidChange(const IndexPath& indexPath, bool highlighted) override;
  void selectTouchedItem(const IndexPath& indexPath) override;

  std::shared_ptr<View> sectionView(long section, bool header);

  TableViewStyle style_ = TableViewStyle::Plain;

  std::map<std::string, CellFactory> factories_;
  std::optional<IndexPath> placeBeingAsked_;

  std::vector<Section> sections_;
  bool geometryValid_ = false;
  double geometryWidth_ = -1;
  std::map<IndexPath, double> measuredHeights_;
  std::map<long, std::shared_ptr<View>> headerViews_;
  std::map<long, std::shared_ptr<View>> footerViews_;

  double rowHeight_ = 44;
  double estimatedRowHeight_ = automaticDimension;
  double sectionHeaderHeight_ = automaticDimension;
  double sectionFooterHeight_ = automaticDimension;
  std::shared_ptr<View> tableHeaderView_;
  std::shared_ptr<View> tableFooterView_;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  Color separatorColor_ = Color::rgb255(200, 199, 204);
  EdgeInsets separatorInset_{0, 15, 0, 0};

  int updateDepth_ = 0;
  std::unique_ptr<PendingUpdate> pendingUpdate_;
};

}  // namespace platform

#endif  // PLATFORM_UI_TABLEVIEW_H_
