#include "channel/usercentre/VLSuCouponSubViewCol.h"

#include "channel/usercentre/UserCentreStyle.h"
#include "channel/usercentre/VLSuRequests.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

namespace channel {

namespace {

using platform::Color;
using platform::Rect;

}  // namespace

void VLSuCouponSubViewCol::awakeFromNib() {
  subL = userCentreLabel(13, Color::darkGray(), "picker_name");
  statusL = userCentreLabel(11, Color::lightGray(), "picker_status");
  subL->setTextAlignment(platform::TextAlignment::Center);
  statusL->setTextAlignment(platform::TextAlignment::Center);
  subL->setBorderWidth(1);
  subL->setCornerRadius(4);
  statusL->setBorderWidth(1);
  subL->setBorderColor(Color::lightGray());
  statusL->setBorderColor(Color(200.0 / 255, 200.0 / 255, 200.0 / 255, 1));
  contentView()->addSubview(subL);
  contentView()->addSubview(statusL);
}

void VLSuCouponSubViewCol::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const double w = bounds().width();
  subL->setFrame(Rect(0, 8, w, 34));
  statusL->setFrame(Rect(w - 34, 0, 34, 16));
}

void VLSuCouponSubViewCol::setAccount(const VLSuCouponSubAccount& account) {
  account_ = account;
  subL->setText(account_.nickname);
  statusL->setText(account_.status);
  if (account_.status == "未领") {
    statusL->setBackgroundColor(Color::clear());
    statusL->setTextColor(Color::lightGray());
  } else {
    statusL->setBackgroundColor(Color::hex(0xB5BCD5));
    statusL->setTextColor(kCouponAccent);
  }
}

void VLSuCouponSubViewCol::setSelected(bool selected) {
  CollectionViewCell::setSelected(selected);
  subL->setBorderColor(selected ? kCouponAccent : Color::lightGray());
  subL->setTextColor(selected ? kCouponAccent : Color::darkGray());
}

}  // namespace channel
