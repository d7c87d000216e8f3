/*
 * Declares a table row that holds its subviews and the comment it shows through shared pointers.
 * The inherited constructors fill none of these pointers, so a newly constructed cell has null
 * views and a null record. Building the views, binding a record and placing the views are separate
 * methods that work on the same members. The getters return const references, so a caller can
 * change a view but cannot swap it for another.
 */
#pragma once
// A comment row of the game comments, with its like button and reward
// ribbon; it binds a shared VLPingModel and a tap on its title badge opens
// the title levels page.
#include <memory>

#include "channel/usercentre/VLPingModel.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
// Forward declarations are enough for the shared and weak pointers below; code that calls into
// these views must include their headers.
class Button;
class ImageView;
class Label;
class ViewController;
}  // namespace platform

namespace channel {

class VLPingCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLPingCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  platform::Size sizeThatFits(platform::Size size) const override;

  const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::Label>& numberL() const { return numberL_; }
  const std::shared_ptr<platform::Button>& goodBtn() const { return goodBtn_; }
  const std::shared_ptr<platform::ImageView>& goodIcon() const { return goodIcon_; }
  const std::shared_ptr<platform::View>& goldView() const { return goldView_; }
  const std::shared_ptr<platform::Label>& goldL() const { return goldL_; }
  const std::shared_ptr<platform::ImageView>& goldPicView() const { return goldPicView_; }
  const std::shared_ptr<platform::ImageView>& vipPic() const { return vipPic_; }
  const std::shared_ptr<platform::ImageView>& payPic() const { return payPic_; }
  double payPicLeft = 5;

  // Hands out the shared record itself, so a change made through it is seen by its other holders.
  const std::shared_ptr<VLPingModel>& model() const { return model_; }
  void setModel(std::shared_ptr<VLPingModel> model);
  // Weak, so the cell does not keep the controller alive. Lock it and check the result before use:
  // it is empty until set and again once the controller is gone.
  std::weak_ptr<platform::ViewController> myVC;

  void goToWebVc();
  void doGoodBtnClick();

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::Label> showL_;
  std::shared_ptr<platform::Label> numberL_;
  std::shared_ptr<platform::ImageView> vipPic_;
  std::shared_ptr<platform::ImageView> payPic_;
  std::shared_ptr<platform::View> bgView_;
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<platform::Button> goodBtn_;
  std::shared_ptr<platform::ImageView> goodIcon_;
  std::shared_ptr<platform::View> goldView_;
  std::shared_ptr<platform::Label> goldL_;
  std::shared_ptr<platform::ImageView> goldPicView_;
  std::shared_ptr<VLPingModel> model_;
};

}  // namespace channel
