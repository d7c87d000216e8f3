/*
 * Shows one two-column row with labels that are found by tag, 10 on the left and 11 on the right.
 * awakeFromNib creates them, so it has to run before the setters can show anything; without labels
 * these only store their values. Text and header look are set separately and in either order.
 */
#include "channel/usercentre/welfare/VLWelfareVipCell.h"

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

namespace channel {

void VLWelfareVipCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  for (int tag = 10; tag <= 11; ++tag) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::systemFont(16));
    label->setTextColor(platform::Color::hex(0x666666));
    label->setTag(tag);
    label->setTextAlignment(platform::TextAlignment::Center);
    contentView()->addSubview(label);
  }
}

void VLWelfareVipCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  // Leaves a 1-point gap between the columns and above each row. At 311 by 44 the left label spans
  // 0 to 155 and the right one 156 to 311, both from 1 down to 44.
  const double half = b.width() / 2;
  if (auto l = contentView()->viewWithTag(10))
    l->setFrame(platform::Rect(0, 1, half - 0.5, b.height() - 1));
  if (auto l = contentView()->viewWithTag(11))
    l->setFrame(platform::Rect(half + 0.5, 1, half - 0.5, b.height() - 1));
}

void VLWelfareVipCell::setRecord(const VLWelfareVipRow& record) {
  record_ = record;
  for (int tag = 10; tag <= 11; ++tag) {
    auto label = std::dynamic_pointer_cast<platform::Label>(contentView()->viewWithTag(tag));
    if (label) label->setText(tag == 10 ? record_.item1 : record_.item2);
  }
}

void VLWelfareVipCell::setIsFirst(bool isFirst) {
  isFirst_ = isFirst;
  for (int tag = 10; tag <= 11; ++tag) {
    auto label = std::dynamic_pointer_cast<platform::Label>(contentView()->viewWithTag(tag));
    if (!label) continue;
    // Both looks are spelled out in full, so a reused header cell loses its colours and bold font.
    label->setBackgroundColor(isFirst ? platform::Color::hex(0xE2EAFD)
                                      : platform::Color::hex(0xF2F3F1));
    label->setTextColor(isFirst ? platform::Color::hex(0x4816CA) : platform::Color::hex(0x666666));
    label->setFont(isFirst ? platform::Font::systemFont(16, platform::FontWeight::Semibold)
                           : platform::Font::systemFont(16));
  }
}

}  // namespace channel
