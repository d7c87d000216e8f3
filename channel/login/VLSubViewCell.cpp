#include "channel/login/VLSubViewCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace channel {

void VLSubViewCell::build() {
  using platform::Color;
  nameL = std::make_shared<platform::Label>();
  nameL->setFont(platform::Font::systemFont(15));
  nameL->setTextColor(Color::hex(0x333333));
  addSubview(nameL);
  lastL = std::make_shared<platform::Label>();
  lastL->setText("上次登录");
  lastL->setFont(platform::Font::systemFont(11));
  lastL->setTextColor(Color::white());
  lastL->setBackgroundColor(Color::hex(0x4988FD));
  lastL->setTextAlignment(platform::TextAlignment::Center);
  lastL->setCornerRadius(3);
  lastL->setClipsToBounds(true);
  addSubview(lastL);
}

void VLSubViewCell::layoutSubviews() {
  using platform::Rect;
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  nameL->setFrame(Rect(16, 0, w - 100, bounds().height()));
  lastL->setFrame(Rect(w - 76, (bounds().height() - 18) / 2, 60, 18));
}

}  // namespace channel
