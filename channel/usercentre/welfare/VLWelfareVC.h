#ifndef CHANNEL_USERCENTRE_WELFARE_VLWELFAREVC_H_
#define CHANNEL_USERCENTRE_WELFARE_VLWELFAREVC_H_
// The welfare page, first page of the welfare tab (scene "VLWelfareVC" of
// the storyboard "VLSuTabBarVC"): three cards filled from one
// "Sdkdetail/fuli" request sent when its view loads. The rebate text with a
// button to the customer-service tab; the VIP table (a header row, then
// level and recharge per row, 44 each) that folds to four rows; the box
// text that folds to three lines. Replies hold the page weakly.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/ui/VLShowLabel.h"
#include "channel/usercentre/welfare/VLWelfareRecords.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace channel {

class VLWelfareVC : public platform::ViewController,
                    public platform::TableViewDataSource,
                    public platform::TableViewDelegate {
 public:
  static constexpr const char* kScene = "VLWelfareVC";
  static constexpr double kVipRowHeight = 44;
  static constexpr double kVipFoldedHeight = 176;
  static std::shared_ptr<VLWelfareVC> fromStoryboard();

  // Outlets.
  const std::shared_ptr<platform::ScrollView>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::View>& fanliView() const { return fanliView_; }
  const std::shared_ptr<platform::View>& vipView() const { return vipView_; }
  const std::shared_ptr<platform::View>& fuliView() const { return fuliView_; }
  const std::shared_ptr<platform::Label>& fanliL() const { return fanliL_; }
  const std::shared_ptr<platform::Button>& fanliBtn() const { return fanliBtn_; }
  const std::shared_ptr<platform::Button>& vipBtn() const { return vipBtn_; }
  const std::shared_ptr<platform::Button>& fuliBtn() const { return fuliBtn_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VLShowLabel>& fuliL() const { return fuliL_; }
  // Constraint constants.
  double tableViewH = 0;
  double tableViewBottom = 16;
  double fuliH = 0;
  double fuliBottom = 48;

  // Rows of the VIP table (the header row first).
  const std::vector<VLWelfareVipRow>& dataSource() const { return dataSource_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void loadData();

  void doFanliBtnClick(platform::Button& sender);
  void showFuliOrClose(platform::Button& sender);
  void doVipBtnClick(platform::Button& sender);

  long numberOfRowsInSection(platform::TableView&, long) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;

  // Three lines of the box text.
  double fuliFoldedHeight() const;

 private:
  std::shared_ptr<platform::View> fanliView_;
  std::shared_ptr<platform::View> vipView_;
  std::shared_ptr<platform::View> fuliView_;
  std::shared_ptr<platform::Button> fanliBtn_;
  std::shared_ptr<platform::Button> vipBtn_;
  std::shared_ptr<platform::Button> fuliBtn_;
  std::shared_ptr<platform::ScrollView> contentView_;
  std::shared_ptr<platform::Label> fanliL_;
  std::shared_ptr<platform::TableView> tableView_;
  std::shared_ptr<VLShowLabel> fuliL_;
  void apply(const VLWelfareInfo& c);
  void toast(const std::optional<std::string>& text);

  std::vector<VLWelfareVipRow> dataSource_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WELFARE_VLWELFAREVC_H_
