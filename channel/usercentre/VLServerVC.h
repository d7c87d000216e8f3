#pragma once
// The server-opening page, fourth page of the welfare tab (scene
// "VLServerVC" of the storyboard "VLSuTabBarVC"): the game's servers from
// "Server/lists2", 44 points a row, with the 80-point dynamic-opening note
// above the list when the reply's `auto` is true. It keeps its own copy of
// the paged lists' footer and finishing rule; the page number follows
// UserCentrePager. It has no pull-down header: setShowRefreshHeader only
// stores its flag.
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>
#include "channel/usercentre/VLSuRequests.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/values/Json.h"

namespace platform {
class ImageView;
class Label;
class TableView;
class View;
}  // namespace platform

namespace channel {

class VLServerCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLServerCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  std::shared_ptr<platform::Label> statusL, timeL, serverL;
  std::shared_ptr<platform::ImageView> pointIcon;
  const platform::Json& dic() const { return dic_; }
  void setDic(const platform::Json& dic);

 private:
  platform::Json dic_ = platform::Json::object();
};

class VLServerVC : public platform::ViewController,
                   public platform::TableViewDataSource,
                   public platform::TableViewDelegate {
 public:
  static constexpr const char* kScene = "VLServerVC";
  static constexpr double kHeadHeight = 80;
  static std::shared_ptr<VLServerVC> fromStoryboard();

  std::shared_ptr<platform::TableView> tableView;
  platform::Json dataSource = platform::Json::array();
  std::int32_t page = 0;
  std::int32_t totalPage = 0;

  bool showRefreshHeader() const { return showRefreshHeader_; }
  void setShowRefreshHeader(bool show) { showRefreshHeader_ = show; }
  bool showRefreshFooter() const { return showRefreshFooter_; }
  void setShowRefreshFooter(bool show);
  // Built on first read: the dynamic-opening note.
  const std::shared_ptr<platform::View>& headView();

  void loadView() override;
  void viewDidLoad() override;
  void tableViewDidTriggerHeaderRefresh();
  void tableViewDidTriggerFooterRefresh();
  void tableViewDidFinishTriggerHeader(bool isHeader, bool reload);

  long numberOfRowsInSection(platform::TableView&, long) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;

 private:
  void appendLists(const platform::Json& reply);
  void finishOnMain(bool isHeader, bool reload);
  void syncPages();

  std::shared_ptr<platform::View> headView_;
  UserCentrePager pager_;
  bool showRefreshHeader_ = false;
  bool showRefreshFooter_ = false;
};

void registerServerScenes();

}  // namespace channel
