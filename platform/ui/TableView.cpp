/*
 * Lays out a scrolling list of sections and rows, with cells for the rows in view. The data
 * source's counts and the heights become sections_, a table of content offsets that hit testing,
 * scrolling and layout read. Changes clear geometryValid_ and ask for layout; the next reader
 * rebuilds the table through ensureGeometry. Rows with automatic heights start from an estimate
 * and are measured once their cells are laid out, which moves what lies below. Row insertions and
 * deletions renumber cells, selection and measured heights, or reload everything when the counts
 * disagree.
 */
#include "platform/ui/TableView.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace platform {

namespace {

// Used for an automatic row whose estimate is zero, negative or not a number, so that unmeasured
// rows still take up room.
constexpr double kFallbackRowHeight = 44;
// Upper limit on the measuring rounds in layoutCells, so that a callback which keeps reloading the
// table cannot hold layout in an endless loop.
constexpr int kMeasurePasses = 4;

// Offsets are running sums, so one NaN or infinite height would spoil the position of everything
// below it. Such heights, and negative ones, count as 0.
double sanitized(double height) {
  return std::isfinite(height) && height > 0 ? height : 0;
}

// Rows of `section` that deletions (old numbering) and insertions (new
// numbering) move `row` to; nullopt for a deleted row.
std::optional<long> movedRow(long section, long row, const std::vector<IndexPath>& deleted,
                             const std::vector<IndexPath>& inserted) {
  // Deletions come first, since insertions are numbered in the final list. Old row 4 with row 1
  // deleted and rows 0 and 3 inserted: the deletion gives 3, the insertion at 0 gives 4, and the
  // one at 3 gives 5.
  long r = row;
  for (const auto& d : deleted) {
    if (d.section != section) continue;
    if (d.row == row) return std::nullopt;
    if (d.row < row) --r;
  }
  std::vector<long> rows;
  for (const auto& i : inserted) {
    if (i.section == section) rows.push_back(i.row);
  }
  // Ascending order matters: each insertion is compared with a position that already counts the
  // insertions above it. Taken as 3 then 0 in a list where r is 2, the insertion at 3 would be
  // missed, giving 3 instead of 4.
  std::sort(rows.begin(), rows.end());
  for (long i : rows) {
    if (i <= r) ++r;
  }
  return r;
}

}  // namespace

// Geometry of one section in content coordinates. heights, automatic and rowTops are indexed by
// row and must be resized together; rebuildGeometry fills the heights and recomputeOffsets derives
// top and rowTops from them.
struct TableView::Section {
  double top = 0;  // the header's top
  double headerHeight = 0;
  std::vector<double> heights;
  // True where the row asked for an automatic height. The matching entry in heights is then an
  // estimate until layoutCells has measured the cell.
  std::vector<bool> automatic;
  std::vector<double> rowTops;  // one more than rows: the last is the rows' bottom
  double footerHeight = 0;

  long rows() const { return static_cast<long>(heights.size()); }
  double rowsTop() const { return top + headerHeight; }
  double rowsBottom() const { return rowTops.empty() ? rowsTop() : rowTops.back(); }
  double bottom() const { return rowsBottom() + footerHeight; }
};

// Row changes gathered between beginUpdates and endUpdates. Deleted paths use the numbering before
// the batch and inserted paths the numbering after it, whatever the order of the calls.
struct TableView::PendingUpdate {
  std::vector<IndexPath> deleted;
  std::vector<IndexPath> inserted;
};

TableView::TableView() : TableView(Rect{}) {}

TableView::TableView(const Rect& frame, TableViewStyle style) : CellListView(frame), style_(style) {
  setAlwaysBounceVertical(true);
}

TableView::~TableView() = default;

// ---- Data source and delegate -----------------------------------------------------

void TableView::delegateDidChange() {
  // Heights come from the delegate when there is one and from the table's own properties
  // otherwise, so a new delegate puts the stored offsets out of date.
  geometryValid_ = false;
  setNeedsLayout();
}

// ---- Cells --------------------------------------------------------------------------

void TableView::registerCellFactory(const std::string& identifier, CellFactory factory) {
  factories_[identifier] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
  // A reusable cell wins over a new one. placeBeingAsked_ tells the lookup which row the cell is
  // for; it is set while makeCell asks the data source or by the overload that takes an index
  // path.
  if (auto cell = reusableCell(identifier, placeBeingAsked_)) return cell;
  auto factory = factories_.find(identifier);
  // Null tells the caller to make a cell itself. The overload with an index path turns this into a
  // plain default cell instead, so its callers get a cell in any case.
  if (factory == factories_.end() || !factory->second) return nullptr;
  auto cell = factory->second(identifier);
  // Stamps the identifier on the new cell, so that a factory need not do so for the cell to be
  // found under that name later.
  if (cell) cell->setReuseIdentifier(identifier);
  return cell;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier, const IndexPath& indexPath) {
  // Saved and put back rather than cleared, because this call usually runs inside makeCell, which
  // has set a place of its own.
  const auto saved = placeBeingAsked_;
  placeBeingAsked_ = indexPath;
  auto cell = dequeueReusableCellWithIdentifier(identifier);
  placeBeingAsked_ = saved;
  if (!cell) {
    log::error("table view: no cell registered for reuse identifier \"{}\"", identifier);
    cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
  }
  return cell;
}

// ---- Data ---------------------------------------------------------------------------------

void TableView::reloadData() {
  resetForReload();
  // Measured heights are keyed by index path, and after a reload the same path may stand for
  // different content.
  measuredHeights_.clear();
  // Dropping the cached views, null entries included, makes sectionView ask the delegate again for
  // each section.
  for (auto* cache : {&headerViews_, &footerViews_}) {
    for (auto& [section, view] : *cache) {
      if (view) view->removeFromSuperview();
    }
    cache->clear();
  }
  geometryValid_ = false;
  setNeedsLayout();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation) {
  for (const auto& indexPath : indexPaths) {
    // The cell is taken out of the visible set, so the next layout finds none at this path and
    // asks the data source for a new one. The row also loses its selection and its measured
    // height, and a touch highlight on it ends.
    if (auto cell = visibleCells_.take(indexPath)) recycleCell(indexPath, cell);
    selection().erase(indexPath);
    measuredHeights_.erase(indexPath);
    touchTracker().endHighlightAt(indexPath);
  }
  geometryValid_ = false;
  setNeedsLayout();
}

void TableView::reloadSections(const std::vector<long>& sections, TableViewRowAnimation animation) {
  // The row counts are needed to list the rows of each section. Sections out of range are skipped.
  ensureGeometry();
  std::vector<IndexPath> rows;
  for (long s : sections) {
    if (s < 0 || s >= static_cast<long>(sections_.size())) continue;
    for (long r = 0; r < sections_[s].rows(); ++r) rows.emplace_back(r, s);
    // Forgets the section's header and footer, so the next layout asks the delegate for them
    // again.
    for (auto* cache : {&headerViews_, &footerViews_}) {
      if (auto found = cache->find(s); found != cache->end()) {
        if (found->second) found->second->removeFromSuperview();
        cache->erase(found);
      }
    }
  }
  // Rows that the section gained or lost are looked up again anyway.
  reloadRowsAtIndexPaths(rows, animation);
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation) {
  // Inside a batch the paths are just collected, because the data source's counts match the sum of
  // the changes and not each single call. pendingUpdate_ exists whenever the depth is above zero.
  if (updateDepth_ > 0) {
    pendingUpdate_->inserted.insert(pendingUpdate_->inserted.end(), indexPaths.begin(),
                                    indexPaths.end());
    return;
  }
  applyRowChanges({}, indexPaths);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation) {
  if (updateDepth_ > 0) {
    pendingUpdate_->deleted.insert(pendingUpdate_->deleted.end(), indexPaths.begin(),
                                   indexPaths.end());
    return;
  }
  applyRowChanges(indexPaths, {});
}

void TableView::beginUpdates() {
  // Batches nest: the outermost call creates the store and inner ones add to it.
  if (updateDepth_++ == 0) pendingUpdate_ = std::make_unique<PendingUpdate>();
}

void TableView::endUpdates() {
  // A call without a matching beginUpdates does nothing, and an inner one just lowers the depth.
  // The test for zero has to come first, or the count would drop below it.
  if (updateDepth_ == 0 || --updateDepth_ > 0) return;
  // Moved out before it is applied: applying calls the data source and recycles cells, and by then
  // the table is already outside the batch.
  auto update = std::move(pendingUpdate_);
  applyRowChanges(update->deleted, update->inserted);
}

void TableView::applyRowChanges(const std::vector<IndexPath>& deleted,
                                const std::vector<IndexPath>& inserted) {
  if (!geometryValid_) {
    // Nothing was laid out from the old counts: read the new ones.
    reloadData();
    return;
  }
  // Checks the changes against both sides: sections_ still holds the old counts, while the data
  // source already reports the new ones. The number of sections must be unchanged, and a section
  // that had 5 rows, lost 2 and gained 1 must now report 4.
  auto source = dataSource();
  const long sectionCount = source ? std::max(0L, source->numberOfSectionsInTableView(*this)) : 0;
  bool consistent = sectionCount == static_cast<long>(sections_.size());
  std::set<IndexPath> seenDeleted, seenInserted;
  for (long s = 0; consistent && s < sectionCount; ++s) {
    const long before = sections_[s].rows();
    const long after = std::max(0L, source->numberOfRowsInSection(*this, s));
    long removed = 0, added = 0;
    for (const auto& d : deleted) {
      if (d.section == s) {
        // The set's insert fails for a path given twice, which rejects the batch. Otherwise a
        // duplicate would count as two removed rows, while just one row goes.
        consistent = consistent && d.row >= 0 && d.row < before && seenDeleted.insert(d).second;
        ++removed;
      }
    }
    for (const auto& i : inserted) {
      if (i.section == s) {
        consistent = consistent && i.row >= 0 && i.row < after && seenInserted.insert(i).second;
        ++added;
      }
    }
    consistent = consistent && after == before - removed + added;
  }
  // Paths in sections that do not exist matched no section in the loop above, so they are caught
  // here.
  for (const auto& p : deleted)
    consistent = consistent && p.section >= 0 && p.section < sectionCount;
  for (const auto& p : inserted)
    consistent = consistent && p.section >= 0 && p.section < sectionCount;
  if (!consistent) {
    log::warn("table view: row changes do not match the data source's counts; reloading the table");
    reloadData();
    return;
  }

  // Maps an old index path to its new one, or to nothing when the row was deleted. Cells,
  // selection and measured heights go through this same mapping, so they stay in step with each
  // other.
  const auto move = [&](const IndexPath& p) -> std::optional<IndexPath> {
    if (auto row = movedRow(p.section, p.row, deleted, inserted)) return IndexPath(*row, p.section);
    return std::nullopt;
  };
  // The renumbered cells go into a fresh set because old and new paths overlap: with a row
  // inserted at 0, the cell of row 0 moves to row 1 while the old cell of row 1 is still filed
  // there.
  VisibleViews<IndexPath, TableViewCell> cells;
  std::vector<std::pair<IndexPath, std::shared_ptr<TableViewCell>>> removed;
  for (auto& [indexPath, cell] : visibleCells_.takeAll()) {
    if (auto to = move(indexPath))
      cells.set(*to, cell);
    else
      removed.emplace_back(indexPath, cell);
  }
  visibleCells_ = std::move(cells);
  std::set<IndexPath> selected;
  for (const auto& indexPath : selection()) {
    if (auto to = move(indexPath)) selected.insert(*to);
  }
  selection() = std::move(selected);
  std::map<IndexPath, double> measured;
  for (const auto& [indexPath, height] : measuredHeights_) {
    if (auto to = move(indexPath)) measured[*to] = height;
  }
  measuredHeights_ = std::move(measured);
  // The highlight belongs to a place by its old number, which may now be another row.
  touchTracker().endHighlight();
  geometryValid_ = false;
  setNeedsLayout();
  // Recycling comes last because it may call the delegate. By then cells, selection and heights
  // use the new numbering and the geometry is marked stale, so a callback that reads the table
  // gets the new rows.
  for (const auto& [indexPath, cell] : removed) recycleCell(indexPath, cell);
}

long TableView::numberOfSections() {
  // Reading a count can rebuild the geometry, and so call the data source and the delegate.
  ensureGeometry();
  return static_cast<long>(sections_.size());
}

long TableView::numberOfRowsInSection(long section) {
  ensureGeometry();
  if (section < 0 || section >= static_cast<long>(sections_.size())) return 0;
  return sections_[section].rows();
}

// ---- Heights and look --------------------------------------------------------------------------

void TableView::setRowHeight(double height) {
  // The heights set here and below feed rebuildGeometry: row and section heights are used when
  // there is no delegate, and the estimate for automatic rows in that same case.
  rowHeight_ = height;
  geometryValid_ = false;
  setNeedsLayout();
}

void TableView::setEstimatedRowHeight(double height) {
  estimatedRowHeight_ = height;
  geometryValid_ = false;
  setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
  sectionHeaderHeight_ = height;
  geometryValid_ = false;
  setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
  sectionFooterHeight_ = height;
  geometryValid_ = false;
  setNeedsLayout();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (view == tableHeaderView_) return;
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  if (tableHeaderView_) addSubview(tableHeaderView_);
  // The sections start below this view, so its height shifts the offset of every row.
  geometryValid_ = false;
  setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (view == tableFooterView_) return;
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) addSubview(tableFooterView_);
  geometryValid_ = false;
  setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  // Separators take no room in the geometry, so a new layout is enough: layoutCells passes style,
  // colour and inset to each cell it places.
  separatorStyle_ = style;
  setNeedsLayout();
}

void TableView::setSeparatorColor(const Color& color) {
  separatorColor_ = color;
  setNeedsLayout();
}

void TableView::setSeparatorInset(const EdgeInsets& inset) {
  separatorInset_ = inset;
  setNeedsLayout();
}

// ---- Geometry
// ----------------------------------------------------------------------------------------

void TableView::ensureGeometry() {
  // The width is part of what makes the geometry valid. A resized table is rebuilt at the next
  // read, even though nothing cleared the flag.
  if (!geometryValid_ || geometryWidth_ != bounds().width()) {
    if (geometryValid_) measuredHeights_.clear();  // a new width measures rows anew
    rebuildGeometry();
  }
}

std::shared_ptr<View> TableView::sectionView(long section, bool header) {
  auto& cache = header ? headerViews_ : footerViews_;
  // A null answer is cached as well, so a delegate without a view for this section is not asked
  // again on each layout. The entry stays until a reload drops it or the section ceases to exist.
  if (auto found = cache.find(section); found != cache.end()) return found->second;
  std::shared_ptr<View> view;
  if (auto d = delegate())
    view = header ? d->viewForHeaderInSection(*this, section)
                  : d->viewForFooterInSection(*this, section);
  cache[section] = view;
  return view;
}

void TableView::rebuildGeometry() {
  geometryValid_ = true;  // before asking: a callback that reads geometry must not recurse
  geometryWidth_ = bounds().width();
  auto source = dataSource();
  auto d = delegate();
  const long sectionCount = source ? std::max(0L, source->numberOfSectionsInTableView(*this)) : 0;
  // Views of sections that no longer exist leave.
  for (auto* cache : {&headerViews_, &footerViews_}) {
    for (auto it = cache->begin(); it != cache->end();) {
      if (it->first >= sectionCount) {
        if (it->second) it->second->removeFromSuperview();
        it = cache->erase(it);
      } else {
        ++it;
      }
    }
  }
  // Built aside and swapped in at the end, so a callback that reads the table meanwhile sees the
  // previous complete sections and not a half-filled list.
  std::vector<Section> sections(static_cast<size_t>(sectionCount));
  for (long s = 0; s < sectionCount; ++s) {
    Section& section = sections[s];
    const long rows = std::max(0L, source->numberOfRowsInSection(*this, s));
    for (int which = 0; which < 2; ++which) {
      const bool header = which == 0;
      double height = d ? (header ? d->heightForHeaderInSection(*this, s)
                                  : d->heightForFooterInSection(*this, s))
                        : (header ? sectionHeaderHeight_ : sectionFooterHeight_);
      // An automatic header or footer takes the height its view already has, so the view is
      // fetched now, even for a section off screen. Without a view the height is 0.
      if (height == automaticDimension) {
        auto view = sectionView(s, header);
        height = view ? view->frame().height() : 0;
      }
      (header ? section.headerHeight : section.footerHeight) = sanitized(height);
    }
    section.heights.resize(static_cast<size_t>(rows));
    section.automatic.resize(static_cast<size_t>(rows));
    for (long r = 0; r < rows; ++r) {
      const IndexPath indexPath(r, s);
      double height = d ? d->heightForRowAtIndexPath(*this, indexPath) : rowHeight_;
      const bool automatic = height == automaticDimension;
      if (automatic) {
        // A height measured earlier is better than an estimate. Using it keeps rows already seen
        // from jumping back to their estimated size at each rebuild.
        if (auto measured = measuredHeights_.find(indexPath); measured != measuredHeights_.end()) {
          height = measured->second;
        } else {
          height = d ? d->estimatedHeightForRowAtIndexPath(*this, indexPath) : estimatedRowHeight_;
          // Written as a negated comparison so that NaN, which fails every comparison, takes the
          // fallback too.
          if (!(height > 0)) height = kFallbackRowHeight;
        }
      }
      section.heights[r] = sanitized(height);
      section.automatic[r] = automatic;
    }
  }
  sections_ = std::move(sections);
  recomputeOffsets();
}

void TableView::recomputeOffsets() {
  // Turns heights into positions without asking the data source or delegate, so layoutCells can
  // call it after measuring. With a table header of 50, a section header of 20, two rows of 44 and
  // a footer of 10, top is 50, rowTops is 70, 114, 158, and the next section starts at 168.
  double y = tableHeaderView_ ? sanitized(tableHeaderView_->frame().height()) : 0;
  for (auto& section : sections_) {
    section.top = y;
    y += section.headerHeight;
    section.rowTops.resize(section.heights.size() + 1);
    for (size_t r = 0; r < section.heights.size(); ++r) {
      section.rowTops[r] = y;
      y += section.heights[r];
    }
    section.rowTops.back() = y;
    y += section.footerHeight;
  }
}

double TableView::contentHeight() const {
  // Reads sections_ as it stands, so callers bring the geometry up to date first. Without
  // sections, just the table's header and footer count.
  double y = sections_.empty()
                 ? (tableHeaderView_ ? sanitized(tableHeaderView_->frame().height()) : 0)
                 : sections_.back().bottom();
  if (tableFooterView_) y += sanitized(tableFooterView_->frame().height());
  return y;
}

bool TableView::itemExists(const IndexPath& indexPath) {
  ensureGeometry();
  return rowExists(indexPath);
}

// The check without a rebuild, for callers that have already ensured the geometry or, like
// layoutCells, must not replace it halfway through a pass.
bool TableView::rowExists(const IndexPath& indexPath) const {
  return indexPath.section >= 0 && indexPath.section < static_cast<long>(sections_.size()) &&
         indexPath.row >= 0 && indexPath.row < sections_[indexPath.section].rows();
}

Rect TableView::rectForSection(long section) {
  ensureGeometry();
  if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
  const Section& s = sections_[section];
  return {0, s.top, bounds().width(), s.bottom() - s.top};
}

Rect TableView::rectForHeaderInSection(long section) {
  ensureGeometry();
  if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
  const Section& s = sections_[section];
  return {0, s.top, bounds().width(), s.headerHeight};
}

Rect TableView::rectForFooterInSection(long section) {
  ensureGeometry();
  if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
  const Section& s = sections_[section];
  return {0, s.rowsBottom(), bounds().width(), s.footerHeight};
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
  ensureGeometry();
  if (!rowExists(indexPath)) return {};
  const Section& s = sections_[indexPath.section];
  return {0, s.rowTops[indexPath.row], bounds().width(), s.heights[indexPath.row]};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
  ensureGeometry();
  if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
  for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
    const Section& section = sections_[s];
    // Headers, footers and empty sections fall outside this range, so a point on them yields no
    // row.
    if (point.y < section.rowsTop() || point.y >= section.rowsBottom()) continue;
    // Finds the first top below the point; the row before it holds the point. With tops 0, 44, 44,
    // 88 and y at 44 this gives index 3, so row 2: the row of height 0 at index 1 is passed over,
    // and an edge belongs to the lower row.
    auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), point.y);
    const long row = static_cast<long>(it - section.rowTops.begin()) - 1;
    if (row >= 0 && row < section.rows()) return IndexPath(row, s);
  }
  return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect) {
  ensureGeometry();
  std::vector<IndexPath> out;
  const double top = rect.minY(), bottom = rect.maxY();
  for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
    const Section& section = sections_[s];
    // Sections wholly above or below the rect are skipped. rowTops has at least one entry once
    // recomputeOffsets has run, so stepping past its start below is valid even without rows.
    if (section.rowsBottom() < top || section.rowsTop() > bottom) continue;
    // The first row whose bottom is not above the rect's top.
    auto first = std::lower_bound(section.rowTops.begin() + 1, section.rowTops.end(), top);
    // rowTops from index 1 on are the rows' bottoms. With tops 0, 44, 88, 132 and a rect from 50,
    // the search stops at 88, index 2, so the loop starts at row 1.
    for (long r = static_cast<long>(first - section.rowTops.begin()) - 1; r < section.rows(); ++r) {
      const double y = section.rowTops[r], h = section.heights[r];
      if (y >= bottom) break;
      // A row that merely touches the rect's top edge does not count. A row of height 0 has no
      // extent to overlap with, so it counts by its position alone.
      const bool meets = h > 0 ? (y + h > top) : (y >= top);
      if (meets) out.emplace_back(r, s);
    }
  }
  return out;
}

// ---- Layout
// -----------------------------------------------------------------------------------------------

bool TableView::contentIsStale() const {
  // The same test as in ensureGeometry, but without rebuilding, so it can be asked without calling
  // back into the data source.
  return !geometryValid_ || geometryWidth_ != bounds().width();
}

void TableView::layoutContent() {
  ensureGeometry();
  const double width = bounds().width();
  if (tableHeaderView_) {
    const Rect f = tableHeaderView_->frame();
    tableHeaderView_->setFrame({0, 0, width, f.height()});
  }
  // Cells come first because measuring them can move section edges. The headers and footers, and
  // then the table's footer, are placed from the final offsets.
  layoutCells();
  layoutSupplementaryViews();
  if (tableFooterView_) {
    const Rect f = tableFooterView_->frame();
    const double top = sections_.empty()
                           ? (tableHeaderView_ ? tableHeaderView_->frame().height() : 0)
                           : sections_.back().bottom();
    tableFooterView_->setFrame({0, top, width, f.height()});
  }
}

void TableView::layoutCells() {
  const double width = bounds().width();
  // Each pass places the rows in view and measures the automatic ones. If a row estimated at 44
  // measures 60, those below move down by 16 and the rows in view may differ, so another pass
  // runs. Usually one without changes ends the loop.
  for (int pass = 0; pass < kMeasurePasses; ++pass) {
    setContentSize({width, contentHeight()});
    const auto wanted = indexPathsForRowsInRect(bounds());
    const std::set<IndexPath> wantedSet(wanted.begin(), wanted.end());
    // Gathered first: a delegate hearing of a cell that leaves may reload.
    recycleCellsUnless([&](const IndexPath& p) { return wantedSet.count(p) > 0; });
    bool heightsChanged = false;
    for (const auto& indexPath : wanted) {
      if (!geometryValid_ || !rowExists(indexPath))
        break;  // a callback reloaded the table; the next pass starts over
      std::shared_ptr<TableViewCell> cell = visibleCells_.find(indexPath);
      if (!cell) {
        cell = makeCell(indexPath);
        displayCell(indexPath, cell);
      }
      Section& section = sections_[indexPath.section];
      cell->setFrame({0, section.rowTops[indexPath.row], width, section.heights[indexPath.row]});
      cell->configureSeparator(separatorStyle_ != TableViewCellSeparatorStyle::None,
                               separatorColor_, separatorInset_);
      // A row is measured once and its height remembered; otherwise a cell whose size varies
      // between passes could keep the loop going.
      if (section.automatic[indexPath.row] && !measuredHeights_.count(indexPath)) {
        // The cell already has the table's width from setFrame. Laying it out first lets its
        // content settle at that width before it is asked for its size.
        cell->layoutIfNeeded();
        const double measured = sanitized(cell->sizeThatFits({width, 0}).height);
        measuredHeights_[indexPath] = measured;
        if (measured != section.heights[indexPath.row]) {
          section.heights[indexPath.row] = measured;
          heightsChanged = true;
        }
      }
    }
    // A callback made the geometry stale during the pass, so the offsets used above no longer
    // hold. It is rebuilt and the next pass finds the rows in view afresh.
    if (!geometryValid_) {
      ensureGeometry();
      continue;
    }
    if (!heightsChanged) break;
    recomputeOffsets();
  }
  // Cells whose rows moved in the last pass still need their frames.
  for (const auto& [indexPath, cell] : visibleCells_.byKey()) {
    if (rowExists(indexPath)) {
      const Section& section = sections_[indexPath.section];
      cell->setFrame({0, section.rowTops[indexPath.row], width, section.heights[indexPath.row]});
    }
  }
}

void TableView::layoutSupplementaryViews() {
  const double width = bounds().width();
  const Rect visible = bounds();
  // The top edge of the area not covered by the content inset, where a pinned header sits.
  const double pinTop = visible.minY() + adjustedContentInset().top;
  for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
    const Section& section = sections_[s];
    const bool sectionShown = section.bottom() > visible.minY() && section.top < visible.maxY();
    for (int which = 0; which < 2; ++which) {
      const bool header = which == 0;
      const double height = header ? section.headerHeight : section.footerHeight;
      auto& cache = header ? headerViews_ : footerViews_;
      auto cached = cache.find(s);
      if (!sectionShown || height <= 0) {
        // The view leaves the screen but stays in the cache, so it can return without asking the
        // delegate. A section off screen and a height of 0 are treated alike.
        if (cached != cache.end() && cached->second) cached->second->removeFromSuperview();
        continue;
      }
      auto view = sectionView(s, header);
      if (!view) continue;
      double y = header ? section.top : section.rowsBottom();
      // For a section from 100 to 400 with a header of 30: pinTop 50 leaves the header at 100,
      // pinTop 250 pins it at 250, and pinTop 390 stops it at 370, where the section's end pushes
      // it out.
      if (header) {
        // Plain tables keep the header of the section on screen at the top.
        y = std::max(y, std::min(pinTop, section.bottom() - height));
      }
      view->setFrame({0, y, width, height});
      // Cells added during this layout would otherwise cover the headers and footers, so views
      // already in place are raised again.
      if (view->superview() != this)
        addSubview(view);
      else
        bringSubviewToFront(view);
    }
  }
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& indexPath) {
  std::shared_ptr<TableViewCell> cell;
  if (auto source = dataSource()) {
    // The place is set around the call so that a dequeue without an index path still knows its
    // row, and restored afterwards in case requests nest. Without a data source a null cell goes
    // to adoptCell.
    const auto saved = placeBeingAsked_;
    placeBeingAsked_ = indexPath;
    cell = source->cellForRowAtIndexPath(*this, indexPath);
    placeBeingAsked_ = saved;
  }
  return adoptCell(std::move(cell));
}

// ---- Visible cells
// ----------------------------------------------------------------------------------------

std::shared_ptr<View> TableView::headerViewForSection(long section) {
  // Brings the layout up to date first. The superview test matters because the cache also holds
  // views of sections that are scrolled away, for which this returns null.
  updateIfNeeded();
  auto found = headerViews_.find(section);
  return found != headerViews_.end() && found->second && found->second->superview() == this
             ? found->second
             : nullptr;
}

std::shared_ptr<View> TableView::footerViewForSection(long section) {
  updateIfNeeded();
  auto found = footerViews_.find(section);
  return found != footerViews_.end() && found->second && found->second->superview() == this
             ? found->second
             : nullptr;
}

// ---- Scrolling
// ----------------------------------------------------------------------------------------------

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position,
                                       bool animated) {
  ensureGeometry();
  if (!rowExists(indexPath)) return;
  // Sets the content size from the current geometry before the offset limits are read below; after
  // a change of rows they would otherwise reflect the old size.
  setContentSize({bounds().width(), contentHeight()});
  const Rect row = rectForRowAtIndexPath(indexPath);
  const EdgeInsets inset = adjustedContentInset();
  const Rect visible = bounds();
  const double visibleTop = visible.minY() + inset.top;
  const double visibleBottom = visible.maxY() - inset.bottom;
  // None means the least movement: a row cut off at the top goes to the top, one cut off at the
  // bottom goes to the bottom, and a row fully in view causes no scrolling.
  if (position == TableViewScrollPosition::None) {
    if (row.minY() < visibleTop)
      position = TableViewScrollPosition::Top;
    else if (row.maxY() > visibleBottom)
      position = TableViewScrollPosition::Bottom;
    else
      return;
  }
  double y = visible.minY();
  switch (position) {
    case TableViewScrollPosition::Top: y = row.minY() - inset.top; break;
    case TableViewScrollPosition::Middle:
      // Centres the row in the area between the insets. With a height of 600, insets of 100 and 50
      // and a row centred at 1000, y is 1000 - 225 - 100 = 675, so the clear area runs from 775 to
      // 1225.
      y = row.midY() - (visible.height() - inset.top - inset.bottom) / 2 - inset.top;
      break;
    case TableViewScrollPosition::Bottom: y = row.maxY() - visible.height() + inset.bottom; break;
    case TableViewScrollPosition::None: break;
  }
  // Rows near either end cannot reach the wanted position without leaving the content, so the
  // offset stops at the limit.
  y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset({contentOffset().x, y}, animated);
}

void TableView::scrollToNearestSelectedRowAtScrollPosition(TableViewScrollPosition position,
                                                           bool animated) {
  if (auto row = indexPathForSelectedRow()) scrollToRowAtIndexPath(*row, position, animated);
}

// ---- Selection
// ----------------------------------------------------------------------------------------------

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selection().empty()) return std::nullopt;
  // The selection is an ordered set, so with several rows selected this is the first by index path
  // and not the latest chosen.
  return *selection().begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
  return {selection().begin(), selection().end()};
}

void TableView::selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated,
                                     TableViewScrollPosition scrollPosition) {
  // Holds the table alive through the delegate calls, which may release its last other owner. Here
  // a scroll position of None means no scrolling at all, unlike in scrollToRowAtIndexPath.
  const auto keep = weak_from_this().lock();
  if (selectByCode(indexPath, animated) && scrollPosition != TableViewScrollPosition::None)
    scrollToRowAtIndexPath(*indexPath, scrollPosition, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
  const auto keep = weak_from_this().lock();
  deselectByCode(indexPath, animated);
}

// Handles a tap in the order will, change, did. The will calls may name another row or refuse with
// nullopt, which is why the code goes on with the returned path and not the tapped one.
void TableView::selectTouchedItem(const IndexPath& tapped) {
  const auto keep = weak_from_this().lock();
  auto d = delegate();
  if (allowsMultipleSelection() && selection().count(tapped)) {
    // In multiple selection a tap on a selected row deselects it.
    const auto off =
        d ? d->willDeselectRowAtIndexPath(*this, tapped) : std::optional<IndexPath>(tapped);
    // Checked again because the delegate may have named a row that is not selected, or changed the
    // selection during the call.
    if (!off || !selection().count(*off)) return;
    setItemSelected(*off, false, true);
    if (d) d->didDeselectRowAtIndexPath(*this, *off);
    return;
  }
  const auto target =
      d ? d->willSelectRowAtIndexPath(*this, tapped) : std::optional<IndexPath>(tapped);
  // The delegate may name a row that does not exist, or change the table while it is asked.
  if (!target || !rowExists(*target)) return;
  if (!allowsMultipleSelection()) {
    // Walks a copy, since deselecting changes the set. The old rows go before the new one is
    // selected, and a row the delegate refuses to deselect stays selected. Tapping the selected
    // row again skips this but still reports a selection.
    for (const auto& row : indexPathsForSelectedRows()) {
      if (row == *target) continue;
      const auto off =
          d ? d->willDeselectRowAtIndexPath(*this, row) : std::optional<IndexPath>(row);
      if (!off || !selection().count(*off)) continue;
      setItemSelected(*off, false, true);
      if (d) d->didDeselectRowAtIndexPath(*this, *off);
    }
  }
  setItemSelected(*target, true, true);
  if (d) d->didSelectRowAtIndexPath(*this, *target);
}

// ---- Touches
// ------------------------------------------------------------------------------------------------

std::optional<IndexPath> TableView::indexPathForTouchAt(Point point) {
  return indexPathForRowAtPoint(point);
}

Rect TableView::rectForTouchedItem(const IndexPath& indexPath) {
  return rectForRowAtIndexPath(indexPath);
}

bool TableView::shouldHighlightTouchedItem(const IndexPath& indexPath) {
  auto d = delegate();
  return !d || d->shouldHighlightRowAtIndexPath(*this, indexPath);
}

// The delegate is told even when no cell is found for the row. Ending a highlight looks just among
// the visible cells, as a cell that has left no longer stands for this row.
void TableView::touchHighlightDidChange(const IndexPath& row, bool highlighted) {
  if (highlighted) {
    if (auto cell = cellForRowAtIndexPath(row)) cell->setHighlighted(true, false);
    if (auto d = delegate()) d->didHighlightRowAtIndexPath(*this, row);
    return;
  }
  if (auto cell = visibleCells_.find(row)) cell->setHighlighted(false, false);
  if (auto d = delegate()) d->didUnhighlightRowAtIndexPath(*this, row);
}

}  // namespace platform
