/*
 * Draws the menus of the gifts windows: a landscape table of menu rows, a sub-menu table for the
 * entries of one menu, and a portrait strip of items. A tap on a landscape row flips or sets the
 * expand state, which travels to the receiver inside the menu item, together with the row's
 * rectangle. A tap in the sub-menu is answered through its select block with the row number. Cells
 * choose their pictures and colours from the menu id, so a cell has to be bound before its
 * selected state is set.
 */
#include "gamesdk/windows/gifts/GiftsMenus.h"

#include <algorithm>
#include <utility>

#include "gamesdk/service/ActivityWindows.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {
namespace {

constexpr const char* kGiftsMenuFont = "YouSheBiaoTiHei";
constexpr const char* kGiftMenuCellName = "ZRJHGiftMenuCell";
constexpr const char* kMenuSubViewCellName = "ZRJHMenuSubViewCell";
constexpr const char* kPorGiftMenuCellName = "ZRPorGiftMenuCell";
constexpr double kGiftMenuRowHeight = 40;

using platform::DesignOrientation;

// The landscape menu row, in landscape design units but for the unselected
// title's inset, in points.
struct GiftMenuRowLayout {
  platform::Rect background;
  platform::Rect selectedTitle;
  platform::Rect title;
  double titleInset;
  platform::Rect dot;
  double font;
  // Menu "9"'s unselected title.
  double smallFont;
  // The expand arrow after an expandable menu's name.
  platform::Rect arrow;
};

constexpr GiftMenuRowLayout kGiftMenuRowLayout{
    .background = {0, 0, 101, 38},
    .selectedTitle = {0, 0, 101, 38},
    .title = {0, 0, 91, 38},
    .titleInset = 5,
    .dot = {0, 0, 10, 10},
    .font = 16,
    .smallFont = 14,
    .arrow = {2, 0, 10, 6},
};

// The sub-menu rows, in landscape design units.
struct MenuSubViewLayout {
  double font;
  double rowHeight;
  // The lock before a closed entry's title.
  platform::Rect lock;
};

constexpr MenuSubViewLayout kMenuSubViewLayout{
    .font = 12,
    .rowHeight = 30,
    .lock = {-2, 0, 10, 10},
};

// The portrait strip's item, in portrait design units.
struct PorGiftMenuLayout {
  platform::Rect background;
  platform::Rect title;
  platform::Rect dot;
  double font;
  // Menu "9"'s title.
  double smallFont;
};

constexpr PorGiftMenuLayout kPorGiftMenuLayout{
    .background = {0, 0, 55, 36},
    .title = {0, 15, 55, 18},
    .dot = {45, 5, 10, 10},
    .font = 12,
    .smallFont = 11,
};

// designRect scales all four values, then x is overwritten with the inset in plain points. If one
// design unit were 2 points, the title would be 182 points wide but would still start at 5.
platform::Rect giftMenuTitleFrame() {
  platform::Rect frame =
      platform::designRect(DesignOrientation::Landscape, kGiftMenuRowLayout.title);
  frame.origin.x = kGiftMenuRowLayout.titleInset;
  return frame;
}

std::string bundleImage(const char* name) {
  return std::string("ZRDAXSDK.bundle/") + name;
}

constexpr platform::Color kMenuDiscountSelected = platform::Color::rgb255(6, 60, 118);
constexpr platform::Color kMenuDiscountUnselected = platform::Color::rgb255(87, 115, 130);
constexpr platform::Color kMenuSelected = platform::Color::rgb255(85, 53, 61);
constexpr platform::Color kMenuUnselected = platform::Color::rgb255(103, 81, 48);
constexpr platform::Color kPorMenuSelected = platform::Color::rgb255(114, 68, 11);
constexpr platform::Color kSubDiscountUnselected = platform::Color::rgb255(113, 142, 158);
constexpr platform::Color kSubMenuUnselected = platform::Color::rgb255(157, 132, 78);

// Narrower than isDiscountLookMenu: menus "6" and "18" are not in it, so sub-menu rows under them
// use the regular pictures, colours and lock.
bool isBlueLockMenu(const std::string& menuId) {
  return menuId == "2" || menuId == "4" || menuId == "5" || menuId == "7";
}

// The first ancestor that is an activity window, else the nearest view.
platform::View* menuWindowOf(platform::View& view) {
  // `last` climbs with the loop, so when no ancestor is an activity window the result is the
  // topmost ancestor, or the view itself if it has no superview. The caller therefore gets a
  // non-null view to convert into.
  platform::View* last = &view;
  for (auto* up = view.superview(); up; up = up->superview()) {
    if (dynamic_cast<ActivityWindow*>(up)) return up;
    last = up;
  }
  return last;
}

}  // namespace

bool isDiscountLookMenu(const std::string& menuId) {
  return menuId == "2" || menuId == "4" || menuId == "5" || menuId == "6" || menuId == "7" ||
         menuId == "18";
}

bool isExpandableMenu(const std::string& menuId) {
  return menuId == "3" || menuId == "4" || menuId == "5" || menuId == "9";
}

// ---- Landscape row ---------------------------------------------------------

ZRJHGiftMenuCell::ZRJHGiftMenuCell(platform::TableViewCellStyle style,
                                   const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  const GiftMenuRowLayout& layout = kGiftMenuRowLayout;
  setUpMenuRow(
      *this, *contentView(),
      {platform::designRect(DesignOrientation::Landscape, layout.background), giftMenuTitleFrame(),
       platform::designRect(DesignOrientation::Landscape, layout.dot)},
      platform::Font::named(kGiftsMenuFont,
                            platform::designScale(DesignOrientation::Landscape, layout.font)));
  bgImage_->setContentMode(platform::ContentMode::ScaleAspectFill);
}

ZRJHGiftMenuCell::~ZRJHGiftMenuCell() = default;

// Needs to run before setSelected can choose the look of this menu, because that method reads the
// id from itemCell_. A null item leaves the row as it was, with the earlier item and text still in
// place.
void ZRJHGiftMenuCell::bindDta(std::shared_ptr<ZRJHMenuItem> item, const platform::IndexPath&) {
  if (!item) return;
  itemCell_ = std::move(item);
  const std::string& menuId = itemCell_->menu_id;
  menuLabel_->setText(itemCell_->menu_name);
  // No reset first: a row without a matching entry keeps its last dot.
  showRedDot(menuId, hintImage_->isHidden());
  if (isExpandableMenu(menuId)) {
    platform::AttributedString text(itemCell_->menu_name);
    platform::TextAttachment arrow;
    arrow.image = platform::Image::named(bundleImage(
        menuId == "4" || menuId == "5" ? "gifts/page_dis_down" : "gifts/page_menu_down"));
    arrow.bounds = platform::designRect(DesignOrientation::Landscape, kGiftMenuRowLayout.arrow);
    text.append(platform::AttributedString::withAttachment(arrow));
    // Font, colour and alignment are read before the attributed text is set and written back after
    // it, since attributed text brings its own attributes and could replace the label's.
    const auto font = menuLabel_->font();
    const auto color = menuLabel_->textColor();
    const auto alignment = menuLabel_->textAlignment();
    menuLabel_->setAttributedText(text);
    menuLabel_->setFont(font);
    menuLabel_->setTextColor(color);
    menuLabel_->setTextAlignment(alignment);
  }
}

// Sets picture, colour, frame, font and alignment on each call, so a reused row cannot keep part
// of its former look. A selected title is centred over the full 101 units; an unselected one uses
// the narrower frame from giftMenuTitleFrame.
void ZRJHGiftMenuCell::setSelected(bool selected, bool animated) {
  TableViewCell::setSelected(selected, animated);
  const std::string menuId = itemCell_ ? itemCell_->menu_id : std::string();
  const bool discount = isDiscountLookMenu(menuId);
  const GiftMenuRowLayout& layout = kGiftMenuRowLayout;
  if (selected) {
    bgImage_->setImageNamed(
        bundleImage(discount ? "gifts/page_discount_selected" : "gifts/page_menu_selected"));
    menuLabel_->setTextColor(discount ? kMenuDiscountSelected : kMenuSelected);
    menuLabel_->setFrame(platform::designRect(DesignOrientation::Landscape, layout.selectedTitle));
    menuLabel_->setFont(platform::Font::named(
        kGiftsMenuFont, platform::designScale(DesignOrientation::Landscape, layout.font)));
    menuLabel_->setTextAlignment(platform::TextAlignment::Center);
    return;
  }
  bgImage_->setImageNamed(
      bundleImage(discount ? "gifts/page_discount_unselected" : "gifts/page_menu_unselected"));
  menuLabel_->setTextColor(discount ? kMenuDiscountUnselected : kMenuUnselected);
  menuLabel_->setFrame(giftMenuTitleFrame());
  // Only the unselected title of menu "9" shrinks, from 16 to 14 units, and moves to the left.
  // Selecting the row brings back 16 units and centring.
  const bool small = menuId == "9";
  menuLabel_->setFont(platform::Font::named(
      kGiftsMenuFont,
      platform::designScale(DesignOrientation::Landscape, small ? layout.smallFont : layout.font)));
  menuLabel_->setTextAlignment(small ? platform::TextAlignment::Left
                                     : platform::TextAlignment::Center);
}

// ---- Landscape menu table ----------------------------------------------------

ZRJHGiftsMenuController::ZRJHGiftsMenuController()
    : MenuColumnController(kGiftMenuCellName, kGiftMenuRowHeight) {}
ZRJHGiftsMenuController::~ZRJHGiftsMenuController() = default;

void ZRJHGiftsMenuController::viewDidLoad() {
  isExpand_ = false;
  MenuColumnController::viewDidLoad();
}

void ZRJHGiftsMenuController::bindMeniWithArray(GiftsMenuList list, long index) {
  bindMenus(std::move(list), index, {});
}

// Binds the list and then behaves as if row `index` had been tapped, so the menu is also reported
// and its expand state changes. Binding again with the row that is already selected flips
// isExpand_ like a second tap: expanded becomes folded.
void ZRJHGiftsMenuController::bindMeniWithArray1(GiftsMenuList list, long index) {
  menuArray_ = std::move(list);
  if (!menuArray_.empty()) {
    // Posted rather than run at once, with only a weak hold on the controller. By the time it runs
    // the list may have been replaced, which is why the index is checked inside the block and not
    // before the post.
    platform::postWeak(platform::mainQueue(), this, [index](ZRJHGiftsMenuController& self) {
      auto table = self.tableView();
      table->reloadData();
      if (!self.hasMenuAt(index)) return;
      const platform::IndexPath row{index, 0};
      table->selectRowAtIndexPath(row, false, platform::TableViewScrollPosition::None);
      // Selecting a row from code doesn't call the delegate, as in UIKit, so the tap handling is
      // run by hand.
      self.didSelectRowAtIndexPath(*table, row);
    });
  }
  refreshRedList();
}

void ZRJHGiftsMenuController::didSelectRowAtIndexPath(platform::TableView& table,
                                                      const platform::IndexPath& indexPath) {
  refreshRedList();
  // selectedIndexPath_ still holds the previous tap here, so it may be updated only after this
  // test. Tapping row 2 gives true, row 2 again false, then row 3 true, because a change of row
  // starts expanded.
  if (selectedIndexPath_ && selectedIndexPath_->row == indexPath.row)
    isExpand_ = !isExpand_;
  else
    isExpand_ = true;
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= menuArray_.size()) return;
  auto item = menuArray_[row];
  auto cell = table.cellForRowAtIndexPath(indexPath);
  // The rectangle is taken only when expanding and only if the table has a cell for the row;
  // otherwise the item keeps the one from before. It is converted to the coordinates of the view
  // found by menuWindowOf, so it can be used outside the table.
  if (isExpand_ && cell) {
    const auto& content = cell->contentView();
    item->touchRect = cell->convertRect(content->frame(), menuWindowOf(table));
  }
  // Has to be written before reportMenu, because the item passed there carries the expand state of
  // this tap.
  item->isExpand = isExpand_;
  reportMenu(item, indexPath.row);
  selectedIndexPath_ = indexPath;
  showSelectedLooks(table);
}

void ZRJHGiftsMenuController::didDeselectRowAtIndexPath(platform::TableView& table,
                                                        const platform::IndexPath& indexPath) {
  if (auto cell = table.cellForRowAtIndexPath(indexPath)) cell->setSelected(false, false);
}

// Sets the look of each visible row from selectedIndexPath_ alone, so it has to run after that
// path is updated. A cell without an index path and a table without a selection both come out as
// unselected.
void ZRJHGiftsMenuController::showSelectedLooks(platform::TableView& table) {
  for (const auto& cell : table.visibleCells()) {
    const auto at = table.indexPathForCell(*cell);
    cell->setSelected(at && selectedIndexPath_ && at->row == selectedIndexPath_->row, false);
  }
}

// ---- Sub-menu ------------------------------------------------------------------

ZRJHMenuSubViewCell::ZRJHMenuSubViewCell(platform::TableViewCellStyle style,
                                         const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(platform::Color::clear());
  contentView()->setBackgroundColor(platform::Color::clear());
  bgImage_ = std::make_shared<platform::ImageView>();
  label_ = std::make_shared<platform::Label>();
  label_->setFont(platform::Font::named(
      kGiftsMenuFont,
      platform::designScale(DesignOrientation::Landscape, kMenuSubViewLayout.font)));
  label_->setTextColor(kMenuSelected);
  label_->setTextAlignment(platform::TextAlignment::Center);
  contentView()->addSubview(bgImage_);
  contentView()->addSubview(label_);
}

ZRJHMenuSubViewCell::~ZRJHMenuSubViewCell() = default;

// The row's width is only settled at layout, so the frames are set here and not in the
// constructor. Picture and label share one frame: full width and a fixed height of 30 units.
void ZRJHMenuSubViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const platform::Rect frame{
      0, 0, contentView()->bounds().width(),
      platform::designScale(DesignOrientation::Landscape, kMenuSubViewLayout.rowHeight)};
  bgImage_->setFrame(frame);
  label_->setFrame(frame);
}

// A closed entry, with is_open 0, gets a lock before its title, except under menu "9", where the
// title stays plain. For example, a closed entry gets the blue lock under "4" and the regular lock
// under "3". The menu id is stored because setSelected needs it later.
void ZRJHMenuSubViewCell::binData(const List& entry, const std::string& menuId) {
  menuId_ = menuId;
  if (entry.is_open != 0 || menuId == "9") {
    label_->setText(entry.title);
    return;
  }
  platform::AttributedString text("");
  platform::TextAttachment lock;
  lock.image = platform::Image::named(
      bundleImage(isBlueLockMenu(menuId) ? "gifts/image_blue_lock" : "gifts/image_lock"));
  lock.bounds = platform::designRect(DesignOrientation::Landscape, kMenuSubViewLayout.lock);
  text.append(platform::AttributedString::withAttachment(lock));
  text.append(entry.title);
  const auto font = label_->font();
  const auto color = label_->textColor();
  label_->setAttributedText(text);
  label_->setFont(font);
  label_->setTextColor(color);
  label_->setTextAlignment(platform::TextAlignment::Center);
}

void ZRJHMenuSubViewCell::setSelected(bool selected, bool animated) {
  TableViewCell::setSelected(selected, animated);
  const bool discount = isBlueLockMenu(menuId_);
  if (selected) {
    bgImage_->setImageNamed(
        bundleImage(discount ? "gifts/page_subdis_selected" : "gifts/page_submenu_selected"));
    label_->setTextColor(discount ? kMenuDiscountSelected : kMenuSelected);
  } else {
    bgImage_->setImageNamed(
        bundleImage(discount ? "gifts/page_subdis_unselected" : "gifts/page_submenu_unselected"));
    label_->setTextColor(discount ? kSubDiscountUnselected : kSubMenuUnselected);
  }
}

ZRJHMenuSubView::ZRJHMenuSubView() = default;
ZRJHMenuSubView::~ZRJHMenuSubView() = default;

// The table is its own data source and delegate, which takes a shared_ptr to itself, so the setup
// cannot be done in the constructor. An instance made without this method has neither the cell
// factory nor a source for its rows.
std::shared_ptr<ZRJHMenuSubView> ZRJHMenuSubView::make() {
  auto view = std::make_shared<ZRJHMenuSubView>();
  view->setDataSource(view);
  view->setDelegate(view);
  view->setBackgroundColor(platform::Color::clear());
  view->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  view->setShowsVerticalScrollIndicator(false);
  view->setShowsHorizontalScrollIndicator(false);
  view->setBounces(false);
  view->setContentInsetAdjustmentBehavior(platform::ContentInsetAdjustmentBehavior::Never);
  const double rowHeight =
      platform::designScale(DesignOrientation::Landscape, kMenuSubViewLayout.rowHeight);
  view->setRowHeight(rowHeight);
  view->setEstimatedRowHeight(rowHeight);
  view->setUserInteractionEnabled(true);
  view->registerCellFactory(kMenuSubViewCellName, [](const std::string& identifier) {
    return std::make_shared<ZRJHMenuSubViewCell>(platform::TableViewCellStyle::Default, identifier);
  });
  return view;
}

// Stores a copy of `info`, so the caller's object may change or go away afterwards without
// touching the shown entries.
void ZRJHMenuSubView::setMenuInfoModel(const Menu_Info& info, std::shared_ptr<ZRJHMenuItem> item,
                                       long index) {
  setMenuInfoModel(std::make_shared<const Menu_Info>(info), std::move(item), index);
}

void ZRJHMenuSubView::setMenuInfoModel(std::shared_ptr<const Menu_Info> info,
                                       std::shared_ptr<ZRJHMenuItem> item, long index) {
  menuInfo_ = std::move(info);
  item_ = std::move(item);
  if (!menuInfo_ || menuInfo_->list.empty()) return;
  platform::postWeak(platform::mainQueue(), this, [index](ZRJHMenuSubView& self) {
    self.reloadData();
    const long count = self.menuInfo_ ? static_cast<long>(self.menuInfo_->list.size()) : 0;
    if (count == 0) return;
    // Keeps the row inside the list: with 3 entries, index 1 stays 1, index 5 becomes 2 and index
    // -1 becomes 0.
    const long row = index < count ? std::max(index, 0L) : count - 1;
    self.selectRowAtIndexPath(platform::IndexPath{row, 0}, false,
                              platform::TableViewScrollPosition::Top);
    // Recorded by hand because a selection made in code doesn't run didSelectRowAtIndexPath; for
    // the same reason selectBlock_ is not called here.
    self.selectedIndexPath_ = platform::IndexPath{row, 0};
  });
}

long ZRJHMenuSubView::numberOfRowsInSection(platform::TableView&, long) {
  return menuInfo_ ? static_cast<long>(menuInfo_->list.size()) : 0;
}

std::shared_ptr<platform::TableViewCell> ZRJHMenuSubView::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell<ZRJHMenuSubViewCell>(kMenuSubViewCellName, indexPath);
  if (!cell || !menuInfo_) return cell;
  const auto row = static_cast<size_t>(indexPath.row);
  if (row < menuInfo_->list.size())
    cell->binData(menuInfo_->list[row], item_ ? item_->menu_id : std::string());
  // Comes after binData, since the pictures depend on the menu id stored there, and is set on each
  // dequeue so that a reused row doesn't show the state of another.
  cell->setSelected(selectedIndexPath_ && selectedIndexPath_->row == indexPath.row, false);
  return cell;
}

double ZRJHMenuSubView::heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
  return platform::designScale(DesignOrientation::Landscape, kMenuSubViewLayout.rowHeight);
}

double ZRJHMenuSubView::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                         const platform::IndexPath&) {
  return platform::designScale(DesignOrientation::Landscape, kMenuSubViewLayout.rowHeight);
}

void ZRJHMenuSubView::didSelectRowAtIndexPath(platform::TableView& table,
                                              const platform::IndexPath& indexPath) {
  selectedIndexPath_ = indexPath;
  if (auto cell = table.cellForRowAtIndexPath(indexPath)) cell->setSelected(true, false);
  if (selectBlock_) {
    // The local copy keeps the block alive while it runs, even if the block sets another one or
    // releases the view.
    auto block = selectBlock_;
    block(indexPath.row);
  }
}

void ZRJHMenuSubView::didDeselectRowAtIndexPath(platform::TableView& table,
                                                const platform::IndexPath& indexPath) {
  if (auto cell = table.cellForRowAtIndexPath(indexPath)) cell->setSelected(false, false);
}

// ---- Portrait strip -----------------------------------------------------------

ZRPorGiftMenuCell::ZRPorGiftMenuCell(const platform::Rect& frame) : CollectionViewCell(frame) {
  setupChilds();
}

ZRPorGiftMenuCell::~ZRPorGiftMenuCell() = default;

void ZRPorGiftMenuCell::setupChilds() {
  const PorGiftMenuLayout& layout = kPorGiftMenuLayout;
  setUpMenuRow(
      *this, *contentView(),
      {platform::designRect(DesignOrientation::Portrait, layout.background),
       platform::designRect(DesignOrientation::Portrait, layout.title),
       platform::designRect(DesignOrientation::Portrait, layout.dot)},
      platform::Font::named(kGiftsMenuFont,
                            platform::designScale(DesignOrientation::Portrait, layout.font)));
}

void ZRPorGiftMenuCell::bindDta(std::shared_ptr<ZRJHMenuItem> item) {
  if (!item) return;
  itemCell_ = std::move(item);
  menuLabel_->setText(itemCell_->menu_name);
  // Passes true where the landscape row passes the dot's present state, so a reused item without a
  // matching entry ends with its dot hidden.
  showRedDot(itemCell_->menu_id, true);
  const PorGiftMenuLayout& layout = kPorGiftMenuLayout;
  // Set at each bind because items are reused: menu "9" gets 11 units, and the next menu in the
  // same item has to get 12 back.
  menuLabel_->setFont(platform::Font::named(
      kGiftsMenuFont,
      platform::designScale(DesignOrientation::Portrait,
                            itemCell_->menu_id == "9" ? layout.smallFont : layout.font)));
}

// Changes only the picture and the text colour; frame and font stay as they are, unlike in the
// landscape row. An item not yet bound gets the regular look.
void ZRPorGiftMenuCell::setSelected(bool selected) {
  CollectionViewCell::setSelected(selected);
  const bool discount = itemCell_ && isDiscountLookMenu(itemCell_->menu_id);
  if (selected) {
    bgImage_->setImageNamed(
        bundleImage(discount ? "portrait/pagedis_menu_selected" : "portrait/page_menu_selected"));
    menuLabel_->setTextColor(discount ? kMenuDiscountSelected : kPorMenuSelected);
  } else {
    bgImage_->setImageNamed(bundleImage(discount ? "portrait/pagedis_menu_unselected"
                                                 : "portrait/page_menu_unselected"));
    menuLabel_->setTextColor(discount ? kMenuDiscountUnselected : kMenuUnselected);
  }
}

// The strip's item size is the scaled size of the 55 by 36 unit background, so the picture fills
// the whole item.
ZRPorGiftsMenuView::ZRPorGiftsMenuView()
    : MenuStripController(
          kPorGiftMenuCellName,
          platform::designRect(DesignOrientation::Portrait, kPorGiftMenuLayout.background).size) {}
ZRPorGiftsMenuView::~ZRPorGiftsMenuView() = default;

void ZRPorGiftsMenuView::bindMeniWithArray(GiftsMenuList list, long index) {
  bindMenus(std::move(list), index, {});
}

}  // namespace gamesdk
