#ifndef PLATFORM_UI_CELLLISTVIEW_H_
#define PLATFORM_UI_CELLLISTVIEW_H_
// The cells of a list view (TableView, CollectionView): only the items on
// screen have one; a cell that leaves goes back to the reuse pool under its
// identifier (ReusePool), and the list's delegate hears of cells that come
// and go (willDisplayCell, didEndDisplayingCell). `List` is the list class,
// `Cell` its cell class; the data source and the delegate (both held
// weakly) are the list's own kinds.
#include "platform/ui/IndexPath.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/VisibleViews.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

template <class List, class Cell, class DataSource, class Delegate>
class CellListView : public ListView {
 public:
  // Reads everything again (List::reloadData).
  void setDataSource(std::weak_ptr<DataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    list().reloadData();
  }
  std::shared_ptr<DataSource> dataSource() const { return dataSource_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<Delegate> delegate) {
    ScrollView::setDelegate(delegate);
    delegate_ = std::move(delegate);
    delegateDidChange();
  }
  std::shared_ptr<Delegate> delegate() const { return delegate_.lock(); }

  // These run a pending layout first, so they answer for the current
  // offset and data.
  std::optional<IndexPath> indexPathForCell(const Cell& cell) {
    updateIfNeeded();
    return visibleCells_.keyOf(cell);
  }
  std::vector<std::shared_ptr<Cell>> visibleCells() {
    updateIfNeeded();
    return visibleCells_.views();
  }

 protected:
  using ListView::ListView;

  // The new delegate may size the items otherwise.
  virtual void delegateDidChange() = 0;

  // The visible cell at `indexPath`, after a pending layout.
  std::shared_ptr<Cell> visibleCellAt(const IndexPath& indexPath) {
    updateIfNeeded();
    return visibleCells_.find(indexPath);
  }
  std::vector<IndexPath> visibleIndexPaths() {
    updateIfNeeded();
    return visibleCells_.keys();
  }

  // A cell waiting under `identifier` (the one last shown at `place` when
  // there is one), ready for reuse; nullptr when none waits.
  std::shared_ptr<Cell> reusableCell(const std::string& identifier,
                                     const std::optional<IndexPath>& place) {
    auto cell = cellPool_.dequeue(identifier, place);
    if (cell) cell->prepareForReuse();
    return cell;
  }
  // The data source's cell for a place (a plain one when it gave none); a
  // cell handed out twice leaves its old place.
  std::shared_ptr<Cell> adoptCell(std::shared_ptr<Cell> cell) {
    if (!cell) cell = std::make_shared<Cell>();
    visibleCells_.forget(cell);
    return cell;
  }
  // Shows a new cell at `indexPath` with its selection.
  void displayCell(const IndexPath& indexPath, const std::shared_ptr<Cell>& cell) {
    visibleCells_.set(indexPath, cell);
    if (cell->superview() != this) insertSubview(cell, 0);
    cell->setSelected(selection().count(indexPath) > 0);
    if (auto d = delegate()) d->willDisplayCell(list(), *cell, indexPath);
  }
  // The cell leaves the screen and waits in the pool.
  void recycleCell(const IndexPath& indexPath, const std::shared_ptr<Cell>& cell) {
    touchTracker().endHighlightAt(indexPath);
    cell->removeFromSuperview();
    if (auto d = delegate()) d->didEndDisplayingCell(list(), *cell, indexPath);
    if (!cell->reuseIdentifier().empty())
      cellPool_.enqueue(cell->reuseIdentifier(), cell, indexPath);
  }
  // Recycles the cells of the places `keep` rejects (every cell without
  // one); gathered first, since a delegate hearing of a cell that leaves
  // may reload.
  template <class Keep>
  void recycleCellsUnless(Keep keep) {
    for (const auto& [indexPath, cell] : visibleCells_.takeUnless(keep))
      recycleCell(indexPath, cell);
  }
  void recycleAllCells() {
    for (const auto& [indexPath, cell] : visibleCells_.takeAll()) recycleCell(indexPath, cell);
  }
  // Forgets the selection and the touched item before the list reads its
  // data again; the cells go back to the pool.
  void resetForReload() {
    recycleAllCells();
    selection().clear();
    touchTracker().endHighlight();
  }

  // ListView
  void showCellSelected(const IndexPath& indexPath, bool selected, bool animated) override {
    auto cell = visibleCells_.find(indexPath);
    if (!cell) return;
    if constexpr (requires { cell->setSelected(selected, animated); })
      cell->setSelected(selected, animated);
    else
      cell->setSelected(selected);
  }

  VisibleViews<IndexPath, Cell> visibleCells_;

 private:
  List& list() { return static_cast<List&>(*this); }

  ReusePool<Cell> cellPool_;
  std::weak_ptr<DataSource> dataSource_;
  std::weak_ptr<Delegate> delegate_;
};

}  // namespace platform

#endif  // PLATFORM_UI_CELLLISTVIEW_H_
