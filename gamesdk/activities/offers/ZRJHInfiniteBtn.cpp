/*
 * Builds a picture button in two steps: the constructor takes only the frame, then drawIt adds an
 * empty centred label that the caller fills through name().
 */
#include "gamesdk/activities/offers/ZRJHInfiniteBtn.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"

namespace gamesdk {

std::shared_ptr<ZRJHInfiniteBtn> ZRJHInfiniteBtn::create(const platform::Rect& frame) {
  auto button = std::make_shared<ZRJHInfiniteBtn>(frame);
  button->drawIt();
  return button;
}

ZRJHInfiniteBtn::ZRJHInfiniteBtn(const platform::Rect& frame) : Button(frame) {}

ZRJHInfiniteBtn::~ZRJHInfiniteBtn() = default;

void ZRJHInfiniteBtn::drawIt() {
  using platform::popup::scaled;
  name_ = std::make_shared<platform::Label>();
  name_->setTextColor(platform::Color::white());
  name_->setFont(platform::Font::systemFont(scaled(12.0)));
  name_->setTextAlignment(platform::TextAlignment::Center);
  // Fixed design units, not derived from frame: 86 + 15 puts the label's lower edge at 101.
  name_->setFrame(scaled(platform::Rect{0, 86, 104, 15}));
  addSubview(name_);
}

}  // namespace gamesdk
