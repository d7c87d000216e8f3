#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEGRID_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEGRID_H_
// The reward grid of the privilege cells: a vertical collection view of
// ZRPrivilegeChildCell items (spacing 0, no indicators, clear) reading the
// shown entry's items from its data source, which the owning cell keeps.
#include <memory>
#include <vector>

#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/ui/CollectionView.h"

namespace gamesdk::activities {

class PrivilegeGridSource : public platform::CollectionViewDataSource {
 public:
  // Every item gets binType(`itemType`) after binData (1: portrait items).
  explicit PrivilegeGridSource(long itemType) : itemType_(itemType) {}

  std::vector<Items>& items() { return items_; }
  const std::vector<Items>& items() const { return items_; }

  long numberOfItemsInSection(platform::CollectionView&, long section) override;
  std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
      platform::CollectionView& view, const platform::IndexPath& indexPath) override;

 private:
  long itemType_;
  std::vector<Items> items_;
};

// A grid of `itemSize` points at `frame` reading `source`.
std::shared_ptr<platform::CollectionView> makePrivilegeGrid(
    const platform::Rect& frame, platform::Size itemSize,
    const std::shared_ptr<PrivilegeGridSource>& source);

}  // namespace gamesdk::activities

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEGRID_H_
