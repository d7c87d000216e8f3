#ifndef CHANNEL_USERCENTRE_POSTS_VLACTIVITYVC_H_
#define CHANNEL_USERCENTRE_POSTS_VLACTIVITYVC_H_
// The activity posts of the welfare tab ("Sdkdetail/gameActivity"):
// VLActivityCell rows of automatic height and a pull-down header.
#include "channel/usercentre/posts/VLActivityCell.h"
#include "channel/usercentre/posts/VLPostListVC.h"
#include "channel/usercentre/posts/VLPostRecord.h"
#include "platform/ui/Forward.h"

namespace channel {

class VLActivityVC : public VLPostListVC {
 public:
  static constexpr const char* kEmptyText = "此游戏暂无活动，敬请期待哦~";

 protected:
  const char* path() const override;
  const char* emptyText() const override { return kEmptyText; }
  const char* cellIdentifier() const override { return VLActivityCell::kReuseIdentifier; }
  bool pullsDown() const override { return true; }
  void fill(platform::TableViewCell& cell, const VLPostRecord& post) const override;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLACTIVITYVC_H_
