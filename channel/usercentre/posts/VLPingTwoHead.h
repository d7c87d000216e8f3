/*
 * Declares the header view that VLPingTwoVC puts above the replies. It holds the like and reward
 * views itself, while the members for the author and text come from VLPingAuthorViews.
 */
#ifndef CHANNEL_USERCENTRE_POSTS_VLPINGTWOHEAD_H_
#define CHANNEL_USERCENTRE_POSTS_VLPINGTWOHEAD_H_
// The opened comment above its replies: a comment row's content, like button
// and reward ribbon at the header's height.
#include <memory>

#include "channel/usercentre/posts/VLPingAuthorViews.h"
#include "channel/usercentre/posts/VLPingModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace channel {

class VLPingTwoHead : public platform::View, public VLPingAuthorViews {
 public:
  // registerPingNibs registers under this name and VLPingTwoVC::headView loads by it, so both must
  // go on using the constant.
  static constexpr const char* kNibName = "VLPingTwoHead";
  using View::View;
  void awakeFromNib();
  void layoutSubviews() override;

  // Null until awakeFromNib has run.
  const std::shared_ptr<platform::Label>& goodL() const { return goodL_; }
  const std::shared_ptr<platform::ImageView>& goodPic() const { return goodPic_; }
  const std::shared_ptr<platform::View>& goldView() const { return goldView_; }
  const std::shared_ptr<platform::Label>& goldL() const { return goldL_; }
  const std::shared_ptr<platform::ImageView>& goldPic() const { return goldPic_; }
  const std::shared_ptr<platform::Button>& goodBtn() const { return goodBtn_; }

  // Call after awakeFromNib. A null record is stored, but the texts and pictures stay as they
  // were.
  void setModel(std::shared_ptr<VLPingModel> model);

  // Does nothing without a record, since sendPingLike returns at once.
  void doGoodBtnClick();

 private:
  std::shared_ptr<platform::Label> goodL_;
  std::shared_ptr<platform::ImageView> goodPic_;
  std::shared_ptr<platform::View> goldView_;
  std::shared_ptr<platform::Label> goldL_;
  std::shared_ptr<platform::ImageView> goldPic_;
  std::shared_ptr<platform::Button> goodBtn_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPINGTWOHEAD_H_
