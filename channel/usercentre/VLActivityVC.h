#pragma once
// The game's posts as paged lists: the activity posts of the welfare tab
// ("Sdkdetail/gameActivity", VLActivityCell rows of automatic height, a
// pull-down header) and the strategy posts of the strategy tab
// ("Sdkdetail/gonglue", VLStrategyCell rows 243 high, no pull-down). Both
// load page 1 when their view loads, show an empty view while the list is
// empty, take further pages through the footer, and push a post's page
// (VLSuWebVC, empty title) on a tap. The page number follows
// UserCentrePager: a failed page, or a reply without its page number, puts
// it back so the same page is asked again.
#include <memory>
#include <string>

#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/PagedListVC.h"
#include "channel/usercentre/VLPostRecord.h"
#include "channel/usercentre/VLSuRequests.h"
#include "platform/ui/TableViewCell.h"
#include "platform/values/Json.h"

namespace platform {
class ImageView;
class Label;
class View;
}  // namespace platform

namespace channel {

// One activity post: tag, title, date and picture on a card.
class VLActivityCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLActivityCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  platform::Size sizeThatFits(platform::Size size) const override;

  std::shared_ptr<platform::View> bgView;
  std::shared_ptr<platform::Label> nameL, tagL, timeL;
  std::shared_ptr<platform::ImageView> picView;
  const VLPostRecord& record() const { return record_; }
  void setRecord(const VLPostRecord& record);

 private:
  VLPostRecord record_;
};

// One strategy post: title, date and picture on a card.
class VLStrategyCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLStrategyCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  std::shared_ptr<platform::View> bgView;
  std::shared_ptr<platform::Label> nameL, timeL;
  std::shared_ptr<platform::ImageView> picView;
  const VLPostRecord& record() const { return record_; }
  void setRecord(const VLPostRecord& record);

 private:
  VLPostRecord record_;
};

// What the two post lists share.
class VLPostListVC : public PagedListVC<VLPostRecord> {
 public:
  VLPostListVC();
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  // Built on first read: the picture and the empty-list text.
  const std::shared_ptr<platform::View>& tempView();

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(platform::TableView& table,
                               const platform::IndexPath& indexPath) override;

  // The post at `row` (an empty record past the end).
  VLPostRecord post(long row) const;

 protected:
  virtual const char* path() const = 0;
  virtual const char* emptyText() const = 0;
  virtual const char* cellIdentifier() const = 0;
  virtual bool pullsDown() const = 0;
  virtual void fill(platform::TableViewCell& cell, const VLPostRecord& post) const = 0;

 private:
  void showEmptyView();

  std::shared_ptr<platform::View> tempView_;
};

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

class VLStrategyVC : public VLPostListVC {
 public:
  static constexpr const char* kEmptyText = "此游戏暂无攻略，敬请期待哦~";
  static constexpr double kRowHeight = 243;

 protected:
  const char* path() const override;
  const char* emptyText() const override { return kEmptyText; }
  const char* cellIdentifier() const override { return VLStrategyCell::kReuseIdentifier; }
  bool pullsDown() const override { return false; }
  void fill(platform::TableViewCell& cell, const VLPostRecord& post) const override;
};

// Registers the two post cells' nibs (once).
void registerPostCellNibs();

// Pushes a post's page (VLSuWebVC with an empty title) on the navigation
// controller that `from` shows in.
void pushPostPage(platform::ViewController& from, const std::string& address);

}  // namespace channel
