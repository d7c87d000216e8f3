#ifndef GAMESDK_WINDOWS_MENUS_MENULIST_H_
#define GAMESDK_WINDOWS_MENUS_MENULIST_H_
// What the gifts and mall windows' menus share, in both orientations: the
// menu list and the server's red list, the bind that selects a menu on the
// next main-queue turn, the red list asked again on every bind and tap, and
// a row's background, title and red dot. The landscape column is a table
// (MenuColumnController) and the portrait strip a collection
// (MenuStripController), both on MenuListController; each window's menus
// add only their looks and the taps that differ.
//
// Make every controller with std::make_shared. Main queue only.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewController.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"

namespace gamesdk {

// The window's menu list; the gifts landscape menu writes touchRect and
// isExpand into the shared records.
using GiftsMenuList = std::vector<std::shared_ptr<ZRJHMenuItem>>;
using GiftsMenuSelectedBlock = std::function<void(std::shared_ptr<ZRJHMenuItem> item, long row)>;

// The red-dot rule: every entry for `menuId` decides in turn (the last one
// wins); returns the dot's hidden state, starting from `hidden`.
bool redDotHidden(bool hidden, const std::string& menuId, const std::vector<ZRRedlistItem>& list);

// The red list as the rows read it: each menu's deciding (last) entry,
// indexed once and shared by every row, so a bind costs the same for any
// length of list. A long index is freed on a background queue when its last
// row lets go of it, never on the main queue.
class RedDots {
 public:
  RedDots() = default;
  RedDots(std::initializer_list<ZRRedlistItem> list) : RedDots(std::vector<ZRRedlistItem>(list)) {}
  explicit RedDots(const std::vector<ZRRedlistItem>& list);
  // The red-dot rule above.
  bool hidden(bool hidden, const std::string& menuId) const;

 private:
  std::shared_ptr<const std::unordered_map<std::string, std::int64_t>> statusByMenu_;
};

// A menu row's parts: background, title and red dot (the "gifts/menu_hint"
// picture, hidden until the red list shows it).
class MenuRowParts {
 public:
  const std::shared_ptr<platform::ImageView>& hintImage() const { return hintImage_; }
  const std::shared_ptr<platform::ImageView>& bgImage() const { return bgImage_; }
  const std::shared_ptr<platform::Label>& menuLabel() const { return menuLabel_; }
  // The red list the row's dot is decided from (set before each bind).
  RedDots listArray;

 protected:
  struct Frames {
    platform::Rect background;
    platform::Rect title;
    platform::Rect dot;
  };
  // Clears the cell's and its content's backgrounds and adds background,
  // centred title in `font` and hidden dot to `content`, in that order.
  void setUpMenuRow(platform::View& cell, platform::View& content, const Frames& frames,
                    const platform::Font& font);
  // Shows or hides the dot for `menuId` from listArray; without an entry
  // the dot keeps `hidden`.
  void showRedDot(const std::string& menuId, bool hidden);

  std::shared_ptr<platform::ImageView> hintImage_;
  std::shared_ptr<platform::ImageView> bgImage_;
  std::shared_ptr<platform::Label> menuLabel_;
};

// Shared by the landscape column and the portrait strip.
class GiftsMenuState {
 public:
  const GiftsMenuList& menuArray() const { return menuArray_; }
  const std::vector<ZRRedlistItem>& listArray() const { return listArray_; }
  const std::optional<platform::IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }
  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) { userInfo_ = std::move(role); }
  void setCellMenuSelectedBlock(GiftsMenuSelectedBlock block) {
    cellMenuSelectedBlock_ = std::move(block);
  }
  const std::shared_ptr<ZRJHPropsGiftsViewModel>& viewModel();

 protected:
  // Calls the selection block (a copy, so the block may replace itself).
  void reportMenu(const std::shared_ptr<ZRJHMenuItem>& item, long row) {
    if (!cellMenuSelectedBlock_) return;
    auto block = cellMenuSelectedBlock_;
    block(item, row);
  }
  bool hasMenuAt(long row) const { return row >= 0 && row < static_cast<long>(menuArray_.size()); }

  GiftsMenuList menuArray_;
  std::vector<ZRRedlistItem> listArray_;
  RedDots redDots_;
  std::optional<platform::IndexPath> selectedIndexPath_;
  // Red lists asked for so far; only the last one's answer is shown.
  std::uint64_t redListsAsked_ = 0;
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  GiftsMenuSelectedBlock cellMenuSelectedBlock_;
  std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel_;
};

// How a family's bind reports the menu it selects.
struct MenuBindStyle {
  // Schedules the turn for an empty list too (it then only reloads).
  bool evenWhenEmpty = false;
  // Marks the row and lights its cell before calling the selection block;
  // otherwise the block runs first and the row is marked after it.
  bool markBeforeBlock = false;
};

// The horizontal flow layout of a portrait menu strip with `itemSize` items.
std::shared_ptr<platform::CollectionViewFlowLayout> menuStripLayout(const platform::Size& itemSize);

// The menus' list controller: `ListController` is platform::TableViewController
// (landscape column) or platform::CollectionViewController (portrait strip).
template <class ListController>
class MenuListController : public ListController, public GiftsMenuState {
  static constexpr bool kTable = std::is_base_of_v<platform::TableViewController, ListController>;

 public:
  using ListController::ListController;

  // Asks the server's red list for the role; with the answer reloads and
  // selects the marked row again. The answer is indexed off the main queue
  // (a list of any length costs the main queue one reload); when answers
  // overtake each other, the last one asked for wins.
  void refreshRedList() {
    if (!userInfo_) return;
    const std::uint64_t asked = ++redListsAsked_;
    viewModel()->getBootRedlistStatusWithInfoModel(
        *userInfo_,
        platform::bindWeak(this,
                           [asked](MenuListController& self,
                                   const std::optional<std::vector<ZRRedlistItem>>& list) {
                             self.indexRedList(asked, list.value_or(std::vector<ZRRedlistItem>{}));
                           }),
        [](const std::optional<std::string>&) {});
  }

 protected:
  auto& list() {
    if constexpr (kTable)
      return *this->tableView();
    else
      return *this->collectionView();
  }

  // The column's rows of `rowHeight`, or the strip's clear, indicator-free
  // look; then `Cell` registered under `cellName`.
  template <class Cell>
  void loadMenuList(const char* cellName, double rowHeight = 0) {
    auto& view = list();
    if constexpr (kTable) {
      setUpContentList(view, rowHeight);
      view.registerCellFactory(cellName, [](const std::string& identifier) {
        return std::make_shared<Cell>(platform::TableViewCellStyle::Default, identifier);
      });
    } else {
      view.setBackgroundColor(platform::Color::clear());
      view.setShowsHorizontalScrollIndicator(false);
      view.setShowsVerticalScrollIndicator(false);
      view.registerCellFactory(
          cellName, [](const platform::Rect& frame) { return std::make_shared<Cell>(frame); });
    }
  }

  // Stores the list; on the next main-queue turn reloads, selects `index`
  // and reports it; asks the red list at once.
  void bindMenus(GiftsMenuList menus, long index, MenuBindStyle style) {
    menuArray_ = std::move(menus);
    if (style.evenWhenEmpty || !menuArray_.empty()) {
      platform::postWeak(platform::mainQueue(), this, [index, style](MenuListController& self) {
        self.list().reloadData();
        if (!self.hasMenuAt(index)) return;
        const platform::IndexPath row{index, 0};
        self.selectInList(row);
        if (style.markBeforeBlock) {
          self.selectedIndexPath_ = row;
          self.lightRow(row);
          self.reportMenu(self.menuArray_[static_cast<size_t>(index)], index);
        } else {
          self.reportMenu(self.menuArray_[static_cast<size_t>(index)], index);
          self.selectedIndexPath_ = row;
        }
      });
    }
    refreshRedList();
  }

  // A tapped row: marks it, lights its cell and reports its menu.
  void chooseMenu(const platform::IndexPath& indexPath) {
    selectedIndexPath_ = indexPath;
    if (!hasMenuAt(indexPath.row)) return;
    auto item = menuArray_[static_cast<size_t>(indexPath.row)];
    lightRow(indexPath);
    reportMenu(item, indexPath.row);
  }

  // The row's cell with the red list, its menu and its selected look.
  template <class Cell>
  std::shared_ptr<Cell> menuCell(const char* cellName, const platform::IndexPath& indexPath) {
    auto cell = list().template dequeueReusableCell<Cell>(cellName, indexPath);
    if (!cell) return nullptr;
    cell->listArray = redDots_;
    if (hasMenuAt(indexPath.row)) {
      const auto& item = menuArray_[static_cast<size_t>(indexPath.row)];
      if constexpr (requires { cell->bindDta(item, indexPath); })
        cell->bindDta(item, indexPath);
      else
        cell->bindDta(item);
    }
    const bool chosen = selectedIndexPath_ && selectedIndexPath_->row == indexPath.row;
    if constexpr (kTable)
      cell->setSelected(chosen, false);
    else
      cell->setSelected(chosen);
    return cell;
  }

 private:
  void indexRedList(std::uint64_t asked, std::vector<ZRRedlistItem> list) {
    if (asked != redListsAsked_) return;
    auto show = platform::bindWeak(
        this, [asked](MenuListController& self, std::vector<ZRRedlistItem>& shown, RedDots& dots) {
          if (asked != self.redListsAsked_) return;
          self.listArray_ = std::move(shown);
          self.redDots_ = std::move(dots);
          self.list().reloadData();
          if (self.selectedIndexPath_) self.selectInList(*self.selectedIndexPath_);
        });
    platform::globalQueue()->async([show = std::move(show), list = std::move(list)]() mutable {
      RedDots dots(list);
      platform::mainQueue()->async([show = std::move(show), list = std::move(list),
                                    dots = std::move(dots)]() mutable { show(list, dots); });
    });
  }

  void selectInList(const platform::IndexPath& row) {
    if constexpr (kTable)
      list().selectRowAtIndexPath(row, false, platform::TableViewScrollPosition::None);
    else
      list().selectItemAtIndexPath(row, false, platform::CollectionViewScrollPosition::None);
  }
  void lightRow(const platform::IndexPath& row) {
    if constexpr (kTable) {
      if (auto cell = list().cellForRowAtIndexPath(row)) cell->setSelected(true, false);
    } else {
      if (auto cell = list().cellForItemAtIndexPath(row)) cell->setSelected(true);
    }
  }
};

// The landscape column: `Cell` rows (registered as `cellName`) of
// `designRowHeight` landscape design units.
template <class Cell>
class MenuColumnController : public MenuListController<platform::TableViewController> {
 public:
  MenuColumnController(const char* cellName, double designRowHeight)
      : cellName_(cellName), designRowHeight_(designRowHeight) {}

  void viewDidLoad() override { loadMenuList<Cell>(cellName_, rowHeight()); }
  long numberOfRowsInSection(platform::TableView&, long) override {
    return static_cast<long>(menuArray_.size());
  }
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView&, const platform::IndexPath& indexPath) override {
    return menuCell<Cell>(cellName_, indexPath);
  }
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
    return rowHeight();
  }
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override {
    return rowHeight();
  }

 private:
  double rowHeight() const {
    return platform::designScale(platform::DesignOrientation::Landscape, designRowHeight_);
  }
  const char* cellName_;
  double designRowHeight_;
};

// The portrait strip: `Cell` items (registered as `cellName`) of `itemSize`
// points; a tapped item is scrolled to the middle, then chosen.
template <class Cell>
class MenuStripController : public MenuListController<platform::CollectionViewController> {
 public:
  MenuStripController(const char* cellName, const platform::Size& itemSize)
      : MenuListController(menuStripLayout(itemSize)), cellName_(cellName) {}

  void viewDidLoad() override { loadMenuList<Cell>(cellName_); }
  long numberOfItemsInSection(platform::CollectionView&, long) override {
    return static_cast<long>(menuArray_.size());
  }
  std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
      platform::CollectionView&, const platform::IndexPath& indexPath) override {
    return menuCell<Cell>(cellName_, indexPath);
  }
  void didSelectItemAtIndexPath(platform::CollectionView& view,
                                const platform::IndexPath& indexPath) override {
    refreshRedList();
    view.scrollToItemAtIndexPath(
        indexPath, platform::CollectionViewScrollPosition::CenteredHorizontally, true);
    chooseMenu(indexPath);
  }

 private:
  const char* cellName_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_MENUS_MENULIST_H_
