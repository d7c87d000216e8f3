/*
 * Draws one sub-account as a bordered name box with a small status badge at its top right corner.
 * setAccount decides the texts and the badge colours, while setSelected decides the colours of the
 * name box, so neither undoes the other's work when a cell is reused.
 */
#include "channel/usercentre/wallet/VLSuCouponSubViewCol.h"

#include "channel/usercentre/shared/UserCentreStyle.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

namespace channel {

namespace {

using platform::Color;

}  // namespace

void VLSuCouponSubViewCol::awakeFromNib() {
  subL_ = userCentreLabel(13, Color::darkGray(), "picker_name");
  statusL_ = userCentreLabel(11, Color::lightGray(), "picker_status");
  subL_->setTextAlignment(platform::TextAlignment::Center);
  statusL_->setTextAlignment(platform::TextAlignment::Center);
  subL_->setBorderWidth(1);
  subL_->setCornerRadius(4);
  statusL_->setBorderWidth(1);
  subL_->setBorderColor(Color::lightGray());
  statusL_->setBorderColor(Color(200.0 / 255, 200.0 / 255, 200.0 / 255, 1));
  contentView()->addSubview(subL_);
  // The badge is added after the name box because the two overlap and it has to be drawn on top.
  contentView()->addSubview(statusL_);
}

void VLSuCouponSubViewCol::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const double w = bounds().width();
  subL_->setFrame(platform::Rect(0, 8, w, 34));
  // At a width of 125 the badge covers 91 to 125 across and 0 to 16 down; the name box starts at
  // 8, so they share 8 points of height.
  statusL_->setFrame(platform::Rect(w - 34, 0, 34, 16));
}

void VLSuCouponSubViewCol::setAccount(const VLSuCouponSubAccount& account) {
  account_ = account;
  subL_->setText(account_.nickname);
  statusL_->setText(account_.status);
  // Only this exact text gives the clear badge; any other status gets the filled one.
  if (account_.status == "未领") {
    statusL_->setBackgroundColor(Color::clear());
    statusL_->setTextColor(Color::lightGray());
  } else {
    statusL_->setBackgroundColor(Color::hex(0xB5BCD5));
    statusL_->setTextColor(kCouponAccent);
  }
}

void VLSuCouponSubViewCol::setSelected(bool selected) {
  CollectionViewCell::setSelected(selected);
  // Both colours are set in either direction, so deselecting restores the unselected look.
  subL_->setBorderColor(selected ? kCouponAccent : Color::lightGray());
  subL_->setTextColor(selected ? kCouponAccent : Color::darkGray());
}

}  // namespace channel
