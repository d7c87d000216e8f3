#ifndef CHANNEL_USERCENTRE_POSTS_VLPINGAUTHORVIEWS_H_
#define CHANNEL_USERCENTRE_POSTS_VLPINGAUTHORVIEWS_H_
// What every comment view shows of a comment's author and text (avatar, name,
// time, content, VIP and title badges), the comment it binds and the screen
// a tap on the title badge opens the title levels page from.
#include <memory>

#include "channel/usercentre/posts/VLPingModel.h"
#include "platform/ui/Forward.h"

namespace channel {

class VLPingAuthorViews {
 public:
  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::ImageView>& vipPic() const { return vipPic_; }
  const std::shared_ptr<platform::ImageView>& payPic() const { return payPic_; }
  double payPicLeft = 5;

  const std::shared_ptr<VLPingModel>& model() const { return model_; }
  std::weak_ptr<platform::ViewController> myVC;

  void goToWebVc();

 protected:
  ~VLPingAuthorViews() = default;

  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::Label> showL_;
  std::shared_ptr<platform::ImageView> vipPic_;
  std::shared_ptr<platform::ImageView> payPic_;
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<VLPingModel> model_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPINGAUTHORVIEWS_H_
