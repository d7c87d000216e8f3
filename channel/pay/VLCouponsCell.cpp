/*
 * Builds one white card per coupon row and fills it from a model. The constructor creates the
 * views once with their fixed fonts and colours, setModel rewrites the texts and the button state
 * whenever a row is bound, and layoutSubviews places everything from the current width. A tap on
 * the button runs through btnClick to couponsBlock with the model bound last, so the table's owner
 * has to set both for the row being shown.
 */
#include "channel/pay/VLCouponsCell.h"

#include "channel/pay/VLCouponsModel.h"
#include "channel/ui/VLButtonExtension.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace channel {

namespace {

std::shared_ptr<platform::Label> couponCellLabel(double size, platform::Color color, bool bold) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(bold ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size));
  label->setTextColor(color);
  return label;
}

}  // namespace

VLCouponsCell::VLCouponsCell(const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
  using namespace platform;
  setBackgroundColor(Color::clear());
  setSelectionStyle(TableViewCellSelectionStyle::None);
  bgView_ = std::make_shared<View>();
  bgView_->setBackgroundColor(Color::white());
  bgView_->setCornerRadius(5);
  bgView_->setClipsToBounds(true);
  contentView()->addSubview(bgView_);

  couponsL_ = couponCellLabel(24, Color::hex(0xF2453D), true);
  couponsL_->setTextAlignment(TextAlignment::Center);
  moneyL_ = couponCellLabel(12, Color::hex(0x999999), false);
  moneyL_->setTextAlignment(TextAlignment::Center);
  nameL_ = couponCellLabel(15, Color::hex(0x333333), true);
  timeL_ = couponCellLabel(12, Color::hex(0x999999), false);
  showL_ = couponCellLabel(11, Color::hex(0x6137E7), false);
  for (const auto& label : {couponsL_, moneyL_, nameL_, timeL_, showL_}) bgView_->addSubview(label);

  btn_ = std::make_shared<Button>();
  btn_->setTitle("立即使用", ControlState::Normal);
  btn_->setTitleColor(Color::white(), ControlState::Normal);
  btn_->titleLabel()->setFont(Font::systemFont(13));
  btn_->titleLabel()->setLineBreakMode(LineBreakMode::WordWrapping);
  btn_->setCornerRadius(5);
  btn_->setClipsToBounds(true);
  btn_->setBorderColor(Color::rgb255(40, 144, 249));
  VLButtonExtension::setBackgroundColor(*btn_, Color::rgb255(48, 146, 246), ControlState::Normal);
  VLButtonExtension::setBackgroundColor(*btn_, Color::rgb255(170, 170, 170),
                                        ControlState::Disabled);
  // The button lives inside the cell, so the cell outlives its action.
  btn_->addTarget(ControlEvents::TouchUpInside, [this](Control&) { btnClick(); });
  bgView_->addSubview(btn_);
}

// With a null model the pointer is stored but the texts and the button keep what the previous
// coupon left there.
void VLCouponsCell::setModel(std::shared_ptr<VLCouponsModel> value) {
  model_ = std::move(value);
  if (!model_) return;
  btn_->setEnabled(model_->isUsable());
  // The coupon's cid in the identifier tells the use buttons of different rows apart.
  btn_->setAccessibilityIdentifier("VLCouponsCell.use." + model_->cid);
  nameL_->setText(model_->coupon_name);
  // For coupon_money "5" and pay_money "30" the left column reads "5元" over "满30元可用".
  couponsL_->setText(model_->coupon_money + "元");
  moneyL_->setText("满" + model_->pay_money + "元可用");
  timeL_->setText("有效期:" + model_->av_time);
  showL_->setText(model_->isGameBound() ? "专用券" : "通用券");
}

void VLCouponsCell::btnClick() {
  // Calling an empty std::function throws, so a tap before the owner has set the block is ignored.
  if (couponsBlock) couponsBlock(model_);
}

void VLCouponsCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  using platform::Rect;
  const auto bounds = contentView()->bounds();
  // In a 100-point row the card is 88 high with 6 points free above and below, which leaves 12
  // between neighbouring cards.
  bgView_->setFrame(Rect(0, 6, bounds.width(), bounds.height() - 12));
  const double w = bgView_->bounds().width();
  couponsL_->setFrame(Rect(0, 18, 100, 32));
  moneyL_->setFrame(Rect(0, 54, 100, 18));
  // The 210 is the left column (110) plus 100 kept for the button: with w = 300 the name ends at
  // 200 and the button spans 212 to 288.
  nameL_->setFrame(Rect(110, 12, w - 210, 22));
  showL_->setFrame(Rect(110, 38, 60, 16));
  timeL_->setFrame(Rect(110, 60, w - 210, 16));
  btn_->setFrame(Rect(w - 88, 26, 76, 36));
}

}  // namespace channel
