#ifndef GAMESDK_WINDOWS_SHARED_ZRJHPROPSBUTTON_H_
#define GAMESDK_WINDOWS_SHARED_ZRJHPROPSBUTTON_H_
// A button that draws one reward item: a frame picture with the item's icon
// inside, a small translucent amount badge in the frame's lower right
// corner, the name below the frame, and a mask over the frame that this
// button never shows by itself. It has no action of its own: hosts that
// want the floating tip add a touch-up-inside action and read the item back
// through model(); hosts that only display items switch its user
// interaction off.
//
// What the activities call (main queue):
//
//   auto button = std::make_shared<ZRJHPropsButton>(frame);   // built for the orientation of now
//   button->setModel(item);     // any reward item record; laid out by orientation
//   button->bindModel(item);    // portrait hosts instead: portrait rule, fixed offsets
//   button->model();            // the bound record, as bound
//
// Hosts may hide name() and replace iconBg()'s picture after binding. The
// icon loads through the platform's image loader: a placeholder meanwhile
// and when the load fails, nothing for a blank address.
#include <memory>

#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRJHPropsButton : public platform::Button {
 public:
  ZRJHPropsButton();
  explicit ZRJHPropsButton(const platform::Rect& frame);
  ~ZRJHPropsButton() override;

  const std::shared_ptr<platform::ImageView>& icon() const { return icon_; }
  // The amount badge.
  const std::shared_ptr<platform::Label>& num() const { return num_; }
  const std::shared_ptr<platform::Label>& name() const { return name_; }
  // The frame picture; it holds icon, badge and mask.
  const std::shared_ptr<platform::ImageView>& iconBg() const { return iconBg_; }
  const std::shared_ptr<platform::ImageView>& maskingIcon() const { return maskingIcon_; }

  // The bound record (empty before the first bind).
  const AnyRewardItem& model() const { return model_; }
  // Stores the record, loads its icon, shows its name and amount, laid out
  // by the status-bar orientation of now.
  void setModel(AnyRewardItem model);
  // The same for portrait hosts: always the portrait rule, the name at
  // width 48 and 5 points higher, the badge 10 points high.
  void bindModel(AnyRewardItem model);

 private:
  void drawIt();
  void bind(AnyRewardItem model);

  std::shared_ptr<platform::ImageView> icon_;
  std::shared_ptr<platform::Label> num_;
  std::shared_ptr<platform::Label> name_;
  std::shared_ptr<platform::ImageView> iconBg_;
  std::shared_ptr<platform::ImageView> maskingIcon_;
  AnyRewardItem model_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_SHARED_ZRJHPROPSBUTTON_H_
