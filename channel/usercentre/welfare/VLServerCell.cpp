/*
 * Draws one server row: awakeFromNib makes the icon and labels once, layoutSubviews places them
 * from the current bounds, and setRecord fills them. The row takes no input of its own, and its
 * badge depends only on the record's isOpen.
 */
#include "channel/usercentre/welfare/VLServerCell.h"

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

void VLServerCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  pointIcon_ = std::make_shared<platform::ImageView>();
  // Template rendering lets the tint colour below replace the picture's own colours; if the image
  // is not found, the icon stays empty.
  if (auto image = VLImage::sdkImageNamed("vl_server_point.png"))
    pointIcon_->setImage(image->withRenderingMode(platform::ImageRenderingMode::AlwaysTemplate));
  pointIcon_->setTintColor(kUserCentrePurple);
  serverL_ = userCentreLabel(14, Color::hex(0x333333));
  timeL_ = userCentreLabel(13, Color::hex(0x666666));
  statusL_ = userCentreLabel(12, Color::white());
  statusL_->setTextAlignment(platform::TextAlignment::Center);
  // Half the badge's height of 22, which makes its ends round.
  statusL_->setCornerRadius(11);
  statusL_->setClipsToBounds(true);
  statusL_->setAccessibilityIdentifier("server_status");
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{pointIcon_, serverL_,
                                                                              timeL_, statusL_})
    contentView()->addSubview(v);
}

void VLServerCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  const double mid = b.height() / 2;
  pointIcon_->setFrame(Rect(20, mid - 5, 10, 10));
  // In a row 320 wide, 180 points are shared: the name runs from 40 to 121, the time from 121 to
  // 220, and the badge starts at 234.
  serverL_->setFrame(Rect(40, 0, (b.width() - 140) * 0.45, b.height()));
  timeL_->setFrame(Rect(40 + (b.width() - 140) * 0.45, 0, (b.width() - 140) * 0.55, b.height()));
  statusL_->setFrame(Rect(b.width() - 86, mid - 11, 66, 22));
}

void VLServerCell::setRecord(const VLServerRecord& record) {
  record_ = record;
  serverL_->setText(record_.servername);
  timeL_->setText(record_.day + " " + record_.hour);
  // Both branches set text and colour, so a reused cell keeps nothing of its last server.
  if (record_.isOpen()) {
    statusL_->setText("已开服");
    statusL_->setBackgroundColor(Color::lightGray());
  } else {
    statusL_->setText("未开服");
    statusL_->setBackgroundColor(kUserCentrePurple);
  }
}

}  // namespace channel
