#include "channel/pay/VLPayCell.h"

#include <nlohmann/json.hpp>

#include "channel/pay/PayPrice.h"
#include "channel/ui/VLImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

VLPayCell::VLPayCell(const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
  using namespace platform;
  setSelectionStyle(TableViewCellSelectionStyle::None);
  iconView = std::make_shared<ImageView>();
  nameL = std::make_shared<Label>();
  nameL->setFont(Font::systemFont(15));
  nameL->setTextColor(Color::hex(0x333333));
  moneyL = std::make_shared<Label>();
  moneyL->setFont(Font::systemFont(13));
  moneyL->setTextColor(Color::hex(0x999999));
  statusBtn = std::make_shared<Button>();
  statusBtn->setUserInteractionEnabled(false);
  statusBtn->setCornerRadius(9);
  statusBtn->setBorderWidth(1.5);
  statusBtn->setBorderColor(Color::hex(0xCCCCCC));
  line = std::make_shared<View>();
  line->setBackgroundColor(Color::hex(0xF0F0F0));
  for (const std::shared_ptr<View>& v :
       std::initializer_list<std::shared_ptr<View>>{iconView, nameL, moneyL, statusBtn, line})
    contentView()->addSubview(v);
}

std::string VLPayCell::iconNameFor(long code) {
  switch (code) {
    case kPayWayPtb: return "vor_pay_ptbIcon";
    case kPayWayDjq: return "vor_pay_djqIcon";
    case kPayWayAlipay:
    case kPayWayAlipayOther: return "vor_pay_alipayIcon";
    case kPayWayWx:
    case kPayWayWxOther: return "vor_pay_wxIcon";
    case kPayWayXin: return "vl_tabbar_xin";
    default: return {};
  }
}

void VLPayCell::setDic(const platform::Json& way) {
  dic = way;
  const long code = way.is_object() && way.contains("z")
                        ? static_cast<long>(platform::integerValue(way["z"]))
                        : 0;
  nameL->setText(way.is_object() && way.contains("b") ? platform::textOf(way["b"]) : "");
  moneyL->setHidden(!(code == kPayWayPtb || code == kPayWayDjq || code == kPayWayXin));
  const std::string icon = iconNameFor(code);
  iconView->setImage(icon.empty() ? nullptr : VLImage::sdkImageNamed(icon));
  setNeedsLayout();
}

void VLPayCell::setSelected(bool selected, bool animated) {
  TableViewCell::setSelected(selected, animated);
  statusBtn->setSelected(selected);
  statusBtn->setBackgroundColor(selected ? platform::Color::hex(0x6137E7)
                                         : platform::Color::clear());
  statusBtn->setBorderColor(selected ? platform::Color::hex(0x6137E7)
                                     : platform::Color::hex(0xCCCCCC));
}

void VLPayCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  using platform::Rect;
  const auto bounds = contentView()->bounds();
  const double w = bounds.width();
  iconView->setFrame(Rect(15, 12.5, 25, 25));
  const double nameWidth = nameL->sizeThatFits({w, 50}).width;
  nameL->setFrame(Rect(50, 0, nameWidth, 50));
  moneyL->setFrame(Rect(54 + nameWidth, 0, w - 100 - nameWidth, 50));
  statusBtn->setFrame(Rect(w - 33, 16, 18, 18));
  line->setFrame(Rect(15, 49, w - 30, 1));
}

}  // namespace channel
