#pragma once
// The welfare page, first page of the welfare tab (scene "VLWelfareVC" of
// the storyboard "VLSuTabBarVC"): three cards filled from one
// "Sdkdetail/fuli" request sent when its view loads. The rebate text with a
// button to the customer-service tab; the VIP table (a header row, then
// level and recharge per row, 44 each) that folds to four rows; the box
// text that folds to three lines. Replies hold the page weakly.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include "channel/ui/VLShowLabel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/values/Json.h"

namespace platform {
class Button;
class Label;
class ScrollView;
class TableView;
class View;
}  // namespace platform

namespace channel {

// One row of the VIP table: label 10 shows "item1", label 11 "item2".
class VLWelfareVipCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLWelfareVipCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  const platform::Json& dic() const { return dic_; }
  void setDic(const platform::Json& dic);
  bool isFirst() const { return isFirst_; }
  void setIsFirst(bool isFirst);

 private:
  platform::Json dic_ = platform::Json::object();
  bool isFirst_ = false;
};

class VLWelfareVC : public platform::ViewController,
                    public platform::TableViewDataSource,
                    public platform::TableViewDelegate {
 public:
  static constexpr const char* kScene = "VLWelfareVC";
  static constexpr double kVipRowHeight = 44;
  static constexpr double kVipFoldedHeight = 176;
  static std::shared_ptr<VLWelfareVC> fromStoryboard();

  // Outlets.
  std::shared_ptr<platform::ScrollView> contentView;
  std::shared_ptr<platform::View> fanliView, vipView, fuliView;
  std::shared_ptr<platform::Label> fanliL;
  std::shared_ptr<platform::Button> fanliBtn, vipBtn, fuliBtn;
  std::shared_ptr<platform::TableView> tableView;
  std::shared_ptr<VLShowLabel> fuliL;
  // Constraint constants.
  double tableViewH = 0;
  double tableViewBottom = 16;
  double fuliH = 0;
  double fuliBottom = 48;

  // Rows of the VIP table (the header row first).
  platform::Json dataSource = platform::Json::array();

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
  void apply(const platform::Json& c);
  void toast(const std::optional<std::string>& text);
};

void registerWelfareScenes();

}  // namespace channel
