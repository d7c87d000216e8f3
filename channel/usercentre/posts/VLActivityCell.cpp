/*
 * Lays out an activity post on a card, with the picture at the left and tag, title and date in a
 * column beside it. awakeFromNib has to run before layoutSubviews and setRecord, which use the
 * views without a check. The row height is a constant, so a long title gets two lines at most and
 * does not stretch the row.
 */
#include "channel/usercentre/posts/VLActivityCell.h"

#include <initializer_list>

#include "channel/helpers/QNColor.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/usercentre/posts/VLPostCellParts.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace channel {

namespace {

constexpr double kActivityRowHeight = 112;

}  // namespace

void VLActivityCell::awakeFromNib() {
  // Comes first because the labels below are added to bgView_.
  buildPostCard(*this, bgView_, picView_);
  tagL_ = postLabel(11, platform::Color::white());
  tagL_->setTextAlignment(platform::TextAlignment::Center);
  tagL_->setCornerRadius(3);
  tagL_->setClipsToBounds(true);
  tagL_->setAccessibilityIdentifier("activity_tag");
  nameL_ = postLabel(15, platform::Color::hex(0x333333));
  nameL_->setNumberOfLines(2);
  timeL_ = postLabel(12, platform::Color::hex(0x999999));
  for (const auto& v : {tagL_, nameL_, timeL_}) bgView_->addSubview(v);
}

// Keeps the offered width and ignores the offered height.
platform::Size VLActivityCell::sizeThatFits(platform::Size size) const {
  return platform::Size(size.width, kActivityRowHeight);
}

void VLActivityCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto card = layoutPostCard(*this, *bgView_);
  // The picture ends at 130 and the text column starts at 140. Its width leaves 10 at the right: a
  // card 300 wide gives 150, so the title runs from 140 to 290.
  picView_->setFrame(platform::Rect(10, 10, 120, card.height - 20));
  tagL_->setFrame(platform::Rect(140, 12, 40, 18));
  nameL_->setFrame(platform::Rect(140, 34, card.width - 150, 40));
  timeL_->setFrame(platform::Rect(140, card.height - 28, card.width - 150, 18));
}

void VLActivityCell::setRecord(const VLPostRecord& record) {
  record_ = record;
  tagL_->setText(record_.flag);
  tagL_->setBackgroundColor(QNColor::colorWithHexString(record_.flag_color));
  nameL_->setText(record_.post_title);
  timeL_->setText("发布时间：" + record_.post_date);
  VLImageViewExtension::setGameIconWithUrlStr(*picView_, record_.pic1, "");
}

}  // namespace channel
