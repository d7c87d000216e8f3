#ifndef GAMESDK_WINDOWS_GIFTS_GIFTSMENUS_H_
#define GAMESDK_WINDOWS_GIFTS_GIFTSMENUS_H_
// The gifts window's menus: the landscape menu table (rows with red dots and
// an arrow for the expandable menus "3", "4", "5", "9"), its sub-menu
// pop-over list, and the portrait horizontal menu strip. Each tells its
// window what was chosen through a block; the red dots come from the
// server's red list, asked again on every bind and every tap.
//
// Make every controller and the sub-menu with std::make_shared. Main queue
// only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/menus/MenuList.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace gamesdk {

// Menus whose rows use the discount pictures.
bool isDiscountLookMenu(const std::string& menuId);
// Menus with a sub-menu in landscape ("3", "4", "5", "9").
bool isExpandableMenu(const std::string& menuId);
class ZRJHGiftMenuCell : public platform::TableViewCell, public MenuRowParts {
 public:
  ZRJHGiftMenuCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~ZRJHGiftMenuCell() override;

  const std::shared_ptr<ZRJHMenuItem>& itemCell() const { return itemCell_; }

  void bindDta(std::shared_ptr<ZRJHMenuItem> item, const platform::IndexPath& indexPath);
  // The look; reached by both selection setters.
  void setSelected(bool selected, bool animated) override;
  using platform::TableViewCell::setSelected;

 private:
  std::shared_ptr<ZRJHMenuItem> itemCell_;
};

class ZRJHGiftsMenuController : public MenuColumnController<ZRJHGiftMenuCell> {
 public:
  ZRJHGiftsMenuController();
  ~ZRJHGiftsMenuController() override;

  bool isExpand() const { return isExpand_; }

  // Stores the list; on the next main-queue turn reloads, selects `index`
  // and calls the selection block; asks the red list at once.
  void bindMeniWithArray(GiftsMenuList list, long index);
  // The same, but the next turn runs the row-tap handling for `index`.
  void bindMeniWithArray1(GiftsMenuList list, long index);

  void viewDidLoad() override;
  void didSelectRowAtIndexPath(platform::TableView& table,
                               const platform::IndexPath& indexPath) override;
  void didDeselectRowAtIndexPath(platform::TableView& table,
                                 const platform::IndexPath& indexPath) override;

 private:
  void showSelectedLooks(platform::TableView& table);
  bool isExpand_ = false;
};

class ZRJHMenuSubViewCell : public platform::TableViewCell {
 public:
  ZRJHMenuSubViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~ZRJHMenuSubViewCell() override;

  const std::shared_ptr<platform::Label>& label() const { return label_; }
  const std::shared_ptr<platform::ImageView>& bgImage() const { return bgImage_; }
  const std::string& menu_id() const { return menuId_; }

  void binData(const List& entry, const std::string& menuId);
  void setSelected(bool selected, bool animated) override;
  using platform::TableViewCell::setSelected;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::Label> label_;
  std::shared_ptr<platform::ImageView> bgImage_;
  std::string menuId_;
};

class ZRJHMenuSubView : public platform::TableView,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate {
 public:
  ZRJHMenuSubView();
  ~ZRJHMenuSubView() override;
  // A set-up sub-menu that is its own data source and delegate.
  static std::shared_ptr<ZRJHMenuSubView> make();

  // Null before the first setMenuInfoModel.
  const Menu_Info* menuInfo() const { return menuInfo_.get(); }
  const std::shared_ptr<ZRJHMenuItem>& item() const { return item_; }
  const std::optional<platform::IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }
  void setSelectBlock(std::function<void(long row)> block) { selectBlock_ = std::move(block); }

  // Stores both; with entries, on the next main-queue turn reloads and
  // highlights `index` (the last row when past the end) without selectBlock.
  void setMenuInfoModel(const Menu_Info& info, std::shared_ptr<ZRJHMenuItem> item, long index);
  // The same without a copy: `info` is shared with the menu map it lies in.
  void setMenuInfoModel(std::shared_ptr<const Menu_Info> info, std::shared_ptr<ZRJHMenuItem> item,
                        long index);

  // The row's cell, as on every table.
  using platform::TableView::cellForRowAtIndexPath;

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;
  void didSelectRowAtIndexPath(platform::TableView& table,
                               const platform::IndexPath& indexPath) override;
  void didDeselectRowAtIndexPath(platform::TableView& table,
                                 const platform::IndexPath& indexPath) override;

 private:
  std::optional<platform::IndexPath> selectedIndexPath_;
  std::shared_ptr<const Menu_Info> menuInfo_;
  std::shared_ptr<ZRJHMenuItem> item_;
  std::function<void(long row)> selectBlock_;
};

class ZRPorGiftMenuCell : public platform::CollectionViewCell, public MenuRowParts {
 public:
  explicit ZRPorGiftMenuCell(const platform::Rect& frame);
  ~ZRPorGiftMenuCell() override;

  const std::shared_ptr<ZRJHMenuItem>& itemCell() const { return itemCell_; }

  void bindDta(std::shared_ptr<ZRJHMenuItem> item);
  void setSelected(bool selected) override;

 private:
  void setupChilds();
  std::shared_ptr<ZRJHMenuItem> itemCell_;
};

class ZRPorGiftsMenuView : public MenuStripController<ZRPorGiftMenuCell> {
 public:
  ZRPorGiftsMenuView();
  ~ZRPorGiftsMenuView() override;

  void bindMeniWithArray(GiftsMenuList list, long index);
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_GIFTS_GIFTSMENUS_H_
