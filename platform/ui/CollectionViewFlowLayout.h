#ifndef PLATFORM_UI_COLLECTIONVIEWFLOWLAYOUT_H_
#define PLATFORM_UI_COLLECTIONVIEWFLOWLAYOUT_H_
// The flow layout of a collection view: items fill lines across the
// scrolling direction (rows when scrolling vertically, columns when
// scrolling horizontally), section by section, each section with an
// optional header before it and footer after it, spanning the collection
// view.
//
// Line packing, as the platform's flow layout does it:
// - an item goes on the current line when it fits (with at least the
//   minimum inter-item spacing before it), else it starts a new line; lines
//   are apart by the minimum line spacing; within a line, items are
//   centred on the line's middle across it;
// - a line holding one item has it centred in the line;
// - the last line of a section, when it holds several items, packs them
//   from the start with the minimum inter-item spacing;
// - every other line is justified: its spare room is shared evenly between
//   its items, so its first and last items touch the section insets.
// The width used is the collection view's, less its content insets.
//
// Sizes come from the properties below or, per item or section, from the
// collection view's delegate. Changing a property invalidates the layout.
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class CollectionView;

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout {
 public:
  CollectionViewFlowLayout();
  virtual ~CollectionViewFlowLayout();
  CollectionViewFlowLayout(const CollectionViewFlowLayout&) = delete;
  CollectionViewFlowLayout& operator=(const CollectionViewFlowLayout&) = delete;

  Size itemSize() const { return itemSize_; }
  void setItemSize(Size size);
  double minimumLineSpacing() const { return minimumLineSpacing_; }
  void setMinimumLineSpacing(double spacing);
  double minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
  void setMinimumInteritemSpacing(double spacing);
  const EdgeInsets& sectionInset() const { return sectionInset_; }
  void setSectionInset(const EdgeInsets& inset);
  // Only the height counts when scrolling vertically, the width when
  // scrolling horizontally; zero means no header (footer).
  Size headerReferenceSize() const { return headerReferenceSize_; }
  void setHeaderReferenceSize(Size size);
  Size footerReferenceSize() const { return footerReferenceSize_; }
  void setFooterReferenceSize(Size size);
  CollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
  void setScrollDirection(CollectionViewScrollDirection direction);

  // The collection view laid out, nullptr when none.
  CollectionView* collectionView() const { return collectionView_; }
  // Computes again at the next use.
  void invalidateLayout();
  // Computes every frame from the collection view's counts and delegate.
  virtual void prepareLayout();

  Size collectionViewContentSize();
  std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect);
  std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
      const IndexPath& indexPath);
  std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
      const std::string& kind, const IndexPath& indexPath);

 private:
  friend class CollectionView;
  struct Section {
    std::optional<Rect> header;
    std::optional<Rect> footer;
    std::vector<Rect> items;
  };

  void setCollectionView(CollectionView* view);
  void prepareIfNeeded();
  void changed();

  Size itemSize_{50, 50};
  double minimumLineSpacing_ = 10;
  double minimumInteritemSpacing_ = 10;
  EdgeInsets sectionInset_;
  Size headerReferenceSize_;
  Size footerReferenceSize_;
  CollectionViewScrollDirection scrollDirection_ = CollectionViewScrollDirection::Vertical;

  CollectionView* collectionView_ = nullptr;
  bool valid_ = false;
  Size preparedFor_;
  std::vector<Section> sections_;
  Size contentSize_;
};

}  // namespace platform

#endif  // PLATFORM_UI_COLLECTIONVIEWFLOWLAYOUT_H_
