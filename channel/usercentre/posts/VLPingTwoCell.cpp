/*
 * Shows one reply: awakeFromNib makes the views, setModel fills them from a record, and
 * layoutSubviews places them. The name row depends on `payPicLeft`, which binding the badges
 * updates before the next layout. The row's height comes from sizeThatFits, whose text width has
 * to match the one used in layoutSubviews.
 */
#include "channel/usercentre/posts/VLPingTwoCell.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "channel/usercentre/posts/VLPingCellParts.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace channel {

namespace {

using platform::Color;
using platform::Rect;

}  // namespace

void VLPingTwoCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::white());
  iconView_ = pingAvatar();
  nameL_ = pingLabel(14, Color::hex(0x333333), "ping_name", platform::FontWeight::Medium);
  timeL_ = pingLabel(11, Color::hex(0x999999), "ping_time");
  showL_ = pingLabel(VLPingModel::kContentFontSize, Color::hex(0x3B3B3B), "ping_content");
  showL_->setNumberOfLines(0);
  vipPic_ = pingImage("ping_vip");
  payPic_ = pingImage("ping_title");
  // The cell owns the badge and the badge owns this callback, so a strong reference back would
  // keep the cell alive for good.
  addPingTitleTap(*payPic_,
                  platform::bindWeak(this, [](VLPingTwoCell& self) { self.goToWebVc(); }));
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           iconView_, nameL_, vipPic_, payPic_, timeL_, showL_})
    contentView()->addSubview(v);
}

// The text column is the row less 64 on the left and 12 on the right. A text 32 high gives a row
// of 60 + 32 + 12 = 104, and layoutSubviews then gives the label 104 - 70 = 34, enough to show it
// whole.
platform::Size VLPingTwoCell::sizeThatFits(platform::Size size) const {
  const double text = model_ ? pingContentHeight(model_->content, size.width - 76) : 0;
  return platform::Size(size.width, 60 + text + 12);
}

void VLPingTwoCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  iconView_->setFrame(Rect(16, 12, kPingAvatarSize, kPingAvatarSize));
  layoutPingNameRow(*nameL_, *vipPic_, *payPic_, 64, 12, b.width() - 80, payPicLeft);
  timeL_->setFrame(Rect(64, 34, b.width() - 80, 16));
  showL_->setFrame(Rect(64, 58, b.width() - 76, std::max(0.0, b.height() - 70)));
}

void VLPingTwoCell::setModel(std::shared_ptr<VLPingModel> model) {
  model_ = std::move(model);
  if (!model_) return;
  bindPingCommon(*model_, *iconView_, *nameL_, *timeL_, *showL_);
  bindPingBadges(*model_, *vipPic_, *payPic_, payPicLeft, *this);
}

}  // namespace channel
