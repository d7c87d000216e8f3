#ifndef CHANNEL_LOGIN_VLSUBVIEW_H_
#define CHANNEL_LOGIN_VLSUBVIEW_H_
// The sub-account chooser a login shows after the channel server accepted
// the account: the account's name and picture, its sub-accounts
// ("loginxiao/xiaohao") and "添加小号". Choosing a row checks it with the
// server and hands the sub-account to loginBlock. Comes from the nib
// "VLSubView" (registerLoginStepNibs, LoginStepNibs.h). Main queue only;
// request callbacks hold the view weakly, so a reply after it went does
// nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/login/VLSubViewModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace channel {

class VLSubView : public platform::SceneView,
                  public platform::TableViewDataSource,
                  public platform::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 55;
  static constexpr std::size_t kLongestName = 8;

  using SceneView::SceneView;
  static std::shared_ptr<VLSubView> ViewFromXib();
  void build();

  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }

  std::vector<VLSubViewModel> dataSource;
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

 private:
  std::shared_ptr<platform::TableView> tableView_;
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::ImageView> iconView_;
};

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLSUBVIEW_H_
