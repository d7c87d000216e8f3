#ifndef CHANNEL_USERCENTRE_POSTS_VLPINGTWOVC_H_
#define CHANNEL_USERCENTRE_POSTS_VLPINGTWOVC_H_
// One opened comment as the header above its replies, with its own bar
// that writes replies ("pid").
#include <memory>
#include <utility>

#include "channel/usercentre/posts/VLPingListVC.h"
#include "channel/usercentre/posts/VLPingModel.h"

namespace channel {

class VLPingTwoHead;

class VLPingTwoVC : public VLPingListVC {
 public:
  // The opened comment (the list row's own record), set before the push.
  const std::shared_ptr<VLPingModel>& headModel() const { return headModel_; }
  void setHeadModel(std::shared_ptr<VLPingModel> model) { headModel_ = std::move(model); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  // Built on first read from its nib: the screen's width, `headModel`'s
  // headH high.
  const std::shared_ptr<VLPingTwoHead>& headView();
  void layoutPage();

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;

 protected:
  const char* listPath() const override;
  void addListParameters(platform::Json& body) const override;
  void addCommitParameters(platform::Json& body) const override;

 private:
  std::shared_ptr<VLPingModel> headModel_;
  std::shared_ptr<VLPingTwoHead> headView_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPINGTWOVC_H_
