/*
 * Draws one coupon row from a VLSuCouponModel. awakeFromNib creates the image view, the labels and
 * both backgrounds, so it has to run before the other methods, which use the views unchecked.
 * setModel then fills the texts and setStatus picks the background, neither depending on the
 * other, while layoutSubviews places everything from the current row width.
 */
#include "channel/usercentre/wallet/VLSuMyCouponCell.h"
#include "channel/ui/TextSize.h"

#include "channel/helpers/URLEncode.h"
#include "channel/ui/VLImage.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/values/TextNumbers.h"

namespace channel {

namespace {

using platform::Color;
using platform::Rect;

}  // namespace

void VLSuMyCouponCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  const platform::EdgeInsets caps(0, 226, 0, 18);
  usableBg_ = VLImage::sdkImageNamed("vl_tab_myCouponBg1.png");
  otherBg_ = VLImage::sdkImageNamed("vl_tab_myCouponBg0.png");
  // The cap insets keep the edges unstretched while the middle widens with the row; an image that
  // came back null skips the step and stays null.
  if (usableBg_) usableBg_ = usableBg_->resizable(caps);
  if (otherBg_) otherBg_ = otherBg_->resizable(caps);
  bgPic_ = std::make_shared<platform::ImageView>();
  bgPic_->setAccessibilityIdentifier("mycoupon_bg");
  moneyL_ = userCentreLabel(28, Color::hex(0xFF5A3C), "mycoupon_money");
  manL_ = userCentreLabel(11, Color::hex(0x999999), "mycoupon_min");
  showL_ = userCentreLabel(15, Color::hex(0x333333), "mycoupon_rule");
  nameL_ = userCentreLabel(12, Color::hex(0x666666), "mycoupon_game");
  timeL_ = userCentreLabel(11, Color::hex(0x999999), "mycoupon_time");
  // The background is added first so that the labels lie above it.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           bgPic_, moneyL_, manL_, showL_, nameL_, timeL_})
    contentView()->addSubview(v);
}

void VLSuMyCouponCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  // With w = 375 the background spans 12 to 363, the left labels 28 to 243 and the money column
  // 255 to 351, so the two text columns never meet.
  bgPic_->setFrame(Rect(12, 6, w - 24, 88));
  showL_->setFrame(Rect(28, 16, w - 160, 20));
  nameL_->setFrame(Rect(28, 42, w - 160, 16));
  timeL_->setFrame(Rect(28, 64, w - 160, 16));
  moneyL_->setFrame(Rect(w - 120, 20, 96, 34));
  manL_->setFrame(Rect(w - 120, 58, 96, 16));
}

void VLSuMyCouponCell::setModel(std::shared_ptr<VLSuCouponModel> m) {
  model_ = std::move(m);
  // A null model is stored, but the labels keep the texts they had before.
  if (!model_) return;
  // With pay_money "100" and coupon_money "10" the row reads "¥10", "满100可用" and "满100减10".
  moneyL_->setAttributedText(
      URLEncodeText::getPriceAttribute("¥" + model_->coupon_money, platform::Font::systemFont(20)));
  manL_->setText("满" + model_->pay_money + "可用");
  showL_->setText("满" + model_->pay_money + "减" + model_->coupon_money);
  nameL_->setText(model_->gamename + "可用");
  timeL_->setText(model_->end_time + "到期");
}

void VLSuMyCouponCell::setStatus(const std::string& s) {
  status = s;
  // "1" gives the usable background; the page's other values, "2" and "0", share the second one.
  bgPic_->setImage(platform::integerValue(std::string_view(s)) == 1 ? usableBg_ : otherBg_);
}

}  // namespace channel
