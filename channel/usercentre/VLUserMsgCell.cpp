/*
 * Builds a message row in code, places its views by hand and fills them from a model. awakeFromNib
 * has to run before setModel or layoutSubviews, because both dereference the views it creates.
 */
#include "channel/usercentre/VLUserMsgCell.h"

#include "channel/usercentre/UserCentreStyle.h"
#include "channel/usercentre/VLSuRequests.h"
#include "platform/ui/Color.h"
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
  iconView = std::make_shared<platform::ImageView>();
  iconView->setBackgroundColor(Color::hex(0xEDEAFD));
  iconView->setCornerRadius(20);
  nameL = userCentreLabel(15, Color::hex(0x333333), "msg_title");
  timeL = userCentreLabel(11, Color::hex(0x999999), "msg_time");
  timeL->setTextAlignment(platform::TextAlignment::Right);
  showL = userCentreLabel(13, Color::hex(0x666666), "msg_content");
  pointView = std::make_shared<platform::View>();
  pointView->setBackgroundColor(Color::hex(0xFF3B30));
  pointView->setCornerRadius(4);
  pointView->setAccessibilityIdentifier("msg_dot");
  // The dot is added last so that it draws over the icon, whose top right corner it overlaps: the
  // icon spans x 16 to 56 and the dot 50 to 58.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           iconView, nameL, timeL, showL, pointView})
    contentView()->addSubview(v);
}

void VLUserMsgCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  iconView->setFrame(Rect(16, 21, 40, 40));
  pointView->setFrame(Rect(50, 20, 8, 8));
  nameL->setFrame(Rect(68, 16, w - 200, 22));
  timeL->setFrame(Rect(w - 136, 16, 120, 22));
  showL->setFrame(Rect(68, 44, w - 84, 20));
}

// A null model is stored but leaves the views as they were. Otherwise every text and the dot are
// set again, so a reused cell keeps nothing from its former row.
void VLUserMsgCell::setModel(std::shared_ptr<VLUserMsgModel> m) {
  model = std::move(m);
  if (!model) return;
  nameL->setText(model->title);
  timeL->setText(model->addtime);
  showL->setText(model->content);
  pointView->setHidden(model->isRead());
}

}  // namespace channel
