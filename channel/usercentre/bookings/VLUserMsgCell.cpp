/*
 * Builds the message row's five subviews, places them by hand on each layout pass and fills them
 * from a shared message. awakeFromNib has to run before layoutSubviews or a setModel with a
 * message, since both use the views it makes without a check. The fill goes one way: a message
 * that changes later shows its new state only after setModel runs again.
 */
#include "channel/usercentre/bookings/VLUserMsgCell.h"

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

void VLUserMsgCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  // The row's mark is fixed, the same for every message.
  iconView_ = std::make_shared<platform::ImageView>(VLImage::sdkImageNamed("vl_msg_icon.png"));
  nameL_ = userCentreLabel(15, Color::hex(0x333333), "msg_title");
  timeL_ = userCentreLabel(11, Color::hex(0x999999), "msg_time");
  timeL_->setTextAlignment(platform::TextAlignment::Right);
  showL_ = userCentreLabel(13, Color::hex(0x666666), "msg_content");
  pointView_ = std::make_shared<platform::View>();
  pointView_->setBackgroundColor(Color::hex(0xFF3B30));
  pointView_->setCornerRadius(4);
  pointView_->setAccessibilityIdentifier("msg_dot");
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           iconView_, nameL_, timeL_, showL_, pointView_})
    contentView()->addSubview(v);
}

void VLUserMsgCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  iconView_->setFrame(Rect(16, 21, 40, 40));
  // The dot spans x 50 to 58 and y 20 to 28, so it sits on the icon's top right corner at (56,
  // 21); it is added after the icon and so lies over it.
  pointView_->setFrame(Rect(50, 20, 8, 8));
  nameL_->setFrame(Rect(68, 16, w - 200, 22));
  timeL_->setFrame(Rect(w - 136, 16, 120, 22));
  showL_->setFrame(Rect(68, 44, w - 84, 20));
}

void VLUserMsgCell::setModel(std::shared_ptr<VLUserMsgModel> m) {
  model_ = std::move(m);
  // A null message is stored too, but the labels and the dot then go on showing the previous one.
  if (!model_) return;
  nameL_->setText(model_->title);
  timeL_->setText(model_->addtime);
  showL_->setText(model_->content);
  pointView_->setHidden(model_->isRead());
}

}  // namespace channel
