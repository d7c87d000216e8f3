#include "channel/pay/VLCouponsCell.h"

#include <nlohmann/json.hpp>

#include "channel/ui/VLViewCategories.h"
#include "platform/dispatch/WeakBind.h"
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
  bgView = std::make_shared<View>();
  bgView->setBackgroundColor(Color::white());
  bgView->setCornerRadius(5);
  bgView->setClipsToBounds(true);
  contentView()->addSubview(bgView);

  couponsL = couponCellLabel(24, Color::hex(0xF2453D), true);
  couponsL->setTextAlignment(TextAlignment::Center);
  moneyL = couponCellLabel(12, Color::hex(0x999999), false);
  moneyL->setTextAlignment(TextAlignment::Center);
  nameL = couponCellLabel(15, Color::hex(0x333333), true);
  timeL = couponCellLabel(12, Color::hex(0x999999), false);
  showL = couponCellLabel(11, Color::hex(0x6137E7), false);
  for (const auto& label : {couponsL, moneyL, nameL, timeL, showL}) bgView->addSubview(label);

  btn = std::make_shared<Button>();
  btn->setTitle("立即使用", ControlState::Normal);
  btn->setTitleColor(Color::white(), ControlState::Normal);
  btn->titleLabel()->setFont(Font::systemFont(13));
  btn->titleLabel()->setLineBreakMode(LineBreakMode::WordWrapping);
  btn->setCornerRadius(5);
  btn->setClipsToBounds(true);
  btn->setBorderColor(Color::rgb255(40, 144, 249));
  VLButtonExtension::setBackgroundColor(*btn, Color::rgb255(48, 146, 246), ControlState::Normal);
  VLButtonExtension::setBackgroundColor(*btn, Color::rgb255(170, 170, 170), ControlState::Disabled);
  // The button lives inside the cell, so the cell outlives its action.
  btn->addTarget(ControlEvents::TouchUpInside, [this](Control&) { btnClick(); });
  bgView->addSubview(btn);
}

void VLCouponsCell::setModel(std::shared_ptr<VLCouponsModel> value) {
  model = std::move(value);
  if (!model) return;
  btn->setEnabled(model->isUsable());
  btn->setAccessibilityIdentifier("VLCouponsCell.use." + model->cid);
  nameL->setText(model->coupon_name);
  couponsL->setText(model->coupon_money + "元");
  moneyL->setText("满" + model->pay_money + "元可用");
  timeL->setText("有效期:" + model->av_time);
  showL->setText(model->isGameBound() ? "专用券" : "通用券");
}

void VLCouponsCell::btnClick() {
  if (couponsBlock) couponsBlock(model);
}

void VLCouponsCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  using platform::Rect;
  const auto bounds = contentView()->bounds();
  bgView->setFrame(Rect(0, 6, bounds.width(), bounds.height() - 12));
  const double w = bgView->bounds().width();
  couponsL->setFrame(Rect(0, 18, 100, 32));
  moneyL->setFrame(Rect(0, 54, 100, 18));
  nameL->setFrame(Rect(110, 12, w - 210, 22));
  showL->setFrame(Rect(110, 38, 60, 16));
  timeL->setFrame(Rect(110, 60, w - 210, 16));
  btn->setFrame(Rect(w - 88, 26, 76, 36));
}

}  // namespace channel
