#include "gamesdk/windows/mall/MallMenus.h"

#include <utility>

#include "gamesdk/windows/content/ContentLook.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace gamesdk {
namespace {

constexpr const char* kMallMenuFont = "FZCuYuan-M03S";
constexpr const char* kMallMenuCellName = "ZRJHPropsMenuCell";
constexpr const char* kPorMallMenuCellName = "ZRPorMallMenuCell";
constexpr double kMallMenuRowHeight = 52;
constexpr platform::Color kMallMenuSelected = platform::Color::rgb255(155, 66, 17);
constexpr platform::Color kMallMenuUnselected = platform::Color::rgb255(113, 51, 39);

double mallL(double units) {
  return platform::scaleForLandscape(units);
}
double mallP(double units) {
  return platform::scaleForPortrait(units);
}

std::string mallBundleImage(const char* name) {
  return std::string("ZRDAXSDK.bundle/") + name;
}

// The portrait label's y when unselected: 2 units scaled twice.
double porMallLabelY() {
  return mallP(mallP(2));
}

}  // namespace

std::optional<double> mallMenuRowOffset(long row) {
  switch (row) {
    case 0:
    case 1: return 0.0;
    case 2: return 1.0;
    case 3: return 3.0;
    case 4: return 5.0;
    default: return std::nullopt;
  }
}

// ---- Landscape row -----------------------------------------------------------

ZRJHPropsMenuCell::ZRJHPropsMenuCell(platform::TableViewCellStyle style,
                                     const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(platform::Color::clear());
  contentView()->setBackgroundColor(platform::Color::clear());
  bgImage_ = std::make_shared<platform::ImageView>(platform::Rect{0, 0, mallL(75), mallL(52)});
  bgImage_->setImageNamed(mallBundleImage("mall/page_menu_selected"));
  menuLabel_ = std::make_shared<platform::Label>(platform::Rect{0, 0, mallL(75), mallL(52)});
  menuLabel_->setFont(platform::Font::named(kMallMenuFont, mallL(10)));
  menuLabel_->setTextColor(kMallMenuUnselected);
  menuLabel_->setTextAlignment(platform::TextAlignment::Center);
  hintImage_ = std::make_shared<platform::ImageView>(platform::Rect{0, 0, mallL(12), mallL(12)});
  hintImage_->setImageNamed(mallBundleImage("gifts/menu_hint"));
  hintImage_->setHidden(true);
  contentView()->addSubview(bgImage_);
  contentView()->addSubview(menuLabel_);
  contentView()->addSubview(hintImage_);
}

ZRJHPropsMenuCell::~ZRJHPropsMenuCell() = default;

void ZRJHPropsMenuCell::bindDta(const std::shared_ptr<ZRJHMenuItem>& item,
                                const platform::IndexPath& indexPath) {
  if (!item) return;
  menuLabel_->setText(item->menu_name);
  // No reset first: a menu without an entry keeps the dot its row has.
  hintImage_->setHidden(redDotHidden(hintImage_->isHidden(), item->menu_id, listArray));
  if (auto offset = mallMenuRowOffset(indexPath.row)) {
    const double x = mallL(*offset);
    bgImage_->setFrame({x, 0, mallL(75), mallL(52)});
    hintImage_->setFrame({x, 0, mallL(12), mallL(12)});
  }
}

void ZRJHPropsMenuCell::setSelected(bool selected, bool animated) {
  TableViewCell::setSelected(selected, animated);
  bgImage_->setImageNamed(
      mallBundleImage(selected ? "mall/page_menu_selected" : "mall/page_menu_unselected"));
  menuLabel_->setFont(platform::Font::named(kMallMenuFont, mallL(selected ? 12 : 10)));
  menuLabel_->setTextColor(selected ? kMallMenuSelected : kMallMenuUnselected);
}

// ---- Landscape column --------------------------------------------------------

ZRJHPropsMenuController::ZRJHPropsMenuController() = default;
ZRJHPropsMenuController::~ZRJHPropsMenuController() = default;

void ZRJHPropsMenuController::viewDidLoad() {
  auto table = tableView();
  setUpContentList(*table, mallL(kMallMenuRowHeight));
  table->registerCellFactory(kMallMenuCellName, [](const std::string& identifier) {
    return std::make_shared<ZRJHPropsMenuCell>(platform::TableViewCellStyle::Default, identifier);
  });
}

void ZRJHPropsMenuController::bindMeniWithArray(GiftsMenuList list, long index) {
  menuArray_ = std::move(list);
  platform::postWeak(platform::mainQueue(), this, [index](ZRJHPropsMenuController& self) {
    auto table = self.tableView();
    table->reloadData();
    if (index < 0 || index >= static_cast<long>(self.menuArray_.size())) return;
    const platform::IndexPath row{index, 0};
    table->selectRowAtIndexPath(row, false, platform::TableViewScrollPosition::None);
    self.selectedIndexPath_ = row;
    if (auto cell = table->cellForRowAtIndexPath(row)) cell->setSelected(true, false);
    if (self.cellMenuSelectedBlock_) {
      auto block = self.cellMenuSelectedBlock_;
      block(self.menuArray_[static_cast<size_t>(index)], index);
    }
  });
  refreshRedList();
}

void ZRJHPropsMenuController::refreshRedList() {
  if (!userInfo_) return;
  viewModel()->getBootRedlistStatusWithInfoModel(
      *userInfo_,
      platform::bindWeak(
          this,
          [](ZRJHPropsMenuController& self, const std::optional<std::vector<ZRRedlistItem>>& list) {
            self.listArray_ = list.value_or(std::vector<ZRRedlistItem>{});
            auto table = self.tableView();
            table->reloadData();
            if (self.selectedIndexPath_)
              table->selectRowAtIndexPath(self.selectedIndexPath_, false,
                                          platform::TableViewScrollPosition::None);
          }),
      [](const std::optional<std::string>&) {});
}

long ZRJHPropsMenuController::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(menuArray_.size());
}

std::shared_ptr<platform::TableViewCell> ZRJHPropsMenuController::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell<ZRJHPropsMenuCell>(kMallMenuCellName, indexPath);
  if (!cell) return nullptr;
  cell->listArray = listArray_;
  const auto row = static_cast<size_t>(indexPath.row);
  if (row < menuArray_.size()) cell->bindDta(menuArray_[row], indexPath);
  cell->setSelected(selectedIndexPath_ && selectedIndexPath_->row == indexPath.row, false);
  return cell;
}

double ZRJHPropsMenuController::heightForRowAtIndexPath(platform::TableView&,
                                                        const platform::IndexPath&) {
  return mallL(kMallMenuRowHeight);
}

double ZRJHPropsMenuController::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                                 const platform::IndexPath&) {
  return mallL(kMallMenuRowHeight);
}

void ZRJHPropsMenuController::didSelectRowAtIndexPath(platform::TableView& table,
                                                      const platform::IndexPath& indexPath) {
  refreshRedList();
  selectedIndexPath_ = indexPath;
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= menuArray_.size()) return;
  auto item = menuArray_[row];
  if (auto cell = table.cellForRowAtIndexPath(indexPath)) cell->setSelected(true, false);
  if (cellMenuSelectedBlock_) {
    auto block = cellMenuSelectedBlock_;
    block(item, indexPath.row);
  }
}

void ZRJHPropsMenuController::didDeselectRowAtIndexPath(platform::TableView& table,
                                                        const platform::IndexPath& indexPath) {
  table.reloadRowsAtIndexPaths({indexPath}, platform::TableViewRowAnimation::None);
}

// ---- Portrait item -----------------------------------------------------------

ZRPorMallMenuCell::ZRPorMallMenuCell(const platform::Rect& frame) : CollectionViewCell(frame) {
  setBackgroundColor(platform::Color::clear());
  contentView()->setBackgroundColor(platform::Color::clear());
  bgImage_ = std::make_shared<platform::ImageView>(platform::Rect{0, 0, mallP(96), mallP(41)});
  bgImage_->setImageNamed(mallBundleImage("portrait/pagemall_menu_selected"));
  menuLabel_ =
      std::make_shared<platform::Label>(platform::Rect{0, porMallLabelY(), mallP(96), mallP(38)});
  menuLabel_->setFont(platform::Font::named(kMallMenuFont, mallP(18)));
  menuLabel_->setTextColor(kMallMenuUnselected);
  menuLabel_->setTextAlignment(platform::TextAlignment::Center);
  hintImage_ = std::make_shared<platform::ImageView>(
      platform::Rect{mallP(86), mallP(5), mallP(10), mallP(10)});
  hintImage_->setImageNamed(mallBundleImage("gifts/menu_hint"));
  hintImage_->setHidden(true);
  contentView()->addSubview(bgImage_);
  contentView()->addSubview(menuLabel_);
  contentView()->addSubview(hintImage_);
}

ZRPorMallMenuCell::~ZRPorMallMenuCell() = default;

void ZRPorMallMenuCell::bindDta(const std::shared_ptr<ZRJHMenuItem>& item,
                                const platform::IndexPath&) {
  if (!item) return;
  itemCell_ = item;
  menuLabel_->setText(item->menu_name);
  hintImage_->setHidden(redDotHidden(hintImage_->isHidden(), item->menu_id, listArray));
}

void ZRPorMallMenuCell::setSelected(bool selected) {
  CollectionViewCell::setSelected(selected);
  bgImage_->setImageNamed(mallBundleImage(selected ? "portrait/pagemall_menu_selected"
                                                   : "portrait/pagemall_menu_unselected"));
  menuLabel_->setFont(platform::Font::named(kMallMenuFont, mallP(selected ? 19 : 17)));
  menuLabel_->setTextColor(selected ? kMallMenuSelected : kMallMenuUnselected);
  menuLabel_->setFrame({0, selected ? 0 : porMallLabelY(), mallP(96), mallP(38)});
}

// ---- Portrait strip ----------------------------------------------------------

namespace {

std::shared_ptr<platform::CollectionViewFlowLayout> porMallMenuLayout() {
  auto layout = std::make_shared<platform::CollectionViewFlowLayout>();
  layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
  layout->setItemSize({mallP(96), mallP(41)});
  layout->setMinimumLineSpacing(2);
  layout->setMinimumInteritemSpacing(0);
  layout->setSectionInset({0, 0, 0, 0});
  return layout;
}

}  // namespace

ZRPorMallMenuView::ZRPorMallMenuView() : CollectionViewController(porMallMenuLayout()) {}
ZRPorMallMenuView::~ZRPorMallMenuView() = default;

void ZRPorMallMenuView::viewDidLoad() {
  auto view = collectionView();
  view->setBackgroundColor(platform::Color::clear());
  view->setShowsHorizontalScrollIndicator(false);
  view->setShowsVerticalScrollIndicator(false);
  view->registerCellFactory(kPorMallMenuCellName, [](const platform::Rect& frame) {
    return std::make_shared<ZRPorMallMenuCell>(frame);
  });
}

void ZRPorMallMenuView::bindMeniWithArray(GiftsMenuList list, long index) {
  menuArray_ = std::move(list);
  if (!menuArray_.empty()) {
    platform::postWeak(platform::mainQueue(), this, [index](ZRPorMallMenuView& self) {
      auto view = self.collectionView();
      view->reloadData();
      if (index < 0 || index >= static_cast<long>(self.menuArray_.size())) return;
      const platform::IndexPath item{index, 0};
      view->selectItemAtIndexPath(item, false, platform::CollectionViewScrollPosition::None);
      self.selectedIndexPath_ = item;
      if (auto cell = view->cellForItemAtIndexPath(item)) cell->setSelected(true);
      if (self.cellMenuSelectedBlock_) {
        auto block = self.cellMenuSelectedBlock_;
        block(self.menuArray_[static_cast<size_t>(index)], index);
      }
    });
  }
  refreshRedList();
}

void ZRPorMallMenuView::refreshRedList() {
  if (!userInfo_) return;
  viewModel()->getBootRedlistStatusWithInfoModel(
      *userInfo_,
      platform::bindWeak(
          this,
          [](ZRPorMallMenuView& self, const std::optional<std::vector<ZRRedlistItem>>& list) {
            self.listArray_ = list.value_or(std::vector<ZRRedlistItem>{});
            auto view = self.collectionView();
            view->reloadData();
            if (self.selectedIndexPath_)
              view->selectItemAtIndexPath(self.selectedIndexPath_, false,
                                          platform::CollectionViewScrollPosition::None);
          }),
      [](const std::optional<std::string>&) {});
}

long ZRPorMallMenuView::numberOfItemsInSection(platform::CollectionView&, long) {
  return static_cast<long>(menuArray_.size());
}

std::shared_ptr<platform::CollectionViewCell> ZRPorMallMenuView::cellForItemAtIndexPath(
    platform::CollectionView& view, const platform::IndexPath& indexPath) {
  auto cell = view.dequeueReusableCell<ZRPorMallMenuCell>(kPorMallMenuCellName, indexPath);
  if (!cell) return nullptr;
  cell->listArray = listArray_;
  const auto row = static_cast<size_t>(indexPath.row);
  if (row < menuArray_.size()) cell->bindDta(menuArray_[row], indexPath);
  cell->setSelected(selectedIndexPath_ && selectedIndexPath_->row == indexPath.row);
  return cell;
}

void ZRPorMallMenuView::didSelectItemAtIndexPath(platform::CollectionView& view,
                                                 const platform::IndexPath& indexPath) {
  refreshRedList();
  view.scrollToItemAtIndexPath(indexPath,
                               platform::CollectionViewScrollPosition::CenteredHorizontally, true);
  selectedIndexPath_ = indexPath;
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= menuArray_.size()) return;
  auto item = menuArray_[row];
  if (auto cell = view.cellForItemAtIndexPath(indexPath)) cell->setSelected(true);
  if (cellMenuSelectedBlock_) {
    auto block = cellMenuSelectedBlock_;
    block(item, indexPath.row);
  }
}

}  // namespace gamesdk
