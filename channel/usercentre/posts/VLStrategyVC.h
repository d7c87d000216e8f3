/*
 * Adapts VLPostListVC to strategy posts: the base class does the loading, layout and tap handling
 * and calls these overrides for what differs.
 */
#ifndef CHANNEL_USERCENTRE_POSTS_VLSTRATEGYVC_H_
#define CHANNEL_USERCENTRE_POSTS_VLSTRATEGYVC_H_
// The strategy posts of the strategy tab ("Sdkdetail/gonglue"):
// VLStrategyCell rows 243 high, no pull-down.
#include "channel/usercentre/posts/VLPostListVC.h"
#include "channel/usercentre/posts/VLPostRecord.h"
#include "channel/usercentre/posts/VLStrategyCell.h"
#include "platform/ui/Forward.h"

namespace channel {

class VLStrategyVC : public VLPostListVC {
 public:
  static constexpr const char* kEmptyText = "此游戏暂无攻略，敬请期待哦~";
  // The base class applies this height to every list whose pullsDown() is false; the cell's
  // picture grows or shrinks with it.
  static constexpr double kRowHeight = 243;

 protected:
  const char* path() const override;
  const char* emptyText() const override { return kEmptyText; }
  const char* cellIdentifier() const override { return VLStrategyCell::kReuseIdentifier; }
  // False also selects the fixed row height instead of automatic sizing.
  bool pullsDown() const override { return false; }
  void fill(platform::TableViewCell& cell, const VLPostRecord& post) const override;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLSTRATEGYVC_H_
