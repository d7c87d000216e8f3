#ifndef PLATFORM_UI_COLLECTIONVIEWDELEGATE_H_
#define PLATFORM_UI_COLLECTIONVIEWDELEGATE_H_
// Listener of a collection view and adviser of its flow layout; also its
// scroll view's delegate. Held weakly; every method has a default. The
// layout methods default to the flow layout's own settings, so overriding
// one gives items, sections or headers sizes of their own.
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform {

class CollectionView;
class CollectionViewCell;
class CollectionViewFlowLayout;

class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  // ---- Flow layout ----------------------------------------------------------
  virtual Size sizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout& layout,
                                      const IndexPath&);
  virtual EdgeInsets insetForSectionAtIndex(CollectionView&, CollectionViewFlowLayout& layout,
                                            long section);
  virtual double minimumLineSpacingForSectionAtIndex(CollectionView&,
                                                     CollectionViewFlowLayout& layout,
                                                     long section);
  virtual double minimumInteritemSpacingForSectionAtIndex(CollectionView&,
                                                          CollectionViewFlowLayout& layout,
                                                          long section);
  virtual Size referenceSizeForHeaderInSection(CollectionView&, CollectionViewFlowLayout& layout,
                                               long section);
  virtual Size referenceSizeForFooterInSection(CollectionView&, CollectionViewFlowLayout& layout,
                                               long section);

  // ---- Display ------------------------------------------------------------------
  virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
  virtual void didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}

  // ---- Selection by touch (selection by code calls none of these) -------------
  virtual bool shouldHighlightItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
  virtual void didHighlightItemAtIndexPath(CollectionView&, const IndexPath&) {}
  virtual void didUnhighlightItemAtIndexPath(CollectionView&, const IndexPath&) {}
  virtual bool shouldSelectItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
  virtual bool shouldDeselectItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
  virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
  virtual void didDeselectItemAtIndexPath(CollectionView&, const IndexPath&) {}
};

}  // namespace platform

#endif  // PLATFORM_UI_COLLECTIONVIEWDELEGATE_H_
