#ifndef CHANNEL_USERCENTRE_ACCOUNT_VLSUSUBNAMEVC_H_
#define CHANNEL_USERCENTRE_ACCOUNT_VLSUSUBNAMEVC_H_
// The sub-account page (scene "VLSuSubNameVC" of the storyboard
// "VLSuTabBarVC"), pushed by the Mine page: the account's sub-accounts from
// "Sdkhome/myxiaohao" as rows of VLSuSuNameCell (66 points, 96 when a row
// is expanded; a row jumps without animation), an add dialog
// ("loginxiao/addxiaohao", judged by "code") and a rename dialog on a row
// tap ("Sdkhome/editxiaohao"); names of 1 to 8 UTF-16 units only. Every
// successful add or rename loads the list again, which collapses every
// row. Its logout button runs `logoutBlock`.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/ui/VLBaseVC.h"
#include "channel/usercentre/account/VLSuSubNameModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace channel {

class VLSuSubNameVC : public VLBaseVC,
                      public platform::TableViewDataSource,
                      public platform::TableViewDelegate {
 public:
  static constexpr const char* kScene = "VLSuSubNameVC";
  static constexpr std::size_t kLongestName = 8;

  static std::shared_ptr<VLSuSubNameVC> fromStoryboard();

  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
  std::string iconUrl;
  std::function<void()> logoutBlock;
  std::vector<std::shared_ptr<VLSuSubNameModel>> dataSource;

  void loadView() override;
  void viewDidLoad() override;

  void loadData();
  void addSubName();
  void addSubNameWithName(const std::string& name);
  void showEditSubnameAlterWithModel(std::shared_ptr<VLSuSubNameModel> model);
  void doEditSubNameWithModel(std::shared_ptr<VLSuSubNameModel> model, const std::string& nickname);
  void doLogout();
  // Whether a typed name may be sent (1 to 8 UTF-16 units).
  static bool isValidName(const std::string& name);

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

 private:
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::TableView> tableView_;
  void presentNameAlert(const std::string& title,
                        std::function<void(VLSuSubNameVC&, const std::string&)> confirmed);
  void toast(const std::optional<std::string>& text);
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_ACCOUNT_VLSUSUBNAMEVC_H_
