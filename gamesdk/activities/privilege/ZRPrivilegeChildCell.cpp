/*
 * Builds one reward card out of a frame picture, labels, an icon plate and a text view, and lays
 * it out from a table of numbers per orientation. The constructor creates the views and applies
 * the landscape table, so a card is usable without binType. binType(1) runs the same layout
 * routine again with the portrait table, moving the existing views rather than making new ones.
 * binData fills in the content and leaves frames and fonts alone, so the two calls can come in
 * either order.
 */
#include "gamesdk/activities/privilege/ZRPrivilegeChildCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace gamesdk {

namespace {

constexpr platform::Color kChildNameColor = platform::Color::rgb255(164, 100, 36);
constexpr platform::Color kChildContentColor = platform::Color::rgb255(122, 91, 64);

// One orientation's frames (design units) and font sizes.
struct ChildLayout {
  platform::DesignOrientation orientation;
  double backW, backH;
  double nameW, nameH;
  double iconBgY, iconBgSide;
  double iconSide;
  double numY, numW;
  double contentX, contentW, contentBottomGap;
  double nameFont, numFont;
};

// The values follow the field order of ChildLayout, so a new field needs its value at the same
// place in both tables. Here the icon of 35 with its inset of 7 on both sides takes 49 of the
// 50-unit plate.
constexpr ChildLayout kChildLandscape{platform::DesignOrientation::Landscape,
                                      112,
                                      140,
                                      112,
                                      20,
                                      35,
                                      50,
                                      35,
                                      36,
                                      43,
                                      8,
                                      105,
                                      7,
                                      12,
                                      8};
constexpr ChildLayout kChildPortrait{platform::DesignOrientation::Portrait,
                                     130,
                                     154,
                                     130,
                                     25,
                                     41,
                                     60,
                                     45,
                                     45,
                                     53,
                                     6,
                                     122,
                                     8,
                                     14,
                                     10};

// Sets frames and fonts and nothing else, which is why it can be run again on a card that already
// shows an item.
void layOutChild(const ChildLayout& l, platform::ImageView& backImg, platform::Label& name,
                 platform::ImageView& iconBg, platform::ImageView& icon, platform::Label& num,
                 platform::TextView& giftContent) {
  const auto s = [&l](double v) { return platform::designScale(l.orientation, v); };
  backImg.setFrame(platform::designRect(l.orientation, {0, 0, l.backW, l.backH}));
  name.setFrame(platform::designRect(l.orientation, {0, 5, l.nameW, l.nameH}));
  name.setFont(platform::Font::named("YouSheBiaoTiHei", s(l.nameFont)));
  iconBg.setFrame(platform::designRect(l.orientation, {32, l.iconBgY, l.iconBgSide, l.iconBgSide}));
  icon.setFrame(platform::designRect(l.orientation, {7, 7, l.iconSide, l.iconSide}));
  num.setFrame(platform::designRect(l.orientation, {0, l.numY, l.numW, 10}));
  num.setFont(platform::Font::named("FZCuYuan-M03S", s(l.numFont)));
  // The plate's frame is already scaled, so iconBottom must not go through s() again. In landscape
  // units the plate ends at 35 + 50 = 85, which leaves the description 140 - 85 - 7 = 48; in
  // portrait it is 154 - 101 - 8 = 45.
  const double iconBottom = iconBg.frame().maxY();
  giftContent.setFrame(
      {s(l.contentX), iconBottom, s(l.contentW), s(l.backH) - iconBottom - s(l.contentBottomGap)});
  giftContent.setFont(platform::Font::named("Helvetica", s(11)));
}

}  // namespace

ZRPrivilegeChildCell::ZRPrivilegeChildCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame) {
  setupChilds();
}

ZRPrivilegeChildCell::~ZRPrivilegeChildCell() = default;

void ZRPrivilegeChildCell::setupChilds() {
  backImg_ = std::make_shared<platform::ImageView>();
  backImg_->setImageNamed("ZRDAXSDK.bundle/gifts/frame_props_common");
  backImg_->setUserInteractionEnabled(true);
  contentView()->addSubview(backImg_);

  name_ = std::make_shared<platform::Label>();
  name_->setNumberOfLines(0);
  name_->setTextAlignment(platform::TextAlignment::Center);
  name_->setTextColor(kChildNameColor);
  backImg_->addSubview(name_);

  iconBg_ = std::make_shared<platform::ImageView>();
  iconBg_->setImageNamed("ZRDAXSDK.bundle/gifts/time_ptopsbg");
  iconBg_->setUserInteractionEnabled(false);
  backImg_->addSubview(iconBg_);

  icon_ = std::make_shared<platform::ImageView>();
  iconBg_->addSubview(icon_);

  // The amount is a child of the plate, like the icon, so its frame counts from the plate's
  // corner. It is added after the icon in order to be drawn over it.
  num_ = std::make_shared<platform::Label>();
  num_->setNumberOfLines(0);
  num_->setTextColor(platform::Color::white());
  num_->setTextAlignment(platform::TextAlignment::Right);
  iconBg_->addSubview(num_);

  giftContent_ = std::make_shared<platform::TextView>();
  giftContent_->setEditable(false);
  giftContent_->setBackgroundColor(platform::Color::clear());
  giftContent_->setTextAlignment(platform::TextAlignment::Left);
  giftContent_->setTextColor(kChildContentColor);
  backImg_->addSubview(giftContent_);

  layOutChild(kChildLandscape, *backImg_, *name_, *iconBg_, *icon_, *num_, *giftContent_);
}

void ZRPrivilegeChildCell::binData(const Items& item) {
  icon_->setImageURL(item.icon);
  name_->setText(item.name);
  num_->setText(std::to_string(item.amount));
  giftContent_->setText(item.desc);
}

// The switch goes one way: a card once laid out in portrait stays so, since no value brings the
// landscape table back.
void ZRPrivilegeChildCell::binType(long type) {
  if (type != 1) return;
  layOutChild(kChildPortrait, *backImg_, *name_, *iconBg_, *icon_, *num_, *giftContent_);
}

}  // namespace gamesdk
