/*
 * Shows one entry of the portrait left list, with an optional lock before the title. Binding
 * stores the text and the locked state and asks for layout; the layout pass then sizes the views
 * and shrinks the title to the row's width. Selection changes only the picture and text colour, so
 * it can come before or after a bind.
 */
#include "gamesdk/windows/content/ZRPorPrivilegeMenuCell.h"

#include <algorithm>

#include "gamesdk/windows/content/ContentLook.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace gamesdk {
namespace {

constexpr auto kMenuCellOrientation = platform::DesignOrientation::Portrait;

// Portrait design units.
constexpr double kMenuCellFont = 12;
// A title wider than its narrow column is drawn smaller, down to this share
// of the font, rather than wrapped mid-word ("白银特" over "权").
constexpr double kMenuCellLeastTitleScale = 0.5;
// The lock before a closed entry's title.
constexpr platform::Rect kMenuCellLock{-2, 0, 10, 10};

constexpr platform::Color kMenuCellSelectedColor = platform::Color::rgb255(85, 53, 61);
constexpr platform::Color kMenuCellUnselectedColor = platform::Color::rgb255(157, 132, 78);

}  // namespace

ZRPorPrivilegeMenuCell::~ZRPorPrivilegeMenuCell() = default;

std::shared_ptr<ZRPorPrivilegeMenuCell> ZRPorPrivilegeMenuCell::make(
    const std::string& reuseIdentifier) {
  auto cell = std::make_shared<ZRPorPrivilegeMenuCell>(platform::TableViewCellStyle::Default,
                                                       reuseIdentifier);
  // Builds the views here, since constructing the cell alone does not call buildOnce.
  cell->buildOnce();
  return cell;
}

const std::shared_ptr<platform::ImageView>& ZRPorPrivilegeMenuCell::bgImage() {
  if (!bgImage_) bgImage_ = std::make_shared<platform::ImageView>();
  return bgImage_;
}

const std::shared_ptr<platform::Label>& ZRPorPrivilegeMenuCell::label() {
  if (!label_)
    label_ = makeContentLabel("YouSheBiaoTiHei", kMenuCellFont, kMenuCellOrientation,
                              kMenuCellSelectedColor, platform::TextAlignment::Center, 1);
  return label_;
}

void ZRPorPrivilegeMenuCell::drawIt() {
  contentView()->addSubview(bgImage());
  contentView()->addSubview(label());
}

void ZRPorPrivilegeMenuCell::layoutSubviews() {
  ZRContentCell::layoutSubviews();
  const platform::Rect bounds = contentView()->bounds();
  bgImage()->setFrame(bounds);
  // The insets are plain points on the left and top only: in a row 100 wide the label runs from 2
  // to 100.
  label()->setFrame({2, 2, bounds.width() - 2, bounds.height() - 2});
  fitTitle();
}

void ZRPorPrivilegeMenuCell::fitTitle() {
  auto& title = *label();
  const double size = platform::designScale(kMenuCellOrientation, kMenuCellFont);
  // Back to full size before measuring; otherwise a reused row would keep the smaller font of an
  // earlier, longer title.
  title.setFont(title.font().withSize(size));
  const double room = title.bounds().width();
  // The lock's picture has fixed bounds and does not shrink with the font, so its width is kept
  // out of the scaling.
  const double lock =
      locked_ ? platform::designScale(kMenuCellOrientation, kMenuCellLock.width()) : 0;
  const double natural =
      platform::TextMeasurer::usedRect(title.attributedText(), title.layoutOptions(0, 0)).width();
  // Past this line natural > room > lock, so the divisor below is positive. With room 60, lock 10
  // and natural 90 the scale is 49 / 80, about 0.61; with natural 160 it would be 49 / 150, about
  // 0.33, and is held at 0.5, where the title can still be too wide.
  if (natural <= room || room <= lock) return;
  // A point to spare: glyph widths do not shrink exactly with the size.
  const double scale = std::max(kMenuCellLeastTitleScale, (room - lock - 1) / (natural - lock));
  title.setFont(title.font().withSize(size * scale));
}

void ZRPorPrivilegeMenuCell::binData(const List& entry, const std::string& menuId) {
  menuId_ = menuId;
  // The fit depends on the text and the lock, so each bind needs a new layout pass, even when the
  // row's size is unchanged.
  setNeedsLayout();
  const bool privilegeMenu = menuId == "3" || menuId == "4" || menuId == "5";
  // is_open counts only for these three menus; under another id a 0 does not lock the entry.
  locked_ = privilegeMenu && entry.is_open == 0;
  if (!locked_) {
    label()->setText(entry.title);
    return;
  }
  platform::AttributedString text("");
  platform::TextAttachment lock;
  lock.image = platform::Image::named("ZRDAXSDK.bundle/gifts/image_lock");
  lock.bounds = platform::designRect(kMenuCellOrientation, kMenuCellLock);
  text.append(platform::AttributedString::withAttachment(lock));
  text.append(entry.title);
  // Read before the text is replaced and set again afterwards, so the colour chosen by setSelected
  // survives the bind.
  const auto color = label()->textColor();
  label()->setAttributedText(text);
  label()->setFont(platform::Font::named(
      "YouSheBiaoTiHei", platform::designScale(kMenuCellOrientation, kMenuCellFont)));
  label()->setTextColor(color);
  label()->setTextAlignment(platform::TextAlignment::Center);
}

void ZRPorPrivilegeMenuCell::binData(const TCList& entry, const std::string& menuId) {
  menuId_ = menuId;
  // A reused row may have been locked; leaving the flag set would make fitTitle reserve room for a
  // lock that is not there.
  locked_ = false;
  setNeedsLayout();
  label()->setText(entry.title);
}

void ZRPorPrivilegeMenuCell::setSelected(bool selected, bool animated) {
  ZRContentCell::setSelected(selected, animated);
  bgImage()->setImageNamed(selected ? "ZRDAXSDK.bundle/portrait/page_submenu_selected"
                                    : "ZRDAXSDK.bundle/portrait/page_submenu_unselected");
  label()->setTextColor(selected ? kMenuCellSelectedColor : kMenuCellUnselectedColor);
}

}  // namespace gamesdk
