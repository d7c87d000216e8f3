#pragma once
// The steps a login runs through after the channel server accepted the
// account, besides the account forms it shares with the user centre
// (channel/ui/AccountForms.h):
//  - VLNoticeVC: the channel's notice (scene "VLNoticeVC" of "VLUserShow");
//  - VLSubView / VLSubViewCell / VLSubViewModel: the sub-account chooser.
// Each view comes from a nib registered under its class name
// (registerLoginStepNibs, which registers the account forms' nibs too).
// Main queue only; request callbacks hold the views weakly, so a reply
// after a view went does nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "platform/ui/SceneView.h"
#include "platform/ui/SceneViewController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include "platform/values/Json.h"

namespace platform {
class ImageView;
class Label;
class TableView;
class TextView;
class ViewController;
}  // namespace platform

namespace channel {

// One sub-account of a "loginxiao" reply; "id" is read into xiaohao_id.
struct VLSubViewModel {
  platform::Json xiaohao_id;
  std::string nickname;
  std::string username;
  std::string sign;
  std::string login_time;
  std::string lasttime;

  static VLSubViewModel fromJson(const platform::Json& object);
  // The entries of `data`; anything but a list is an empty list, and
  // entries that are no objects are skipped.
  static std::vector<VLSubViewModel> listFromJson(const platform::Json& data);
};

// Registers the nibs of the step views and of the account forms (once).
void registerLoginStepNibs();

class VLNoticeVC : public platform::SceneViewController {
 public:
  std::shared_ptr<platform::TextView> textView();
  std::function<void(VLNoticeVC&)> noticeHiddenBlock;
  void doCloseBtnClick();
  void viewDidLoad() override;
};
// Registers the storyboard "VLUserShow" scene "VLNoticeVC" (once).
void registerNoticeScene();

class VLSubViewCell : public platform::TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  std::shared_ptr<platform::Label> lastL;
  std::shared_ptr<platform::Label> nameL;
  void build();
  void layoutSubviews() override;
};

class VLSubView : public platform::SceneView,
                  public platform::TableViewDataSource,
                  public platform::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 55;
  static constexpr std::size_t kLongestName = 8;

  using SceneView::SceneView;
  static std::shared_ptr<VLSubView> ViewFromXib();
  void build();

  std::shared_ptr<platform::TableView> tableView;
  std::vector<VLSubViewModel> dataSource;
  std::shared_ptr<platform::Label> nameL;
  std::shared_ptr<platform::ImageView> iconView;
  std::weak_ptr<platform::ViewController> myVC;
  std::function<void(const VLSubViewModel&)> loginBlock;

  void loadData();
  void addSub();
  // The add alert's "确认" with the typed name.
  void confirmNewName(const std::string& name);
  void addSubNameWithName(const std::string& name);
  void checkLoginDataWithModel(const VLSubViewModel& model);
  void showAlterWithTitle(const std::optional<std::string>& text);
  void doLogout();

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  void layoutSubviews() override;
};

}  // namespace channel
