/*
 * Draws one pay way as a row with icon, name, balance and choice mark. setDic takes the code from
 * "z" and the name from "b"; the code decides the icon and whether the balance label is visible,
 * while the balance text is left to the owner through moneyL(). The mark follows setSelected
 * alone, and layoutSubviews measures the name so that the balance can start right after it.
 */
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
  iconView_ = std::make_shared<ImageView>();
  nameL_ = std::make_shared<Label>();
  nameL_->setFont(Font::systemFont(15));
  nameL_->setTextColor(Color::hex(0x333333));
  moneyL_ = std::make_shared<Label>();
  moneyL_->setFont(Font::systemFont(13));
  moneyL_->setTextColor(Color::hex(0x999999));
  statusBtn_ = std::make_shared<Button>();
  // The button serves only as a picture of the choice; with interaction off, a tap on it goes to
  // the row and selects the way.
  statusBtn_->setUserInteractionEnabled(false);
  // Half of the 18-point side given in layoutSubviews, which makes the mark a circle; change both
  // together.
  statusBtn_->setCornerRadius(9);
  statusBtn_->setBorderWidth(1.5);
  statusBtn_->setBorderColor(Color::hex(0xCCCCCC));
  line_ = std::make_shared<View>();
  line_->setBackgroundColor(Color::hex(0xF0F0F0));
  // The members are pointers to different view classes, so the list type is spelled out to convert
  // them all to View.
  for (const std::shared_ptr<View>& v :
       std::initializer_list<std::shared_ptr<View>>{iconView_, nameL_, moneyL_, statusBtn_, line_})
    contentView()->addSubview(v);
}

// Codes 5 and 31 share one picture, as do 6 and 32. A new way code needs a case here, or its row
// has no icon.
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
  // A way that is no object or lacks "z" counts as code 0, which matches no way: no icon and a
  // hidden balance.
  const long code = way.is_object() && way.contains("z")
                        ? static_cast<long>(platform::integerValue(way["z"]))
                        : 0;
  nameL_->setText(way.is_object() && way.contains("b") ? platform::textOf(way["b"]) : "");
  moneyL_->setHidden(!(code == kPayWayPtb || code == kPayWayDjq || code == kPayWayXin));
  const std::string icon = iconNameFor(code);
  // Setting a null image for an unknown code also removes the icon a reused cell still shows.
  iconView_->setImage(icon.empty() ? nullptr : VLImage::sdkImageNamed(icon));
  // The frames depend on the width of the name just set, so they have to be computed again.
  setNeedsLayout();
}

void VLPayCell::setSelected(bool selected, bool animated) {
  TableViewCell::setSelected(selected, animated);
  statusBtn_->setSelected(selected);
  statusBtn_->setBackgroundColor(selected ? platform::Color::hex(0x6137E7)
                                          : platform::Color::clear());
  statusBtn_->setBorderColor(selected ? platform::Color::hex(0x6137E7)
                                      : platform::Color::hex(0xCCCCCC));
}

void VLPayCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  using platform::Rect;
  const auto bounds = contentView()->bounds();
  const double w = bounds.width();
  iconView_->setFrame(Rect(15, 12.5, 25, 25));
  // With w = 375 and a name 60 wide, the name spans 50 to 110, the balance 114 to 329 and the mark
  // 342 to 360.
  const double nameWidth = nameL_->sizeThatFits({w, 50}).width;
  nameL_->setFrame(Rect(50, 0, nameWidth, 50));
  moneyL_->setFrame(Rect(54 + nameWidth, 0, w - 100 - nameWidth, 50));
  statusBtn_->setFrame(Rect(w - 33, 16, 18, 18));
  line_->setFrame(Rect(15, 49, w - 30, 1));
}

}  // namespace channel
