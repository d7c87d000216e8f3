/*
 * Styles the mall's menu rows for a landscape column and a portrait strip, on top of shared list
 * controllers. The base classes keep the list and do the binding; the code here supplies sizes,
 * pictures, fonts and colours and picks the binding options. A cell is built with a starting look,
 * given its menu by bindDta and restyled by setSelected. Frames are worked out afresh from the
 * design layouts, so reused cells and repeated selection do not add up offsets.
 */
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
// Matches the background height in kMallMenuRowLayout, so rows meet without gaps; five rows make
// 260, the column height the landscape window sets.
constexpr double kMallMenuRowHeight = 52;
constexpr platform::Color kMallMenuSelected = platform::Color::rgb255(155, 66, 17);
constexpr platform::Color kMallMenuUnselected = platform::Color::rgb255(113, 51, 39);

using platform::DesignOrientation;

// The landscape menu row, in landscape design units.
struct MallMenuRowLayout {
  // The title fills the background.
  platform::Rect background;
  platform::Rect dot;
  double font;
  double selectedFont;
};

constexpr MallMenuRowLayout kMallMenuRowLayout{
    .background = {0, 0, 75, 52},
    .dot = {0, 0, 12, 12},
    .font = 10,
    .selectedFont = 12,
};

// The portrait strip's item, in portrait design units.
struct PorMallMenuLayout {
  platform::Rect background;
  // The title's y when unselected is `titleDrop` scaled twice.
  platform::Rect title;
  double titleDrop;
  platform::Rect dot;
  // Only the size a new item starts with; setSelected then picks 19 or 17.
  double font;
  double selectedFont;
  double unselectedFont;
};

constexpr PorMallMenuLayout kPorMallMenuLayout{
    .background = {0, 0, 96, 41},
    .title = {0, 0, 96, 38},
    .titleDrop = 2,
    .dot = {86, 5, 10, 10},
    .font = 18,
    .selectedFont = 19,
    .unselectedFont = 17,
};

std::string mallBundleImage(const char* name) {
  return std::string("ZRDAXSDK.bundle/") + name;
}

// A selected title sits at the top of the item, an unselected one lower. The drop goes through
// designScale twice: where a unit scales to 1.5 points, 2 becomes 3 and then 4.5.
platform::Rect porMallTitleFrame(bool selected) {
  platform::Rect frame =
      platform::designRect(DesignOrientation::Portrait, kPorMallMenuLayout.title);
  if (!selected)
    frame.origin.y = platform::designScale(
        DesignOrientation::Portrait,
        platform::designScale(DesignOrientation::Portrait, kPorMallMenuLayout.titleDrop));
  return frame;
}

}  // namespace

// Rows 2, 3 and 4 step right by 1, 3 and 5 units, so row 4's 75-unit picture ends at 80, the width
// of the window's column. A negative row gets nothing too.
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
  // The row shows its selection itself in setSelected, so the table's own highlight is turned off.
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  const MallMenuRowLayout& layout = kMallMenuRowLayout;
  const platform::Rect background =
      platform::designRect(DesignOrientation::Landscape, layout.background);
  setUpMenuRow(
      *this, *contentView(),
      {background, background, platform::designRect(DesignOrientation::Landscape, layout.dot)},
      platform::Font::named(kMallMenuFont,
                            platform::designScale(DesignOrientation::Landscape, layout.font)));
  bgImage_->setImageNamed(mallBundleImage("mall/page_menu_selected"));
  menuLabel_->setTextColor(kMallMenuUnselected);
}

ZRJHPropsMenuCell::~ZRJHPropsMenuCell() = default;

// Fills in the title, dot and frames for one menu and leaves the selected look to setSelected. A
// null item changes nothing, so the row keeps what it showed before.
void ZRJHPropsMenuCell::bindDta(const std::shared_ptr<ZRJHMenuItem>& item,
                                const platform::IndexPath& indexPath) {
  if (!item) return;
  menuLabel_->setText(item->menu_name);
  // No reset first: a menu without an entry keeps the dot its row has.
  showRedDot(item->menu_id, hintImage_->isHidden());
  // Only x changes, and picture and dot move together: row 3 puts both at 3 scaled units. Past row
  // 4 the cell keeps the frames it already has.
  if (auto offset = mallMenuRowOffset(indexPath.row)) {
    const double x = platform::designScale(DesignOrientation::Landscape, *offset);
    platform::Rect background =
        platform::designRect(DesignOrientation::Landscape, kMallMenuRowLayout.background);
    platform::Rect dot = platform::designRect(DesignOrientation::Landscape, kMallMenuRowLayout.dot);
    background.origin.x = x;
    dot.origin.x = x;
    bgImage_->setFrame(background);
    hintImage_->setFrame(dot);
  }
}

// The base class records the state first; then picture, font and colour change together, with
// selected text at 12 units against 10.
void ZRJHPropsMenuCell::setSelected(bool selected, bool animated) {
  TableViewCell::setSelected(selected, animated);
  bgImage_->setImageNamed(
      mallBundleImage(selected ? "mall/page_menu_selected" : "mall/page_menu_unselected"));
  const MallMenuRowLayout& layout = kMallMenuRowLayout;
  menuLabel_->setFont(platform::Font::named(
      kMallMenuFont, platform::designScale(DesignOrientation::Landscape,
                                           selected ? layout.selectedFont : layout.font)));
  menuLabel_->setTextColor(selected ? kMallMenuSelected : kMallMenuUnselected);
}

// ---- Landscape column --------------------------------------------------------

ZRJHPropsMenuController::ZRJHPropsMenuController()
    : MenuColumnController(kMallMenuCellName, kMallMenuRowHeight) {}
ZRJHPropsMenuController::~ZRJHPropsMenuController() = default;

// With evenWhenEmpty, an empty list goes through the next-turn reload as well, which clears the
// rows of an earlier list.
void ZRJHPropsMenuController::bindMeniWithArray(GiftsMenuList list, long index) {
  bindMenus(std::move(list), index, {.evenWhenEmpty = true, .markBeforeBlock = true});
}

// The red list is asked for before chooseMenu handles the choice, so the request goes out whatever
// the selection block then does.
void ZRJHPropsMenuController::didSelectRowAtIndexPath(platform::TableView&,
                                                      const platform::IndexPath& indexPath) {
  refreshRedList();
  chooseMenu(indexPath);
}

// Reloading makes the table set up the row again once the selection has moved away; None keeps
// that from being animated.
void ZRJHPropsMenuController::didDeselectRowAtIndexPath(platform::TableView& table,
                                                        const platform::IndexPath& indexPath) {
  table.reloadRowsAtIndexPaths({indexPath}, platform::TableViewRowAnimation::None);
}

// ---- Portrait item -----------------------------------------------------------

ZRPorMallMenuCell::ZRPorMallMenuCell(const platform::Rect& frame) : CollectionViewCell(frame) {
  const PorMallMenuLayout& layout = kPorMallMenuLayout;
  setUpMenuRow(
      *this, *contentView(),
      {platform::designRect(DesignOrientation::Portrait, layout.background),
       porMallTitleFrame(false), platform::designRect(DesignOrientation::Portrait, layout.dot)},
      platform::Font::named(kMallMenuFont,
                            platform::designScale(DesignOrientation::Portrait, layout.font)));
  bgImage_->setImageNamed(mallBundleImage("portrait/pagemall_menu_selected"));
  menuLabel_->setTextColor(kMallMenuUnselected);
}

ZRPorMallMenuCell::~ZRPorMallMenuCell() = default;

// The position is unused, since strip items are not shifted by row as the column's are. A null
// item leaves the earlier one in itemCell().
void ZRPorMallMenuCell::bindDta(const std::shared_ptr<ZRJHMenuItem>& item,
                                const platform::IndexPath&) {
  if (!item) return;
  itemCell_ = item;
  menuLabel_->setText(item->menu_name);
  showRedDot(item->menu_id, hintImage_->isHidden());
}

// Besides picture, font and colour, the title's frame changes: a selected title moves up to y 0
// and goes from 17 to 19 units.
void ZRPorMallMenuCell::setSelected(bool selected) {
  CollectionViewCell::setSelected(selected);
  bgImage_->setImageNamed(mallBundleImage(selected ? "portrait/pagemall_menu_selected"
                                                   : "portrait/pagemall_menu_unselected"));
  const PorMallMenuLayout& layout = kPorMallMenuLayout;
  menuLabel_->setFont(platform::Font::named(
      kMallMenuFont,
      platform::designScale(DesignOrientation::Portrait,
                            selected ? layout.selectedFont : layout.unselectedFont)));
  menuLabel_->setTextColor(selected ? kMallMenuSelected : kMallMenuUnselected);
  menuLabel_->setFrame(porMallTitleFrame(selected));
}

// ---- Portrait strip ----------------------------------------------------------

ZRPorMallMenuView::ZRPorMallMenuView()
    : MenuStripController(
          kPorMallMenuCellName,
          platform::designRect(DesignOrientation::Portrait, kPorMallMenuLayout.background).size) {}
ZRPorMallMenuView::~ZRPorMallMenuView() = default;

// evenWhenEmpty is left unset, so an empty list schedules neither a reload nor a selection and the
// window's selection block is not called.
void ZRPorMallMenuView::bindMeniWithArray(GiftsMenuList list, long index) {
  bindMenus(std::move(list), index, {.markBeforeBlock = true});
}

}  // namespace gamesdk
