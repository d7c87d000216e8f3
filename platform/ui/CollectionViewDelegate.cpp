/*
 * Answers the flow layout's sizing questions with that layout's own properties. When a delegate is
 * present the layout takes its numbers from these methods alone, so these defaults are what keep
 * its properties in effect for a delegate that overrides nothing.
 */
#include "platform/ui/CollectionViewDelegate.h"

#include "platform/ui/CollectionViewFlowLayout.h"

namespace platform {

// Asked once per item in each prepareLayout, so an override should be cheap.
Size CollectionViewDelegate::sizeForItemAtIndexPath(CollectionView&,
                                                    CollectionViewFlowLayout& layout,
                                                    const IndexPath&) {
  return layout.itemSize();
}

EdgeInsets CollectionViewDelegate::insetForSectionAtIndex(CollectionView&,
                                                          CollectionViewFlowLayout& layout, long) {
  return layout.sectionInset();
}

// Applied only between lines: a section of three lines gets it twice, a section of one line not at
// all.
double CollectionViewDelegate::minimumLineSpacingForSectionAtIndex(CollectionView&,
                                                                   CollectionViewFlowLayout& layout,
                                                                   long) {
  return layout.minimumLineSpacing();
}

double CollectionViewDelegate::minimumInteritemSpacingForSectionAtIndex(
    CollectionView&, CollectionViewFlowLayout& layout, long) {
  return layout.minimumInteritemSpacing();
}

// When scrolling vertically, {0, 44} still gives a header as wide as the line.
Size CollectionViewDelegate::referenceSizeForHeaderInSection(CollectionView&,
                                                             CollectionViewFlowLayout& layout,
                                                             long) {
  return layout.headerReferenceSize();
}

Size CollectionViewDelegate::referenceSizeForFooterInSection(CollectionView&,
                                                             CollectionViewFlowLayout& layout,
                                                             long) {
  return layout.footerReferenceSize();
}

}  // namespace platform
