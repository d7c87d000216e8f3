/*
 * Turns the data source's counts and the flow layout's attributes into the views on screen. Two
 * flags drive it: countsValid_ for the cached counts and the layout's valid_ for its geometry; a
 * reload clears both, a layout change only the second, and the next layout pass catches up. That
 * pass recycles what has left the visible rect before it asks for new views, so the data source
 * can dequeue the ones just freed. Taps and selection by code end in the same selection set, but
 * the tap path here also consults the delegate.
 */
#include "platform/ui/CollectionView.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <set>

namespace platform {

namespace {

// Joins both parts, so "header" and "title" give "header/title". Registering, dequeuing and
// recycling must all build the key here, or a view would wait where no dequeue finds it.
std::string supplementaryPoolKey(const std::string& kind, const std::string& identifier) {
  return kind + "/" + identifier;
}

}  // namespace

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : CellListView(frame) {
  // The setter ignores null, so a default layout is made here; after this layout_ is never null,
  // and the other methods use it unchecked.
  setCollectionViewLayout(layout ? std::move(layout)
                                 : std::make_shared<CollectionViewFlowLayout>());
}

CollectionView::~CollectionView() {
  // The layout is shared and may outlive this view, so its back pointer is cleared unless it
  // already names another view.
  if (layout_ && layout_->collectionView() == this) layout_->setCollectionView(nullptr);
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
  if (!layout || layout == layout_) return;
  if (layout_ && layout_->collectionView() == this) layout_->setCollectionView(nullptr);
  // A layout serves one collection view at a time: the other one gets a
  // fresh default layout.
  if (CollectionView* other = layout->collectionView(); other && other != this) {
    // The other view gets its replacement before this one takes the layout, so it is not left
    // without one. The back pointer of the layout being moved is overwritten below by
    // setCollectionView(this).
    other->layout_ = std::make_shared<CollectionViewFlowLayout>();
    other->layout_->setCollectionView(other);
    other->invalidateLayout();
  }
  layout_ = std::move(layout);
  layout_->setCollectionView(this);
  invalidateLayout();
}

void CollectionView::invalidateLayout() {
  // Marks the geometry only; callers whose data changed must also clear countsValid_, or the
  // layout would be worked out again from the old counts.
  if (layout_) layout_->valid_ = false;
  setNeedsLayout();
}

// ---- Cells and supplementary views ------------------------------------------------

void CollectionView::registerCellFactory(const std::string& identifier, CellFactory factory) {
  cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryFactory(const std::string& kind,
                                                  const std::string& identifier,
                                                  SupplementaryFactory factory) {
  supplementaryFactories_[supplementaryPoolKey(kind, identifier)] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const IndexPath& indexPath) {
  // A pooled cell has already been through prepareForReuse and still carries its identifier, so it
  // can be returned as it is.
  if (auto cell = reusableCell(identifier, indexPath)) return cell;
  const auto attributes = layout_->layoutAttributesForItemAtIndexPath(indexPath);
  const Rect frame = attributes ? attributes->frame : Rect{};
  std::shared_ptr<CollectionViewCell> cell;
  // Both an empty factory and one that returns nullptr fall through to the plain cell below.
  if (auto factory = cellFactories_.find(identifier);
      factory != cellFactories_.end() && factory->second)
    cell = factory->second(frame);
  if (!cell) {
    log::error("collection view: no cell registered for reuse identifier \"{}\"", identifier);
    cell = std::make_shared<CollectionViewCell>(frame);
  }
  // recycleCell pools a cell under this identifier and drops cells without one, so it is set on
  // every new cell, the plain fallback included.
  cell->reuseIdentifier_ = identifier;
  return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, const IndexPath& indexPath) {
  // The kind is part of the key, so a header and a footer registered under the same identifier do
  // not share a pool.
  const std::string key = supplementaryPoolKey(kind, identifier);
  if (auto view = supplementaryPool_.dequeue(key, indexPath)) {
    view->prepareForReuse();
    return view;
  }
  const auto attributes = layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
  const Rect frame = attributes ? attributes->frame : Rect{};
  std::shared_ptr<CollectionReusableView> view;
  if (auto factory = supplementaryFactories_.find(key);
      factory != supplementaryFactories_.end() && factory->second)
    view = factory->second(frame);
  if (!view) {
    log::error("collection view: no {} view registered for reuse identifier \"{}\"", kind,
               identifier);
    view = std::make_shared<CollectionReusableView>(frame);
  }
  view->reuseIdentifier_ = identifier;
  return view;
}

// ---- Data ----------------------------------------------------------------------------

void CollectionView::reloadData() {
  // The views go back to their pools under their old index paths first, which lets the next pass
  // find each one again for the same place.
  resetForReload();
  for (const auto& [key, view] : visibleSupplementary_.takeAll()) recycleSupplementary(key, view);
  countsValid_ = false;
  invalidateLayout();
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
  for (const auto& indexPath : indexPaths) {
    // Taking the cell out of the visible set makes the next pass ask the data source for it again.
    // An item off screen has no cell and only loses its selection.
    if (auto cell = visibleCells_.take(indexPath)) recycleCell(indexPath, cell);
    selection().erase(indexPath);
  }
  countsValid_ = false;
  invalidateLayout();
}

void CollectionView::reloadSections(const std::vector<long>& sections) {
  const auto reloaded = [&](long section) {
    return std::find(sections.begin(), sections.end(), section) != sections.end();
  };
  // Collected first, because recycling changes the visible set. takeUnless below keeps what its
  // predicate accepts, hence the negation: with sections {1}, a header of section 0 stays and one
  // of section 1 is taken.
  std::vector<IndexPath> items;
  for (const auto& indexPath : visibleCells_.keys()) {
    if (reloaded(indexPath.section)) items.push_back(indexPath);
  }
  for (const auto& [key, view] : visibleSupplementary_.takeUnless(
           [&](const SupplementaryKey& k) { return !reloaded(k.second.section); }))
    recycleSupplementary(key, view);
  // Erased by section, since `items` holds only visible cells and a selected item may be off
  // screen.
  std::erase_if(selection(), [&](const IndexPath& item) { return reloaded(item.section); });
  reloadItemsAtIndexPaths(items);
}

void CollectionView::ensureCounts() {
  if (countsValid_) return;
  // Set before the data source is asked: if it queries the counts from inside, the call does not
  // recurse, and if it reloads, the cleared flag survives and the counts are read again later.
  // Until the new counts are complete, such queries see the old ones.
  countsValid_ = true;
  auto source = dataSource();
  // Negative counts become 0, and so does a missing data source; a negative number cast to size_t
  // would ask for a huge vector.
  const long sections = source ? std::max(0L, source->numberOfSectionsInCollectionView(*this)) : 0;
  std::vector<long> counts(static_cast<size_t>(sections));
  for (long s = 0; s < sections; ++s)
    counts[s] = std::max(0L, source->numberOfItemsInSection(*this, s));
  counts_ = std::move(counts);
}

long CollectionView::numberOfSections() {
  ensureCounts();
  return static_cast<long>(counts_.size());
}

long CollectionView::numberOfItemsInSection(long section) {
  ensureCounts();
  return section >= 0 && section < static_cast<long>(counts_.size()) ? counts_[section] : 0;
}

bool CollectionView::itemExists(const IndexPath& indexPath) {
  ensureCounts();
  return inCounts(indexPath);
}

bool CollectionView::inCounts(const IndexPath& indexPath) const {
  // The section is checked before it indexes counts_. With counts {3, 0}, item 2 of section 0
  // exists, while item 3 of section 0 and item 0 of section 1 do not.
  return indexPath.section >= 0 && indexPath.section < static_cast<long>(counts_.size()) &&
         indexPath.row >= 0 && indexPath.row < counts_[indexPath.section];
}

// ---- Geometry --------------------------------------------------------------------------

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) {
  ensureCounts();
  return layout_->layoutAttributesForItemAtIndexPath(indexPath);
}

std::optional<CollectionViewLayoutAttributes>
CollectionView::layoutAttributesForSupplementaryElementOfKind(const std::string& kind,
                                                              const IndexPath& indexPath) {
  ensureCounts();
  return layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& indexPath) {
  auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
  return attributes ? attributes->frame : Rect{};
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
  ensureCounts();
  // The layout is asked with a tiny rect rather than an empty one, and contains() then decides.
  // For a point at x = 10, an item starting at 10.0005 meets the rect but does not hold the point.
  // Headers and footers are passed over.
  for (const auto& attributes : layout_->layoutAttributesForElementsInRect({point, {1e-3, 1e-3}})) {
    if (attributes.isCell() && attributes.frame.contains(point)) return attributes.indexPath;
  }
  return std::nullopt;
}

// ---- Layout ---------------------------------------------------------------------------------

bool CollectionView::contentIsStale() const {
  return !countsValid_ || !layout_->valid_;
}

void CollectionView::layoutContent() {
  ensureCounts();
  // Set before bounds() is read, so that a change of offset caused by the new size would already
  // count in the visible rect.
  setContentSize(layout_->collectionViewContentSize());
  const auto wanted = layout_->layoutAttributesForElementsInRect(bounds());
  std::set<IndexPath> wantedCells;
  std::set<SupplementaryKey> wantedSupplementary;
  for (const auto& attributes : wanted) {
    if (attributes.isCell())
      wantedCells.insert(attributes.indexPath);
    else
      wantedSupplementary.insert({attributes.representedElementKind, attributes.indexPath});
  }
  // Gathered first: a delegate hearing of a cell that leaves may reload.
  recycleCellsUnless([&](const IndexPath& p) { return wantedCells.count(p) > 0; });
  for (const auto& [key, view] : visibleSupplementary_.takeUnless(
           [&](const SupplementaryKey& k) { return wantedSupplementary.count(k) > 0; }))
    recycleSupplementary(key, view);
  auto source = dataSource();
  for (const auto& attributes : wanted) {
    if (!countsValid_) break;  // a callback reloaded; the next pass starts over
    if (attributes.isCell()) {
      // A cell already on screen is only moved: the data source is not asked again and the
      // attributes are not applied again.
      if (auto shown = visibleCells_.find(attributes.indexPath)) {
        shown->setFrame(attributes.frame);
        continue;
      }
      auto cell = makeCell(attributes.indexPath);
      // The frame comes first, as applyLayoutAttributes promises, and both come before
      // displayCell, so the delegate hears of a cell that is already in place.
      cell->setFrame(attributes.frame);
      cell->applyLayoutAttributes(attributes);
      displayCell(attributes.indexPath, cell);
    } else {
      const SupplementaryKey key{attributes.representedElementKind, attributes.indexPath};
      if (auto shown = visibleSupplementary_.find(key)) {
        shown->setFrame(attributes.frame);
        continue;
      }
      std::shared_ptr<CollectionReusableView> view;
      if (source)
        view = source->viewForSupplementaryElementOfKind(*this, attributes.representedElementKind,
                                                         attributes.indexPath);
      // Nothing is recorded for an element without a view, so the data source is asked for it
      // again on the next pass.
      if (!view) continue;
      view->setFrame(attributes.frame);
      view->applyLayoutAttributes(attributes);
      visibleSupplementary_.set(key, view);
      if (view->superview() != this) addSubview(view);
    }
  }
}

std::shared_ptr<CollectionViewCell> CollectionView::makeCell(const IndexPath& indexPath) {
  std::shared_ptr<CollectionViewCell> cell;
  if (auto source = dataSource()) cell = source->cellForItemAtIndexPath(*this, indexPath);
  // With no data source, or none of its cells, adoptCell supplies a plain cell; having no
  // identifier, that one is not pooled when it leaves.
  return adoptCell(std::move(cell));
}

void CollectionView::recycleSupplementary(const SupplementaryKey& key,
                                          const std::shared_ptr<CollectionReusableView>& view) {
  view->removeFromSuperview();
  // The view stores only its identifier, so the kind is taken from the key to rebuild the pool
  // key. Unlike cells, these views leave without a delegate call.
  if (!view->reuseIdentifier().empty())
    supplementaryPool_.enqueue(supplementaryPoolKey(key.first, view->reuseIdentifier()), view,
                               key.second);
}

// ---- Visible views ------------------------------------------------------------------------------

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(
    const std::string& kind, const IndexPath& indexPath) {
  updateIfNeeded();
  return visibleSupplementary_.find({kind, indexPath});
}

// ---- Scrolling
// ------------------------------------------------------------------------------------

void CollectionView::scrollToItemAtIndexPath(const IndexPath& indexPath,
                                             CollectionViewScrollPosition position, bool animated) {
  ensureCounts();
  const auto attributes = layout_->layoutAttributesForItemAtIndexPath(indexPath);
  if (!attributes) return;
  // A layout pass may still be pending, so the content size is brought up to date before the
  // offset limits are read below.
  setContentSize(layout_->collectionViewContentSize());
  const Rect item = attributes->frame;
  const Rect visible = bounds();
  const EdgeInsets inset = adjustedContentInset();
  Point offset = visible.origin;
  const double roomWidth = visible.width() - inset.left - inset.right;
  const double roomHeight = visible.height() - inset.top - inset.bottom;
  using P = CollectionViewScrollPosition;
  // Each axis takes one position, Left before centered before Right and Top before centered before
  // Bottom; an axis without a flag keeps its offset. With a height of 600, insets of 64 above and
  // 34 below and an item from 1000 to 1100, Top gives 936, centered 735 and Bottom 534.
  if (hasPosition(position, P::Left))
    offset.x = item.minX() - inset.left;
  else if (hasPosition(position, P::CenteredHorizontally))
    offset.x = item.midX() - roomWidth / 2 - inset.left;
  else if (hasPosition(position, P::Right))
    offset.x = item.maxX() - visible.width() + inset.right;
  if (hasPosition(position, P::Top))
    offset.y = item.minY() - inset.top;
  else if (hasPosition(position, P::CenteredVertically))
    offset.y = item.midY() - roomHeight / 2 - inset.top;
  else if (hasPosition(position, P::Bottom))
    offset.y = item.maxY() - visible.height() + inset.bottom;
  if (position == P::None) {
    scrollRectToVisible(item, animated);
    return;
  }
  const Point min = minimumContentOffset(), max = maximumContentOffset();
  // Items near an end of the content cannot reach every position, so the offset stops at the
  // nearest limit.
  offset = {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
  setContentOffset(offset, animated);
}

// ---- Selection
// ------------------------------------------------------------------------------------

void CollectionView::selectItemAtIndexPath(std::optional<IndexPath> indexPath, bool animated,
                                           CollectionViewScrollPosition scrollPosition) {
  // Keeps the view alive should code called from here drop its last owner. weak_from_this().lock()
  // gives nullptr for a view no shared_ptr owns, where shared_from_this() would throw.
  const auto keep = weak_from_this().lock();
  if (selectByCode(indexPath, animated) && scrollPosition != CollectionViewScrollPosition::None)
    scrollToItemAtIndexPath(*indexPath, scrollPosition, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool animated) {
  const auto keep = weak_from_this().lock();
  deselectByCode(indexPath, animated);
}

void CollectionView::selectTouchedItem(const IndexPath& item) {
  const auto keep = weak_from_this().lock();
  auto d = delegate();
  // The item may have gone since the touch began; it is checked against the counts last read,
  // without asking the data source.
  if (!inCounts(item)) return;
  if (allowsMultipleSelection() && selection().count(item)) {
    if (d && !d->shouldDeselectItemAtIndexPath(*this, item)) return;
    setItemSelected(item, false, true);
    if (d) d->didDeselectItemAtIndexPath(*this, item);
    return;
  }
  // Asked before anything changes, so a refusal leaves the previous selection as it was.
  if (d && !d->shouldSelectItemAtIndexPath(*this, item)) return;
  if (!allowsMultipleSelection()) {
    // Walks a copy, since setItemSelected and the delegate may change the selection. With item 1
    // selected and item 4 tapped, item 1 is deselected and reported before item 4 is selected. The
    // tapped item itself is skipped, so tapping it again reports only didSelect.
    for (const auto& other : indexPathsForSelectedItems()) {
      if (other == item) continue;
      setItemSelected(other, false, true);
      if (d) d->didDeselectItemAtIndexPath(*this, other);
    }
  }
  setItemSelected(item, true, true);
  if (d) d->didSelectItemAtIndexPath(*this, item);
}

// ---- Touches
// ----------------------------------------------------------------------------------------

std::optional<IndexPath> CollectionView::indexPathForTouchAt(Point point) {
  return indexPathForItemAtPoint(point);
}

Rect CollectionView::rectForTouchedItem(const IndexPath& indexPath) {
  return frameForItemAtIndexPath(indexPath);
}

bool CollectionView::shouldHighlightTouchedItem(const IndexPath& indexPath) {
  auto d = delegate();
  return !d || d->shouldHighlightItemAtIndexPath(*this, indexPath);
}

void CollectionView::touchHighlightDidChange(const IndexPath& item, bool highlighted) {
  if (highlighted) {
    // This lookup runs a pending layout first, so the cell reflects the current data.
    if (auto cell = cellForItemAtIndexPath(item)) cell->setHighlighted(true);
    if (auto d = delegate()) d->didHighlightItemAtIndexPath(*this, item);
    return;
  }
  // Looks only among the cells already shown and runs no layout, because a highlight can end while
  // a layout pass is recycling the cell. The delegate is told even when no cell is found.
  if (auto cell = visibleCells_.find(item)) cell->setHighlighted(false);
  if (auto d = delegate()) d->didUnhighlightItemAtIndexPath(*this, item);
}

}  // namespace platform
