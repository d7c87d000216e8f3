/*
 * Builds, fills and lays out a booking row in code. awakeFromNib creates the views, and the other
 * methods use them without a null check, so it has to run first. setModel writes texts and
 * visibility and then asks for a layout, in which layoutSubviews takes label widths from those
 * texts. The welfare labels have no fields of their own and are found by view tag.
 */
#include "channel/usercentre/bookings/VLSuOrderCell.h"

#include <nlohmann/json.hpp>

#include "channel/ui/UIViewExtension.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;
using platform::Rect;

}  // namespace

void VLSuOrderCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  iconView_ = std::make_shared<platform::ImageView>();
  iconView_->setCornerRadius(10);
  iconView_->setClipsToBounds(true);
  nameL_ = userCentreLabel(15, Color::hex(0x333333), "order_name");
  showL_ = userCentreLabel(12, Color::hex(0x999999), "order_show");
  tagL_ = userCentreLabel(11, Color::white(), "order_badge");
  tagL_->setBackgroundColor(Color::hex(0xFF6A3D));
  tagL_->setClipsToBounds(true);
  contentView()->addSubview(iconView_);
  contentView()->addSubview(nameL_);
  contentView()->addSubview(showL_);
  contentView()->addSubview(tagL_);
  // Tags 10 to 12 are how layoutSubviews and setModel find these labels, so the three loops must
  // keep the same range. Tag 10 gets the identifier "order_tag_0", tag 12 "order_tag_2".
  for (int tag = 10; tag <= 12; ++tag) {
    auto l = userCentreLabel(10, Color::hex(0x6137E7), "order_tag_" + std::to_string(tag - 10));
    l->setTag(tag);
    l->setBorderWidth(0.5);
    l->setBorderColor(Color::hex(0x6137E7));
    l->setCornerRadius(3);
    contentView()->addSubview(l);
  }
}

void VLSuOrderCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  iconView_->setFrame(Rect(16, 13, 64, 64));
  nameL_->setFrame(Rect(92, 12, w - 180, 20));
  showL_->setFrame(Rect(92, 36, w - 110, 16));
  // Labels run left to right with 6 points between them: a first label 30 wide puts the second at
  // 92 + 30 + 6 = 128. Hidden labels move x too, but they come after the filled ones, so no gap
  // shows.
  double x = 92;
  for (int tag = 10; tag <= 12; ++tag) {
    auto v = contentView()->viewWithTag(tag);
    auto l = std::dynamic_pointer_cast<platform::Label>(v);
    if (!l) continue;
    l->sizeToFit();
    l->setFrame(Rect(x, 58, l->frame().width(), 18));
    x += l->frame().width() + 6;
  }
  if (!tagL_->isHidden()) {
    tagL_->sizeToFit();
    // Right-aligned from the fitted width: at w = 375 a badge 40 wide starts at 323 and ends 12
    // points from the edge.
    tagL_->setFrame(Rect(w - tagL_->frame().width() - 12, 12, tagL_->frame().width(), 18));
  }
}

void VLSuOrderCell::setModel(std::shared_ptr<VLSuOrderModel> m) {
  model_ = std::move(m);
  if (!model_) return;
  VLImageViewExtension::setGameIconWithUrlStr(*iconView_, model_->pic1, "vl_tab_gamePlace.png");
  nameL_->setText(model_->gamename);
  // A welfare of "A", size "1G" and count 35 give "A 1G 35人在玩"; a null count is written as
  // "(null)".
  showL_->setText(model_->welfare + " " + model_->gamesize + " " +
                  (model_->downloadnum->is_null() ? std::string("(null)")
                                                  : platform::textOf(*model_->downloadnum)) +
                  "人在玩");
  // A reused row may still show another game's tags, so unused labels are emptied and hidden. Two
  // entries fill tags 10 and 11 and hide 12; a fourth entry is not shown.
  for (int tag = 10; tag <= 12; ++tag) {
    auto l = std::dynamic_pointer_cast<platform::Label>(contentView()->viewWithTag(tag));
    if (!l) continue;
    const auto i = static_cast<std::size_t>(tag - 10);
    if (i < model_->fuli.size()) {
      l->setHidden(false);
      l->setText(" " + model_->fuli[i] + " ");
    } else {
      l->setText("");
      l->setHidden(true);
    }
  }
  if (!model_->box_discount.empty()) {
    tagL_->setHidden(false);
    tagL_->setText("  " + model_->box_discount + "  ");
    // Pending layout runs before the corners are rounded, and the badge is unhidden before that
    // because layoutSubviews skips a hidden one.
    layoutIfNeeded();
    UIViewExtension::setCornerRadius(
        *tagL_, 7, platform::RectCorner::TopRight | platform::RectCorner::BottomLeft);
  } else {
    tagL_->setHidden(true);
    tagL_->setText("");
  }
  setNeedsLayout();
}

}  // namespace channel
