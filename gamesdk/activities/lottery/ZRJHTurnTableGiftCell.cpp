#include "gamesdk/activities/lottery/ZRJHTurnTableGiftCell.h"

#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {

ZRJHTurnTableGiftCell::ZRJHTurnTableGiftCell(const platform::Rect& frame)
    : CollectionViewCell(frame) {
  button_ = std::make_shared<ZRJHPropsButton>(
      platform::Rect{0, 0, platform::scaleForLandscape(56), platform::scaleForLandscape(65)});
  contentView()->addSubview(button_);
}

ZRJHTurnTableGiftCell::~ZRJHTurnTableGiftCell() = default;

void ZRJHTurnTableGiftCell::binModel(AnyRewardItem item) {
  button_->setModel(std::move(item));
}

}  // namespace gamesdk
