#ifndef GAMESDK_WINDOWS_SHARED_ZRJHFIXBUTTON_H_
#define GAMESDK_WINDOWS_SHARED_ZRJHFIXBUTTON_H_
// A button that draws one item of a time-limited package: like the prop
// button, but its frame picture, badge and mask follow the item's slot
// `state`:
//
//   1  an item of the package             frame, badge
//   2  an optional item offered or chosen frame, badge
//   4  a selected-and-masked item         frame, badge, mask
//   3, 0 and any other value: an empty optional slot: the add frame alone
//
// No item at all is an empty slot (state 0). It has no action of its own;
// hosts add one and read the item back through model().
//
// What the time-limited package hosts call (main queue):
//
//   auto button = std::make_shared<ZRJHFixButton>(frame);   // on the canvas of the status bar's
//   orientation now button->setModel(item);     // stores it, loads the icon, applies the state
//   button->bindModel(item);    // portrait only, after setModel: lays the button out again
//   button->model();            // the record bound by setModel
//
// The button shows no frame picture until its first setModel, and its mask
// until then.
#include <memory>

#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRJHFixButton : public platform::Button {
 public:
  ZRJHFixButton();
  explicit ZRJHFixButton(const platform::Rect& frame);
  ~ZRJHFixButton() override;

  // The frame picture (set by setModel from the state); it holds icon,
  // badge and mask.
  const std::shared_ptr<platform::ImageView>& iconBg() const { return iconBg_; }
  const std::shared_ptr<platform::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ImageView>& maskingIcon() const { return maskingIcon_; }
  // The amount badge.
  const std::shared_ptr<platform::Label>& num() const { return num_; }
  const std::shared_ptr<platform::Label>& name() const { return name_; }

  const AnyRewardItem& model() const { return model_; }
  // Stores the record, loads its icon, shows name and amount laid out on
  // the button's canvas, and applies its state.
  void setModel(AnyRewardItem model);
  // Lays the button out again by the portrait rule from the item's name
  // and amount (frame 48, badge up to 44, fonts 8). It neither stores the
  // record nor loads the icon nor sets the name's text nor touches the
  // frame picture, the badge's visibility or the mask.
  void bindModel(const AnyRewardItem& model);

 private:
  void drawIt();
  void applyState(std::int64_t state);

  std::shared_ptr<platform::ImageView> iconBg_;
  std::shared_ptr<platform::ImageView> icon_;
  std::shared_ptr<platform::ImageView> maskingIcon_;
  std::shared_ptr<platform::Label> num_;
  std::shared_ptr<platform::Label> name_;
  AnyRewardItem model_;
  // The canvas the button is laid out on: the status bar's when built.
  platform::DesignOrientation orientation_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_SHARED_ZRJHFIXBUTTON_H_
