#ifndef GAMESDK_WINDOWS_MALL_MALLMENUS_H_
#define GAMESDK_WINDOWS_MALL_MALLMENUS_H_
// The mall window's menus: the landscape column (ZRJHPropsMenuController,
// rows ZRJHPropsMenuCell) and the portrait horizontal strip
// (ZRPorMallMenuView, items ZRPorMallMenuCell). Binding selects the given
// menu on the next main-queue turn and reports it through the selection
// block; every bind and every tap asks the server's red list again.
//
// Make the controllers with std::make_shared. Main queue only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/windows/gifts/GiftsMenus.h"
#include "gamesdk/windows/menus/MenuList.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace gamesdk {

// The landscape row's picture and dot offset (design units) for rows 0 to 4;
// nothing for later rows, which keep their frames.
std::optional<double> mallMenuRowOffset(long row);

class ZRJHPropsMenuCell : public platform::TableViewCell, public MenuRowParts {
 public:
  ZRJHPropsMenuCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~ZRJHPropsMenuCell() override;

  void bindDta(const std::shared_ptr<ZRJHMenuItem>& item, const platform::IndexPath& indexPath);
  void setSelected(bool selected, bool animated) override;
  using platform::TableViewCell::setSelected;
};

class ZRJHPropsMenuController : public MenuColumnController<ZRJHPropsMenuCell> {
 public:
  ZRJHPropsMenuController();
  ~ZRJHPropsMenuController() override;

  // Stores the list; on the next main-queue turn reloads, selects `index`
  // and calls the selection block; asks the red list at once.
  void bindMeniWithArray(GiftsMenuList list, long index);

  void didSelectRowAtIndexPath(platform::TableView& table,
                               const platform::IndexPath& indexPath) override;
  void didDeselectRowAtIndexPath(platform::TableView& table,
                                 const platform::IndexPath& indexPath) override;
};

class ZRPorMallMenuCell : public platform::CollectionViewCell, public MenuRowParts {
 public:
  explicit ZRPorMallMenuCell(const platform::Rect& frame);
  ~ZRPorMallMenuCell() override;

  const std::shared_ptr<ZRJHMenuItem>& itemCell() const { return itemCell_; }

  void bindDta(const std::shared_ptr<ZRJHMenuItem>& item, const platform::IndexPath& indexPath);
  void setSelected(bool selected) override;

 private:
  std::shared_ptr<ZRJHMenuItem> itemCell_;
};

class ZRPorMallMenuView : public MenuStripController<ZRPorMallMenuCell> {
 public:
  ZRPorMallMenuView();
  ~ZRPorMallMenuView() override;

  // As the landscape column, but an empty list schedules nothing.
  void bindMeniWithArray(GiftsMenuList list, long index);
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_MALL_MALLMENUS_H_
