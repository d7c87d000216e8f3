/*
 * Feeds a scrolling grid of reward items from a vector that the owner edits through items().
 * makePrivilegeGrid registers the item cell class and attaches the source; the source then answers
 * the grid's count and cell requests from the vector's current content. After changing the vector
 * the owner must reload the grid.
 */
#include "gamesdk/activities/privilege/PrivilegeGrid.h"

#include "gamesdk/activities/privilege/ZRPrivilegeChildCell.h"

namespace gamesdk::activities {

namespace {
// Registration and dequeuing must use the same name, hence one constant for both.
constexpr const char* kPrivilegeChildCellName = "ZRPrivilegeChildCell";
}

long PrivilegeGridSource::numberOfItemsInSection(platform::CollectionView&, long) {
  return static_cast<long>(items_.size());
}

std::shared_ptr<platform::CollectionViewCell> PrivilegeGridSource::cellForItemAtIndexPath(
    platform::CollectionView& view, const platform::IndexPath& indexPath) {
  auto cell = view.dequeueReusableCell<ZRPrivilegeChildCell>(kPrivilegeChildCellName, indexPath);
  const auto index = static_cast<size_t>(indexPath.row);
  // A negative row turns into a huge index through the cast, so this one test covers both ends;
  // such a cell is returned unbound.
  if (!cell || index >= items_.size()) return cell;
  cell->binData(items_[index]);
  cell->binType(itemType_);
  return cell;
}

std::shared_ptr<platform::CollectionView> makePrivilegeGrid(
    const platform::Rect& frame, platform::Size itemSize,
    const std::shared_ptr<PrivilegeGridSource>& source) {
  auto layout = std::make_shared<platform::CollectionViewFlowLayout>();
  layout->setItemSize(itemSize);
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  layout->setScrollDirection(platform::CollectionViewScrollDirection::Vertical);
  auto grid = std::make_shared<platform::CollectionView>(frame, layout);
  grid->setShowsVerticalScrollIndicator(false);
  grid->setShowsHorizontalScrollIndicator(false);
  grid->setBackgroundColor(platform::Color::clear());
  grid->registerClass<ZRPrivilegeChildCell>(kPrivilegeChildCellName);
  grid->setDataSource(source);
  return grid;
}

}  // namespace gamesdk::activities
