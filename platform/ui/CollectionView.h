#ifndef PLATFORM_UI_COLLECTIONVIEW_H_
#define PLATFORM_UI_COLLECTIONVIEW_H_
// A collection view: items in sections placed by a flow layout, in a scroll
// view. It reads its data source, tells its delegate about selection and
// lets it size items for the layout; both are held weakly.
//
// Only the items (and supplementary views) on screen have views: each
// layout pass places those that meet the visible rect and returns the
// others to their reuse pools. A cell dequeued for an item is the one last
// shown there when it waits under the same identifier, so reloading binds
// the same cell object again.
//
// Selection by code tells the delegate nothing and updates the cells
// (setSelected); a tap on an item highlights it while the finger is down,
// then selects it (shouldSelect, the previous item's deselection with
// didDeselect, didSelect). A tap on the selected item selects it again (in
// multiple selection it deselects it). reloadData clears the selection.
#include "platform/ui/CellListView.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/VisibleViews.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where scrollToItem puts the item; one vertical and one horizontal
// position may be combined.
enum class CollectionViewScrollPosition : std::uint32_t {
  None = 0,
  Top = 1 << 0,
  CenteredVertically = 1 << 1,
  Bottom = 1 << 2,
  Left = 1 << 3,
  CenteredHorizontally = 1 << 4,
  Right = 1 << 5,
};
constexpr CollectionViewScrollPosition operator|(CollectionViewScrollPosition l,
                                                 CollectionViewScrollPosition r) {
  return static_cast<CollectionViewScrollPosition>(static_cast<std::uint32_t>(l) |
                                                   static_cast<std::uint32_t>(r));
}
constexpr bool hasPosition(CollectionViewScrollPosition set, CollectionViewScrollPosition p) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(p)) != 0;
}

// The data source and the delegate, selection flags, pull to refresh, the
// touches, visibleCells and indexPathForCell are CellListView's and
// ListView's.
class CollectionView : public CellListView<CollectionView, CollectionViewCell,
                                           CollectionViewDataSource, CollectionViewDelegate> {
 public:
  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(const Rect& frame)>;
  using SupplementaryFactory =
      std::function<std::shared_ptr<CollectionReusableView>(const Rect& frame)>;

  // A flow layout with the default settings when none is given.
  explicit CollectionView(const Rect& frame = {},
                          std::shared_ptr<CollectionViewFlowLayout> layout = nullptr);
  ~CollectionView() override;

  const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }
  void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);

  // ---- Cells and supplementary views ----------------------------------------
  void registerCellFactory(const std::string& identifier, CellFactory factory);
  // Cells of class Cell, made as Cell(frame).
  template <class Cell>
  void registerClass(const std::string& identifier) {
    registerCellFactory(identifier,
                        [](const Rect& frame) { return std::make_shared<Cell>(frame); });
  }
  // A waiting cell (the one last shown at indexPath, when there is one),
  // else a new one from the factory. Never nullptr: without a factory it
  // logs the mistake and makes a plain cell.
  std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
      const std::string& identifier, const IndexPath& indexPath);
  template <class Cell>
  std::shared_ptr<Cell> dequeueReusableCell(const std::string& identifier,
                                            const IndexPath& indexPath) {
    return std::dynamic_pointer_cast<Cell>(
        dequeueReusableCellWithReuseIdentifier(identifier, indexPath));
  }

  void registerSupplementaryFactory(const std::string& kind, const std::string& identifier,
                                    SupplementaryFactory factory);
  template <class V>
  void registerClassForSupplementaryViewOfKind(const std::string& kind,
                                               const std::string& identifier) {
    registerSupplementaryFactory(kind, identifier,
                                 [](const Rect& frame) { return std::make_shared<V>(frame); });
  }
  std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
      const std::string& kind, const std::string& identifier, const IndexPath& indexPath);
  template <class V>
  std::shared_ptr<V> dequeueReusableSupplementaryView(const std::string& kind,
                                                      const std::string& identifier,
                                                      const IndexPath& indexPath) {
    return std::dynamic_pointer_cast<V>(
        dequeueReusableSupplementaryViewOfKind(kind, identifier, indexPath));
  }

  // ---- Data -------------------------------------------------------------------
  void reloadData();
  void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
  void reloadSections(const std::vector<long>& sections);
  long numberOfSections();
  long numberOfItemsInSection(long section);

  // ---- Geometry (content coordinates) -----------------------------------------
  std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
      const IndexPath& indexPath);
  std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryElementOfKind(
      const std::string& kind, const IndexPath& indexPath);
  // The item's frame; zero when the item does not exist.
  Rect frameForItemAtIndexPath(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForItemAtPoint(Point point);

  // ---- Visible views (they run a pending layout first) -----------------------
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath) {
    return visibleCellAt(indexPath);
  }
  std::vector<IndexPath> indexPathsForVisibleItems() { return visibleIndexPaths(); }
  std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(
      const std::string& kind, const IndexPath& indexPath);

  // ---- Scrolling --------------------------------------------------------------
  // Brings the item to the given place (None: the least move), kept
  // inside the content.
  void scrollToItemAtIndexPath(const IndexPath& indexPath, CollectionViewScrollPosition position,
                               bool animated);

  // ---- Selection --------------------------------------------------------------
  std::vector<IndexPath> indexPathsForSelectedItems() const {
    return {selection().begin(), selection().end()};
  }
  // No delegate calls; nullopt deselects every item.
  void selectItemAtIndexPath(std::optional<IndexPath> indexPath, bool animated,
                             CollectionViewScrollPosition scrollPosition);
  void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

 private:
  friend class CollectionViewFlowLayout;
  using SupplementaryKey = std::pair<std::string, IndexPath>;

  void ensureCounts();
  bool inCounts(const IndexPath& indexPath) const;
  std::shared_ptr<CollectionViewCell> makeCell(const IndexPath& indexPath);
  void recycleSupplementary(const SupplementaryKey& key,
                            const std::shared_ptr<CollectionReusableView>& view);
  void invalidateLayout();

  // CellListView and ListView
  void delegateDidChange() override { invalidateLayout(); }
  void layoutContent() override;
  bool contentIsStale() const override;
  bool itemExists(const IndexPath& indexPath) override;

  // TouchSelectionTracker::Client
  std::optional<IndexPath> indexPathForTouchAt(Point point) override;
  Rect rectForTouchedItem(const IndexPath& indexPath) override;
  bool shouldHighlightTouchedItem(const IndexPath& indexPath) override;
  void touchHighlightDidChange(const IndexPath& indexPath, bool highlighted) override;
  void selectTouchedItem(const IndexPath& indexPath) override;

  std::shared_ptr<CollectionViewFlowLayout> layout_;

  std::map<std::string, CellFactory> cellFactories_;
  std::map<std::string, SupplementaryFactory>
      supplementaryFactories_;  // by kind + "/" + identifier
  ReusePool<CollectionReusableView> supplementaryPool_;
  VisibleViews<SupplementaryKey, CollectionReusableView> visibleSupplementary_;

  bool countsValid_ = false;
  std::vector<long> counts_;
};

}  // namespace platform

#endif  // PLATFORM_UI_COLLECTIONVIEW_H_
