#pragma once
// The game's comments: the list (VLPingVC, second page of the strategy tab)
// with its banner (the comment rules page), title bar and sort menu ("按热度"
// / "按时间", sent as "px"), comment rows and the input bar; and one opened
// comment (VLPingTwoVC) as the header above its replies, with its own bar
// that writes replies ("pid"). Both lists load page 1 when set up and
// further pages through the footer, following UserCentrePager (a failed
// page, or a reply without a page number, is asked again).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/PagedListVC.h"
#include "channel/usercentre/VLInputViewDelegate.h"
#include "channel/usercentre/VLPingModel.h"
#include "channel/usercentre/VLSuRequests.h"
#include "platform/ui/DropDownMenuDataSource.h"
#include "platform/ui/DropDownMenuDelegate.h"

namespace platform {
class DropDownMenu;
class ImageView;
class View;
}  // namespace platform

namespace channel {

class VLInputView;
class VLPingTwoHead;

// What the two comment lists share: the rows (shared records), paging and
// sending.
class VLPingListVC : public PagedListVC<std::shared_ptr<VLPingModel>>, public VLInputViewDelegate {
 public:
  VLPingListVC();
  // Built on first read; its delegate is the screen.
  const std::shared_ptr<VLInputView>& inputView();
  // Puts the bar (made and added last when needed) at the rest height with
  // its bottom edge on `bottom`; answers its top.
  double placeInputView(double bottom);

  // Posts "Sdkcomments/commit" with `text` as it is; toasts the reply's "b"
  // (or "服务器错误").
  void doCommitWithText(const std::string& text);
  void inputViewDidClickSendButton(VLInputView& inputView) override;

  // The record of `row` (nullptr past the end).
  std::shared_ptr<VLPingModel> record(long row) const;

 protected:
  virtual const char* listPath() const = 0;
  // The list's own parameters ("px" or "comments_id").
  virtual void addListParameters(platform::Json& body) const = 0;
  // The commit's own parameters ("pid" on the detail screen).
  virtual void addCommitParameters(platform::Json&) const {}
  void toast(const std::optional<std::string>& text);

 private:
  platform::Json listParameters(std::int64_t pagecode) const;

  std::shared_ptr<VLInputView> inputView_;
};

class VLPingVC : public VLPingListVC,
                 public platform::DropDownMenuDataSource,
                 public platform::DropDownMenuDelegate {
 public:
  static constexpr double kBannerHeight = 44;
  static constexpr double kTopViewHeight = 30;
  static constexpr double kTopViewGap = 10;

  // The sort order sent as "px": 0 by time, 1 by heat.
  std::int64_t flag = 1;
  std::vector<std::string> menuArr;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // Built on first read.
  const std::shared_ptr<platform::ImageView>& picView();
  const std::shared_ptr<platform::View>& topView();
  const std::shared_ptr<platform::DropDownMenu>& menu();

  void goToRoleVC();
  // Places bar, banner, title bar and table.
  void layoutPage();

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(platform::TableView& table,
                               const platform::IndexPath& indexPath) override;

  long numberOfOptionsInDropDownMenu(platform::DropDownMenu&) override;
  double heightForOptionInDropDownMenu(platform::DropDownMenu&) override { return 30; }
  std::string titleForOptionAtIndex(platform::DropDownMenu&, long index) override;
  void didSelectOptionAtIndex(platform::DropDownMenu&, long index, const std::string&) override;

 protected:
  const char* listPath() const override;
  void addListParameters(platform::Json& body) const override;

 private:
  void _initUI();
  std::shared_ptr<platform::ImageView> picView_;
  std::shared_ptr<platform::View> topView_;
  std::shared_ptr<platform::DropDownMenu> menu_;
};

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
