/*
 * Turns counts, sizes and spacings into frames in one pass over the sections, with a running
 * offset in the scrolling direction. Queries go through prepareIfNeeded, which computes again only
 * when the cached frames were invalidated or the room changed, and then read the cache. Property
 * setters drop the cache and notify the collection view. The arithmetic is written once in terms
 * of along and across a line, and Axes maps it to x and y.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Room for rounding: sizes such as (w - 8) / 2 - 0.1 must still fit twice.
constexpr double kFitTolerance = 1e-6;

// NaN, infinite and negative lengths become 0, so one such size cannot spread through the running
// offset into later frames.
double nonNegative(double v) {
  return std::isfinite(v) && v > 0 ? v : 0;
}

// Lengths along a line (in-line) and across lines, for either direction.
struct Axes {
  // True when lines are rows: along is then x and across is y; otherwise they swap.
  bool vertical;

  double along(Size s) const { return vertical ? s.width : s.height; }
  double across(Size s) const { return vertical ? s.height : s.width; }
  double lineStartInset(const EdgeInsets& i) const { return vertical ? i.left : i.top; }
  double lineEndInset(const EdgeInsets& i) const { return vertical ? i.right : i.bottom; }
  double flowStartInset(const EdgeInsets& i) const { return vertical ? i.top : i.left; }
  double flowEndInset(const EdgeInsets& i) const { return vertical ? i.bottom : i.right; }
  // `a` along the line, `b` across lines.
  Rect rect(double a, double b, double alongLength, double acrossLength) const {
    // For a = 10, b = 100 and lengths 50 and 20, vertical gives a 50 by 20 rect at (10, 100),
    // horizontal a 20 by 50 rect at (100, 10).
    return vertical ? Rect{a, b, alongLength, acrossLength} : Rect{b, a, acrossLength, alongLength};
  }
};

}  // namespace

CollectionViewFlowLayout::CollectionViewFlowLayout() = default;
CollectionViewFlowLayout::~CollectionViewFlowLayout() = default;

void CollectionViewFlowLayout::setItemSize(Size size) {
  itemSize_ = size;
  changed();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
  minimumLineSpacing_ = spacing;
  changed();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
  minimumInteritemSpacing_ = spacing;
  changed();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
  sectionInset_ = inset;
  changed();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(Size size) {
  headerReferenceSize_ = size;
  changed();
}

void CollectionViewFlowLayout::setFooterReferenceSize(Size size) {
  footerReferenceSize_ = size;
  changed();
}

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection direction) {
  scrollDirection_ = direction;
  changed();
}

void CollectionViewFlowLayout::changed() {
  // Cleared before the collection view is told, so a query it makes during that call gets fresh
  // frames.
  valid_ = false;
  if (collectionView_) collectionView_->invalidateLayout();
}

void CollectionViewFlowLayout::invalidateLayout() {
  changed();
}

void CollectionViewFlowLayout::setCollectionView(CollectionView* view) {
  // A plain pointer without ownership: it must be reset before the view is destroyed.
  collectionView_ = view;
  valid_ = false;
}

void CollectionViewFlowLayout::prepareIfNeeded() {
  // Without a view there are no counts or bounds, so queries find no elements and a zero content
  // size.
  if (!collectionView_) {
    sections_.clear();
    contentSize_ = {};
    return;
  }
  const EdgeInsets inset = collectionView_->adjustedContentInset();
  const Size room{collectionView_->bounds().width() - inset.left - inset.right,
                  collectionView_->bounds().height() - inset.top - inset.bottom};
  // Only the room's size is compared, so moving the bounds' origin alone does not trigger a new
  // layout.
  if (valid_ && room == preparedFor_) return;
  prepareLayout();
}

void CollectionViewFlowLayout::prepareLayout() {
  // This and preparedFor_ are set before the delegate and counts are consulted, so a query made
  // from one of those callbacks reads the partial result instead of starting another prepare.
  valid_ = true;
  sections_.clear();
  contentSize_ = {};
  CollectionView* view = collectionView_;
  if (!view) return;
  const EdgeInsets contentInset = view->adjustedContentInset();
  const Size room{std::max(0.0, view->bounds().width() - contentInset.left - contentInset.right),
                  std::max(0.0, view->bounds().height() - contentInset.top - contentInset.bottom)};
  // Stored without the clamp to 0, exactly as prepareIfNeeded computes it. With a width of 10 and
  // insets of 8 + 8 the value is -6; a stored 0 would never match and every query would lay out
  // again.
  preparedFor_ = {view->bounds().width() - contentInset.left - contentInset.right,
                  view->bounds().height() - contentInset.top - contentInset.bottom};
  const Axes axes{scrollDirection_ == CollectionViewScrollDirection::Vertical};
  const double lineLength = axes.along(room);
  auto d = view->delegate();

  double flow = 0;  // position across lines, where the next part goes
  const long sectionCount = view->numberOfSections();
  sections_.resize(static_cast<size_t>(sectionCount));
  for (long s = 0; s < sectionCount; ++s) {
    Section& section = sections_[s];
    const EdgeInsets inset = d ? d->insetForSectionAtIndex(*view, *this, s) : sectionInset_;
    const double lineSpacing =
        d ? d->minimumLineSpacingForSectionAtIndex(*view, *this, s) : minimumLineSpacing_;
    const double itemSpacing =
        d ? d->minimumInteritemSpacingForSectionAtIndex(*view, *this, s) : minimumInteritemSpacing_;
    const Size headerSize =
        d ? d->referenceSizeForHeaderInSection(*view, *this, s) : headerReferenceSize_;
    const Size footerSize =
        d ? d->referenceSizeForFooterInSection(*view, *this, s) : footerReferenceSize_;

    // The header comes before the section inset and spans the full line, so the inset affects only
    // the items.
    if (const double h = nonNegative(axes.across(headerSize)); h > 0) {
      section.header = axes.rect(0, flow, lineLength, h);
      flow += h;
    }
    flow += axes.flowStartInset(inset);

    const long count = view->numberOfItemsInSection(s);
    std::vector<Size> sizes(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
      const Size size = d ? d->sizeForItemAtIndexPath(*view, *this, IndexPath(i, s)) : itemSize_;
      sizes[i] = {nonNegative(size.width), nonNegative(size.height)};
    }
    section.items.resize(sizes.size());
    const double start = axes.lineStartInset(inset);
    const double available = lineLength - start - axes.lineEndInset(inset);
    size_t first = 0;
    bool firstLine = true;
    // The first item is taken without a fit test, so an item longer than the line gets a line of
    // its own and the loop always advances.
    while (first < sizes.size()) {
      // Gather a line.
      size_t end = first + 1;
      double used = axes.along(sizes[first]);
      // With 300 available, items of 90 and spacing 10, the used length grows 90, 190, 290; a
      // fourth item would need 390, so the line holds three.
      while (end < sizes.size() &&
             used + itemSpacing + axes.along(sizes[end]) <= available + kFitTolerance) {
        used += itemSpacing + axes.along(sizes[end]);
        ++end;
      }
      // Added before each line but the first, so no spacing trails the section's last line.
      if (!firstLine) flow += lineSpacing;
      firstLine = false;
      const size_t n = end - first;
      double lineThickness = 0, itemsLength = 0;
      for (size_t i = first; i < end; ++i) {
        lineThickness = std::max(lineThickness, axes.across(sizes[i]));
        itemsLength += axes.along(sizes[i]);
      }
      const bool lastLine = end == sizes.size();
      // Three items of 90 in 300 get a gap of (300 - 270) / 2 = 15 unless they end the section,
      // where the gap stays at the minimum. A lone item of 50 starts 125 after the inset; the max
      // keeps an oversized one at the inset rather than before it.
      double position = start, gap = itemSpacing;
      if (n == 1)
        position = start + std::max(0.0, (available - itemsLength) / 2);
      else if (!lastLine)
        gap = (available - itemsLength) / static_cast<double>(n - 1);
      for (size_t i = first; i < end; ++i) {
        const double along = axes.along(sizes[i]), across = axes.across(sizes[i]);
        section.items[i] = axes.rect(position, flow + (lineThickness - across) / 2, along, across);
        position += along + gap;
      }
      flow += lineThickness;
      first = end;
    }
    // Both flow insets count even for a section without items, which therefore still takes up
    // room.
    flow += axes.flowEndInset(inset);

    if (const double h = nonNegative(axes.across(footerSize)); h > 0) {
      section.footer = axes.rect(0, flow, lineLength, h);
      flow += h;
    }
  }
  // Along the line the content is as long as the room, so an oversized item does not widen it.
  contentSize_ = axes.vertical ? Size{room.width, flow} : Size{flow, room.height};
}

Size CollectionViewFlowLayout::collectionViewContentSize() {
  prepareIfNeeded();
  return contentSize_;
}

std::vector<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForElementsInRect(const Rect& rect) {
  prepareIfNeeded();
  std::vector<CollectionViewLayoutAttributes> out;
  // Strict comparisons leave out frames that merely touch: an item ending at y = 100 is not in a
  // rect starting there.
  const auto meets = [&rect](const Rect& r) {
    return r.minX() < rect.maxX() && r.maxX() > rect.minX() && r.minY() < rect.maxY() &&
           r.maxY() > rect.minY();
  };
  // Tests every element, so the cost grows with the total item count; results come in section
  // order as header, items, footer.
  for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
    const Section& section = sections_[s];
    if (section.header && meets(*section.header))
      out.push_back({IndexPath(0, s), *section.header, kCollectionElementKindSectionHeader});
    for (long i = 0; i < static_cast<long>(section.items.size()); ++i) {
      if (meets(section.items[i])) out.push_back({IndexPath(i, s), section.items[i], {}});
    }
    if (section.footer && meets(*section.footer))
      out.push_back({IndexPath(0, s), *section.footer, kCollectionElementKindSectionFooter});
  }
  return out;
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) {
  prepareIfNeeded();
  // An index path outside the current counts gives nullopt rather than an out-of-range access.
  if (indexPath.section < 0 || indexPath.section >= static_cast<long>(sections_.size()))
    return std::nullopt;
  const auto& items = sections_[indexPath.section].items;
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(items.size())) return std::nullopt;
  return CollectionViewLayoutAttributes{indexPath, items[indexPath.row], {}};
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                     const IndexPath& indexPath) {
  prepareIfNeeded();
  if (indexPath.section < 0 || indexPath.section >= static_cast<long>(sections_.size()))
    return std::nullopt;
  const Section& section = sections_[indexPath.section];
  // One branch is a temporary, so the conditional yields a copy, which the const reference keeps
  // alive to the end of the function. A kind that is neither header nor footer gives an empty
  // optional. The row is not checked and is returned as passed.
  const std::optional<Rect>& frame = kind == kCollectionElementKindSectionHeader ? section.header
                                     : kind == kCollectionElementKindSectionFooter
                                         ? section.footer
                                         : std::optional<Rect>();
  if (!frame) return std::nullopt;
  return CollectionViewLayoutAttributes{indexPath, *frame, kind};
}

}  // namespace platform
