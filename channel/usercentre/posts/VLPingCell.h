#ifndef CHANNEL_USERCENTRE_POSTS_VLPINGCELL_H_
#define CHANNEL_USERCENTRE_POSTS_VLPINGCELL_H_
// A comment row of the game comments, with its like button and reward
// ribbon; it binds a shared VLPingModel and a tap on its title badge opens
// the title levels page.
#include <memory>

#include "channel/usercentre/posts/VLPingAuthorViews.h"
#include "channel/usercentre/posts/VLPingModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLPingCell : public platform::TableViewCell, public VLPingAuthorViews {
 public:
  static constexpr const char* kReuseIdentifier = "VLPingCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  platform::Size sizeThatFits(platform::Size size) const override;

  const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
  const std::shared_ptr<platform::Label>& numberL() const { return numberL_; }
  const std::shared_ptr<platform::Button>& goodBtn() const { return goodBtn_; }
  const std::shared_ptr<platform::ImageView>& goodIcon() const { return goodIcon_; }
  const std::shared_ptr<platform::View>& goldView() const { return goldView_; }
  const std::shared_ptr<platform::Label>& goldL() const { return goldL_; }
  const std::shared_ptr<platform::ImageView>& goldPicView() const { return goldPicView_; }

  void setModel(std::shared_ptr<VLPingModel> model);

  void doGoodBtnClick();

 private:
  std::shared_ptr<platform::Label> numberL_;
  std::shared_ptr<platform::View> bgView_;
  std::shared_ptr<platform::Button> goodBtn_;
  std::shared_ptr<platform::ImageView> goodIcon_;
  std::shared_ptr<platform::View> goldView_;
  std::shared_ptr<platform::Label> goldL_;
  std::shared_ptr<platform::ImageView> goldPicView_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPINGCELL_H_
