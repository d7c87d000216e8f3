/*
 * Builds, places and fills a coupon row. awakeFromNib creates the views that layoutSubviews and
 * setModel then use without a null test, so it has to run before either of them.
 */
#include "channel/usercentre/wallet/VLSuCouponCell.h"

#include "channel/ui/VLImage.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace channel {

namespace {

using platform::Color;
using platform::Rect;

}  // namespace

void VLSuCouponCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  bgPic_ = std::make_shared<platform::ImageView>();
  auto bg = VLImage::sdkImageNamed("vl_su_couponCellBg.png");
  // The picture is tested first because a missing one would be dereferenced here; setImage then
  // receives the null pointer.
  if (bg) bg = bg->resizable(platform::EdgeInsets(0, 36, 0, 179));
  bgPic_->setImage(bg);
  moneyL_ = userCentreLabel(26, Color::white(), "coupon_money");
  moneyL_->setTextAlignment(platform::TextAlignment::Center);
  manL_ = userCentreLabel(11, Color::white(), "coupon_min");
  manL_->setTextAlignment(platform::TextAlignment::Center);
  showL_ = userCentreLabel(14, Color::hex(0x333333), "coupon_game");
  timeL_ = userCentreLabel(11, Color::hex(0x999999), "coupon_time");
  // The background goes in first so that the labels added after it are drawn on top.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           bgPic_, moneyL_, manL_, showL_, timeL_})
    contentView()->addSubview(v);
}

void VLSuCouponCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  // The picture spans 8 to 102 vertically, which leaves 8 points free at each end of the 110-point
  // row that VLSuCouponVC gives.
  bgPic_->setFrame(Rect(12, 8, w - 24, 94));
  moneyL_->setFrame(Rect(12, 26, 100, 32));
  manL_->setFrame(Rect(12, 60, 100, 16));
  // With a width of 320 the text runs from 124 to 294, 14 points short of the picture's right edge
  // at 308.
  showL_->setFrame(Rect(124, 30, w - 150, 20));
  timeL_->setFrame(Rect(124, 58, w - 150, 16));
}

void VLSuCouponCell::setModel(std::shared_ptr<VLSuCouponModel> m) {
  model_ = std::move(m);
  // A null model is stored, but the labels keep the text they had.
  if (!model_) return;
  moneyL_->setText(model_->coupon_money);
  manL_->setText("满" + model_->pay_money + "元可用");
  showL_->setText("适用于《" + model_->gamename + "》");
  timeL_->setText(model_->time);
}

}  // namespace channel
