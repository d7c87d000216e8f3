/*
 * Declares a plain view, not a table row, that shows one shared comment record. Its constructors
 * are inherited and leave every subview pointer null; the factory in registerPingNibs makes the
 * view and then calls awakeFromNib directly, before handing it to the scene. Code that makes one
 * another way must keep that order before using the views.
 */
#pragma once
// The opened comment above its replies: a comment row's content, like button
// and reward ribbon at the header's height.
#include <memory>

#include "channel/usercentre/VLPingModel.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
class ViewController;
}  // namespace platform

namespace channel {

class VLPingTwoHead : public platform::View {
 public:
  // Key under which registerPingNibs stores the factory; a lookup must use the same string.
  static constexpr const char* kNibName = "VLPingTwoHead";
  using View::View;
  void awakeFromNib();
  void layoutSubviews() override;

  // The getters return const references: a caller may change a view's state but not replace the
  // view.
  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::Label>& goodL() const { return goodL_; }
  const std::shared_ptr<platform::ImageView>& vipPic() const { return vipPic_; }
  const std::shared_ptr<platform::ImageView>& payPic() const { return payPic_; }
  const std::shared_ptr<platform::ImageView>& goodPic() const { return goodPic_; }
  const std::shared_ptr<platform::View>& goldView() const { return goldView_; }
  const std::shared_ptr<platform::Label>& goldL() const { return goldL_; }
  const std::shared_ptr<platform::ImageView>& goldPic() const { return goldPic_; }
  const std::shared_ptr<platform::Button>& goodBtn() const { return goodBtn_; }
  double payPicLeft = 5;

  // VLPingTwoVC's opened comment is the list row's own record, so state changed on it here is
  // shared with that row.
  const std::shared_ptr<VLPingModel>& model() const { return model_; }
  void setModel(std::shared_ptr<VLPingModel> model);
  // Weak, so the header does not keep the screen that holds it alive; lock and check before use.
  std::weak_ptr<platform::ViewController> myVC;

  void goToWebVc();
  void doGoodBtnClick();

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::Label> showL_;
  std::shared_ptr<platform::Label> goodL_;
  std::shared_ptr<platform::ImageView> vipPic_;
  std::shared_ptr<platform::ImageView> payPic_;
  std::shared_ptr<platform::ImageView> goodPic_;
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<platform::View> goldView_;
  std::shared_ptr<platform::Label> goldL_;
  std::shared_ptr<platform::ImageView> goldPic_;
  std::shared_ptr<platform::Button> goodBtn_;
  std::shared_ptr<VLPingModel> model_;
};

}  // namespace channel
