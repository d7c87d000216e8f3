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
  setUpMenuRow(
      *this, *contentView(),
      {{0, 0, mallL(75), mallL(52)}, {0, 0, mallL(75), mallL(52)}, {0, 0, mallL(12), mallL(12)}},
      platform::Font::named(kMallMenuFont, mallL(10)));
  bgImage_->setImageNamed(mallBundleImage("mall/page_menu_selected"));
  menuLabel_->setTextColor(kMallMenuUnselected);
}

ZRJHPropsMenuCell::~ZRJHPropsMenuCell() = default;

void ZRJHPropsMenuCell::bindDta(const std::shared_ptr<ZRJHMenuItem>& item,
                                const platform::IndexPath& indexPath) {
  if (!item) return;
  menuLabel_->setText(item->menu_name);
  // No reset first: a menu without an entry keeps the dot its row has.
  showRedDot(item->menu_id, hintImage_->isHidden());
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

ZRJHPropsMenuController::ZRJHPropsMenuController()
    : MenuColumnController(kMallMenuCellName, kMallMenuRowHeight) {}
ZRJHPropsMenuController::~ZRJHPropsMenuController() = default;

void ZRJHPropsMenuController::bindMeniWithArray(GiftsMenuList list, long index) {
  bindMenus(std::move(list), index, {.evenWhenEmpty = true, .markBeforeBlock = true});
}

void ZRJHPropsMenuController::didSelectRowAtIndexPath(platform::TableView&,
                                                      const platform::IndexPath& indexPath) {
  refreshRedList();
  chooseMenu(indexPath);
}

void ZRJHPropsMenuController::didDeselectRowAtIndexPath(platform::TableView& table,
                                                        const platform::IndexPath& indexPath) {
  table.reloadRowsAtIndexPaths({indexPath}, platform::TableViewRowAnimation::None);
}

// ---- Portrait item -----------------------------------------------------------

ZRPorMallMenuCell::ZRPorMallMenuCell(const platform::Rect& frame) : CollectionViewCell(frame) {
  setUpMenuRow(*this, *contentView(),
               {{0, 0, mallP(96), mallP(41)},
                {0, porMallLabelY(), mallP(96), mallP(38)},
                {mallP(86), mallP(5), mallP(10), mallP(10)}},
               platform::Font::named(kMallMenuFont, mallP(18)));
  bgImage_->setImageNamed(mallBundleImage("portrait/pagemall_menu_selected"));
  menuLabel_->setTextColor(kMallMenuUnselected);
}

ZRPorMallMenuCell::~ZRPorMallMenuCell() = default;

void ZRPorMallMenuCell::bindDta(const std::shared_ptr<ZRJHMenuItem>& item,
                                const platform::IndexPath&) {
  if (!item) return;
  itemCell_ = item;
  menuLabel_->setText(item->menu_name);
  showRedDot(item->menu_id, hintImage_->isHidden());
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

ZRPorMallMenuView::ZRPorMallMenuView()
    : MenuStripController(kPorMallMenuCellName, {mallP(96), mallP(41)}) {}
ZRPorMallMenuView::~ZRPorMallMenuView() = default;

void ZRPorMallMenuView::bindMeniWithArray(GiftsMenuList list, long index) {
  bindMenus(std::move(list), index, {.markBeforeBlock = true});
}

}  // namespace gamesdk
