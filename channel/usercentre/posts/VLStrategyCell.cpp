/*
 * Shows one strategy post on a shared card. awakeFromNib must run first, because layoutSubviews
 * and setRecord use the views it creates without checking for null.
 */
#include "channel/usercentre/posts/VLStrategyCell.h"

#include <initializer_list>

#include "channel/ui/VLImageViewExtension.h"
#include "channel/usercentre/posts/VLPostCellParts.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace channel {

void VLStrategyCell::awakeFromNib() {
  buildPostCard(*this, bgView_, picView_);
  nameL_ = postLabel(15, platform::Color::hex(0x333333));
  timeL_ = postLabel(12, platform::Color::hex(0x999999));
  // The labels need bgView_, which is null until buildPostCard has run.
  for (const auto& v : {nameL_, timeL_}) bgView_->addSubview(v);
}

void VLStrategyCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto card = layoutPostCard(*this, *bgView_);
  // For a card 231 high the picture spans 10 to 167, the title 173 to 195 and the date 201 to 219,
  // so extra height goes to the picture.
  picView_->setFrame(platform::Rect(10, 10, card.width - 20, card.height - 74));
  nameL_->setFrame(platform::Rect(12, card.height - 58, card.width - 24, 22));
  timeL_->setFrame(platform::Rect(12, card.height - 30, card.width - 24, 18));
}

void VLStrategyCell::setRecord(const VLPostRecord& record) {
  record_ = record;
  nameL_->setText(record_.post_title);
  timeL_->setText("发布时间：" + record_.post_date);
  VLImageViewExtension::setGameIconWithUrlStr(*picView_, record_.pic1, "");
}

}  // namespace channel
