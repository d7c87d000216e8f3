#pragma once
// A reply row under an opened comment: like a comment row, but no like, no
// reward and not selectable; a tap on its title badge opens the title
// levels page.
#include <memory>

#include "channel/usercentre/VLPingModel.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class ViewController;
}  // namespace platform

namespace channel {

class VLPingTwoCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLPingTwoCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  platform::Size sizeThatFits(platform::Size size) const override;

  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::ImageView>& vipPic() const { return vipPic_; }
  const std::shared_ptr<platform::ImageView>& payPic() const { return payPic_; }
  double payPicLeft = 5;

  const std::shared_ptr<VLPingModel>& model() const { return model_; }
  void setModel(std::shared_ptr<VLPingModel> model);
  std::weak_ptr<platform::ViewController> myVC;

  void goToWebVc();

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::Label> showL_;
  std::shared_ptr<platform::ImageView> vipPic_;
  std::shared_ptr<platform::ImageView> payPic_;
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<VLPingModel> model_;
};

}  // namespace channel
