#ifndef GAMESDK_ACTIVITIES_LOTTERY_ZRJHTURNTABLEGIFTCELL_H_
#define GAMESDK_ACTIVITIES_LOTTERY_ZRJHTURNTABLEGIFTCELL_H_
// A grid cell holding one reward's prop button (no tap action), 56 by 65
// landscape design units in both orientations.
#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace gamesdk {

class ZRJHPropsButton;

class ZRJHTurnTableGiftCell : public platform::CollectionViewCell {
 public:
  explicit ZRJHTurnTableGiftCell(const platform::Rect& frame);
  ~ZRJHTurnTableGiftCell() override;

  void binModel(AnyRewardItem item);
  const std::shared_ptr<ZRJHPropsButton>& propsButton() const { return button_; }

 private:
  std::shared_ptr<ZRJHPropsButton> button_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_LOTTERY_ZRJHTURNTABLEGIFTCELL_H_
