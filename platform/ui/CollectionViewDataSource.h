#ifndef PLATFORM_UI_COLLECTIONVIEWDATASOURCE_H_
#define PLATFORM_UI_COLLECTIONVIEWDATASOURCE_H_
// What a collection view shows: sections, items, a cell for each item and
// supplementary views (section headers and footers). Held weakly by the
// collection view; every method has a default.
#include "platform/ui/IndexPath.h"

#include <memory>
#include <string>

namespace platform {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;

  virtual long numberOfSectionsInCollectionView(CollectionView&) { return 1; }
  virtual long numberOfItemsInSection(CollectionView&, long /*section*/) { return 0; }
  // Usually a cell from CollectionView::dequeueReusableCell. nullptr (the
  // default) shows an empty cell.
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&,
                                                                     const IndexPath&) {
    return nullptr;
  }
  // For `kind` (kCollectionElementKindSectionHeader, ...): nullptr (the
  // default) shows nothing there.
  virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
      CollectionView&, const std::string& /*kind*/, const IndexPath&) {
    return nullptr;
  }
};

}  // namespace platform

#endif  // PLATFORM_UI_COLLECTIONVIEWDATASOURCE_H_
