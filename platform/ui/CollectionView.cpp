#include "platform/ui/CollectionView.h"

#include "platform/log/Log.h"
#include "platform/ui/ReusePool.h"

#include <algorithm>

namespace platform {

namespace {

std::string supplementaryPoolKey(const std::string& kind, const std::string& identifier) {
  return kind + "/" + identifier;
}

}  // namespace

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame),
      cellPool_(std::make_unique<ReusePool<CollectionViewCell>>()),
      supplementaryPool_(std::make_unique<ReusePool<CollectionReusableView>>()) {
  setBackgroundColor(Color::white());
  setCollectionViewLayout(layout ? std::move(layout)
                                 : std::make_shared<CollectionViewFlowLayout>());
}

CollectionView::~CollectionView() {
  if (layout_ && layout_->collectionView() == this) layout_->setCollectionView(nullptr);
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
  if (!layout || layout == layout_) return;
  if (layout_ && layout_->collectionView() == this) layout_->setCollectionView(nullptr);
  // A layout serves one collection view at a time: the other one gets a
  // fresh default layout.
  if (CollectionView* other = layout->collectionView(); other && other != this) {
    other->layout_ = std::make_shared<CollectionViewFlowLayout>();
    other->layout_->setCollectionView(other);
    other->invalidateLayout();
  }
  layout_ = std::move(layout);
  layout_->setCollectionView(this);
  invalidateLayout();
}

void CollectionView::invalidateLayout() {
  if (layout_) layout_->valid_ = false;
  setNeedsLayout();
}

// ---- Data source and delegate ---------------------------------------------------

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
  invalidateLayout();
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
  if (auto cell = cellPool_->dequeue(identifier, indexPath)) {
    cell->prepareForReuse();
    return cell;
  }
  const auto attributes = layout_->layoutAttributesForItemAtIndexPath(indexPath);
  const Rect frame = attributes ? attributes->frame : Rect{};
  std::shared_ptr<CollectionViewCell> cell;
  if (auto factory = cellFactories_.find(identifier);
      factory != cellFactories_.end() && factory->second)
    cell = factory->second(frame);
  if (!cell) {
    log::error("collection view: no cell registered for reuse identifier \"{}\"", identifier);
    cell = std::make_shared<CollectionViewCell>(frame);
  }
  cell->reuseIdentifier_ = identifier;
  return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, const IndexPath& indexPath) {
  const std::string key = supplementaryPoolKey(kind, identifier);
  if (auto view = supplementaryPool_->dequeue(key, indexPath)) {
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
  recycleAll();
  selected_.clear();
  touch_.endHighlight();
  countsValid_ = false;
  invalidateLayout();
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
  for (const auto& indexPath : indexPaths) {
    if (auto cell = visibleCells_.take(indexPath)) recycleCell(indexPath, cell);
    selected_.erase(indexPath);
  }
  countsValid_ = false;
  invalidateLayout();
}

void CollectionView::reloadSections(const std::vector<long>& sections) {
  const auto reloaded = [&](long section) {
    return std::find(sections.begin(), sections.end(), section) != sections.end();
  };
  std::vector<IndexPath> items;
  for (const auto& indexPath : visibleCells_.keys()) {
    if (reloaded(indexPath.section)) items.push_back(indexPath);
  }
  for (const auto& [key, view] : visibleSupplementary_.takeUnless(
           [&](const SupplementaryKey& k) { return !reloaded(k.second.section); }))
    recycleSupplementary(key, view);
  for (auto it = selected_.begin(); it != selected_.end();) {
    if (reloaded(it->section))
      it = selected_.erase(it);
    else
      ++it;
  }
  reloadItemsAtIndexPaths(items);
}

void CollectionView::ensureCounts() {
  if (countsValid_) return;
  countsValid_ = true;
  auto source = dataSource();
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

bool CollectionView::itemExists(const IndexPath& indexPath) const {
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
  for (const auto& attributes : layout_->layoutAttributesForElementsInRect({point, {1e-3, 1e-3}})) {
    if (attributes.isCell() && attributes.frame.contains(point)) return attributes.indexPath;
  }
  return std::nullopt;
}

// ---- Layout ---------------------------------------------------------------------------------

void CollectionView::updateIfNeeded() {
  if (inLayout_) return;
  if (needsLayout() || !countsValid_ || !layout_->valid_) layoutIfNeeded();
  if (!countsValid_ || !layout_->valid_)
    layoutSubviews();  // a view outside any tree: lay it out by hand
}

void CollectionView::layoutSubviews() {
  if (inLayout_) return;
  inLayout_ = true;
  const auto keep = weak_from_this().lock();
  ScrollView::layoutSubviews();
  ensureCounts();
  setContentSize(layout_->collectionViewContentSize());
  layoutVisibleViews();
  refresh_.listDidLayout();
  inLayout_ = false;
}

void CollectionView::layoutVisibleViews() {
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
  for (const auto& [indexPath, cell] :
       visibleCells_.takeUnless([&](const IndexPath& p) { return wantedCells.count(p) > 0; }))
    recycleCell(indexPath, cell);
  for (const auto& [key, view] : visibleSupplementary_.takeUnless(
           [&](const SupplementaryKey& k) { return wantedSupplementary.count(k) > 0; }))
    recycleSupplementary(key, view);
  auto source = dataSource();
  for (const auto& attributes : wanted) {
    if (!countsValid_) break;  // a callback reloaded; the next pass starts over
    if (attributes.isCell()) {
      if (auto shown = visibleCells_.find(attributes.indexPath)) {
        shown->setFrame(attributes.frame);
        continue;
      }
      auto cell = makeCell(attributes.indexPath);
      cell->setFrame(attributes.frame);
      cell->applyLayoutAttributes(attributes);
      visibleCells_.set(attributes.indexPath, cell);
      if (cell->superview() != this) insertSubview(cell, 0);
      cell->setSelected(selected_.count(attributes.indexPath) > 0);
      if (auto d = delegate()) d->willDisplayCell(*this, *cell, attributes.indexPath);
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
  if (!cell) cell = std::make_shared<CollectionViewCell>();
  visibleCells_.forget(cell);
  return cell;
}

void CollectionView::recycleCell(const IndexPath& indexPath,
                                 const std::shared_ptr<CollectionViewCell>& cell) {
  touch_.endHighlightAt(indexPath);
  cell->removeFromSuperview();
  if (auto d = delegate()) d->didEndDisplayingCell(*this, *cell, indexPath);
  if (!cell->reuseIdentifier().empty())
    cellPool_->enqueue(cell->reuseIdentifier(), cell, indexPath);
}

void CollectionView::recycleSupplementary(const SupplementaryKey& key,
                                          const std::shared_ptr<CollectionReusableView>& view) {
  view->removeFromSuperview();
  if (!view->reuseIdentifier().empty())
    supplementaryPool_->enqueue(supplementaryPoolKey(key.first, view->reuseIdentifier()), view,
                                key.second);
}

void CollectionView::recycleAll() {
  for (const auto& [indexPath, cell] : visibleCells_.takeAll()) recycleCell(indexPath, cell);
  for (const auto& [key, view] : visibleSupplementary_.takeAll()) recycleSupplementary(key, view);
}

// ---- Visible views ------------------------------------------------------------------------------

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(
    const IndexPath& indexPath) {
  updateIfNeeded();
  return visibleCells_.find(indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) {
  updateIfNeeded();
  return visibleCells_.keyOf(cell);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
  updateIfNeeded();
  return visibleCells_.views();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
  updateIfNeeded();
  return visibleCells_.keys();
}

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
  setContentSize(layout_->collectionViewContentSize());
  const Rect item = attributes->frame;
  const Rect visible = bounds();
  const EdgeInsets inset = adjustedContentInset();
  Point offset = visible.origin;
  const double roomWidth = visible.width() - inset.left - inset.right;
  const double roomHeight = visible.height() - inset.top - inset.bottom;
  using P = CollectionViewScrollPosition;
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
  offset = {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
  setContentOffset(offset, animated);
}

// ---- Selection
// ------------------------------------------------------------------------------------

void CollectionView::setCellSelected(const IndexPath& indexPath, bool selected) {
  if (selected)
    selected_.insert(indexPath);
  else
    selected_.erase(indexPath);
  if (auto cell = visibleCells_.find(indexPath)) cell->setSelected(selected);
}

void CollectionView::selectItemAtIndexPath(std::optional<IndexPath> indexPath, bool animated,
                                           CollectionViewScrollPosition scrollPosition) {
  const auto keep = weak_from_this().lock();
  if (!indexPath) {
    for (const auto& item : indexPathsForSelectedItems()) setCellSelected(item, false);
    return;
  }
  ensureCounts();
  if (!itemExists(*indexPath)) return;
  if (!allowsMultipleSelection_) {
    for (const auto& item : indexPathsForSelectedItems()) {
      if (item != *indexPath) setCellSelected(item, false);
    }
  }
  setCellSelected(*indexPath, true);
  if (scrollPosition != CollectionViewScrollPosition::None)
    scrollToItemAtIndexPath(*indexPath, scrollPosition, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool) {
  const auto keep = weak_from_this().lock();
  if (selected_.count(indexPath)) setCellSelected(indexPath, false);
}

void CollectionView::selectTouchedItem(const IndexPath& item) {
  const auto keep = weak_from_this().lock();
  auto d = delegate();
  if (!itemExists(item)) return;
  if (allowsMultipleSelection_ && selected_.count(item)) {
    if (d && !d->shouldDeselectItemAtIndexPath(*this, item)) return;
    setCellSelected(item, false);
    if (d) d->didDeselectItemAtIndexPath(*this, item);
    return;
  }
  if (d && !d->shouldSelectItemAtIndexPath(*this, item)) return;
  if (!allowsMultipleSelection_) {
    for (const auto& other : indexPathsForSelectedItems()) {
      if (other == item) continue;
      setCellSelected(other, false);
      if (d) d->didDeselectItemAtIndexPath(*this, other);
    }
  }
  setCellSelected(item, true);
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
    if (auto cell = cellForItemAtIndexPath(item)) cell->setHighlighted(true);
    if (auto d = delegate()) d->didHighlightItemAtIndexPath(*this, item);
    return;
  }
  if (auto cell = visibleCells_.find(item)) cell->setHighlighted(false);
  if (auto d = delegate()) d->didUnhighlightItemAtIndexPath(*this, item);
}

void CollectionView::touchesBegan(const TouchSet& touches) {
  if (!touch_.touchesBegan(touches, allowsSelection_)) ScrollView::touchesBegan(touches);
}

void CollectionView::touchesMoved(const TouchSet& touches) {
  if (!touch_.touchesMoved(touches)) ScrollView::touchesMoved(touches);
}

void CollectionView::touchesEnded(const TouchSet& touches) {
  if (!touch_.touchesEnded(touches)) ScrollView::touchesEnded(touches);
}

void CollectionView::touchesCancelled(const TouchSet& touches) {
  if (!touch_.touchesCancelled()) ScrollView::touchesCancelled(touches);
}

// ---- Pull to refresh
// ----------------------------------------------------------------------------------

void CollectionView::setRefreshHeader(std::shared_ptr<RefreshHeader> header) {
  refresh_.setHeader(std::move(header));
}

void CollectionView::setRefreshFooter(std::shared_ptr<RefreshFooter> footer) {
  refresh_.setFooter(std::move(footer));
}

void CollectionView::didScroll() {
  ScrollView::didScroll();
  refresh_.listDidScroll();
}

}  // namespace platform
