/*
 * Puts one prop button inside a collection view cell. The constructor builds the button once and
 * binModel hands it the next reward, so a reused cell keeps its button and changes only the model.
 */
#include "gamesdk/activities/lottery/ZRJHTurnTableGiftCell.h"

#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {

ZRJHTurnTableGiftCell::ZRJHTurnTableGiftCell(const platform::Rect& frame)
    : CollectionViewCell(frame) {
  // The landscape canvas in both orientations.
  button_ = std::make_shared<ZRJHPropsButton>(
      platform::designRect(platform::DesignOrientation::Landscape, platform::Rect{0, 0, 56, 65}));
  contentView()->addSubview(button_);
}

ZRJHTurnTableGiftCell::~ZRJHTurnTableGiftCell() = default;

void ZRJHTurnTableGiftCell::binModel(AnyRewardItem item) {
  button_->setModel(std::move(item));
}

}  // namespace gamesdk
