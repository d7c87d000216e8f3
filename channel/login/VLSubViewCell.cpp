/*
 * Creates the row's two labels in build() and places them from the row's bounds in layoutSubviews,
 * which uses both unchecked, so build() has to run before the first layout.
 */
#include "channel/login/VLSubViewCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace channel {

void VLSubViewCell::build() {
  using platform::Color;
  nameL_ = std::make_shared<platform::Label>();
  nameL_->setFont(platform::Font::systemFont(15));
  nameL_->setTextColor(Color::hex(0x333333));
  addSubview(nameL_);
  lastL_ = std::make_shared<platform::Label>();
  lastL_->setText("上次登录");
  lastL_->setFont(platform::Font::systemFont(11));
  lastL_->setTextColor(Color::white());
  lastL_->setBackgroundColor(Color::hex(0x4988FD));
  lastL_->setTextAlignment(platform::TextAlignment::Center);
  lastL_->setCornerRadius(3);
  lastL_->setClipsToBounds(true);
  addSubview(lastL_);
}

void VLSubViewCell::layoutSubviews() {
  using platform::Rect;
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  // The name ends at w - 84 and the mark starts at w - 76, which leaves 8 between them and 16 at
  // the right edge.
  nameL_->setFrame(Rect(16, 0, w - 100, bounds().height()));
  lastL_->setFrame(Rect(w - 76, (bounds().height() - 18) / 2, 60, 18));
}

}  // namespace channel
