#pragma once
// The rows and the header of the game comments: a comment row (VLPingCell,
// with like and reward badge), the opened comment above its replies
// (VLPingTwoHead, same content at the header's height) and a reply row
// (VLPingTwoCell: no like, no reward, not selectable). Each binds a shared
// VLPingModel; a tap on the title badge opens the title levels page.
#include <memory>
#include <string>

#include "channel/usercentre/VLPingModel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace platform {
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

  const std::shared_ptr<VLPingModel>& model() const { return model_; }
  void setModel(std::shared_ptr<VLPingModel> model);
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

class VLPingTwoHead : public platform::View {
 public:
  static constexpr const char* kNibName = "VLPingTwoHead";
  using View::View;
  void awakeFromNib();
  void layoutSubviews() override;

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

  const std::shared_ptr<VLPingModel>& model() const { return model_; }
  void setModel(std::shared_ptr<VLPingModel> model);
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

// Registers the nibs "VLPingCell", "VLPingTwoCell" and "VLPingTwoHead" (once).
void registerPingNibs();

// Pushes a VLSuWebVC titled `title` at the channel base address + `path` on
// the navigation controller that `from` (or a parent of it) shows in.
void pushPingWebPage(platform::ViewController& from, const std::string& title,
                     const std::string& path);

inline constexpr const char* kPingRulesTitle = "评论规则";
inline constexpr const char* kPingRulesPath = "Agreement/yz";
inline constexpr const char* kPingTitlesTitle = "用户头衔等级说明";
inline constexpr const char* kPingTitlesPath = "Agreement/tx";

}  // namespace channel
