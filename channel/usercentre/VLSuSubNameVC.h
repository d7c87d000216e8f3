#pragma once
// The sub-account page (scene "VLSuSubNameVC" of the storyboard
// "VLSuTabBarVC"), pushed by the Mine page: the account's sub-accounts from
// "Sdkhome/myxiaohao" as rows of VLSuSuNameCell (66 points, 96 when a row
// is expanded; a row jumps without animation), an add dialog
// ("loginxiao/addxiaohao", judged by "code") and a rename dialog on a row
// tap ("Sdkhome/editxiaohao"); names of 1 to 8 UTF-16 units only. Every
// successful add or rename loads the list again, which collapses every
// row. Its logout button runs `logoutBlock`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channel/ui/VLBaseVC.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/values/Json.h"
#include "platform/values/RecordFields.h"

namespace platform {
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace platform

namespace channel {

// One sub-account; a number in the reply becomes its text.
struct VLSuSubNameModel {
  std::string rolename;
  std::string zonename;
  std::string rolelevel;
  std::string lasttime;
  std::string nickname;
  std::string username;
  bool isShow = false;

  static VLSuSubNameModel fromJson(const platform::Json& object);
  // The objects of a list (anything else: an empty list).
  static std::vector<VLSuSubNameModel> listFromJson(const platform::Json& list);
  // `lasttime` read as a truth value.
  bool isLast() const;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLSuSubNameModel, rolename), PLATFORM_FIELD(VLSuSubNameModel, zonename),
        PLATFORM_FIELD(VLSuSubNameModel, rolelevel), PLATFORM_FIELD(VLSuSubNameModel, lasttime),
        PLATFORM_FIELD(VLSuSubNameModel, nickname), PLATFORM_FIELD(VLSuSubNameModel, username));
  }
};

// The sub-account list's reply: the sub-accounts under "c".
struct VLSuSubNameList {
  std::vector<VLSuSubNameModel> c;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuSubNameList, c));
  }
};

// The reply of adding a sub-account: "code" 1 when added, else "msg" says why.
struct VLSuSubNameAddReply {
  std::int64_t code = 0;
  std::string msg;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuSubNameAddReply, code),
                                  PLATFORM_FIELD(VLSuSubNameAddReply, msg));
  }
};

class VLSuSuNameCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuSuNameCell";
  static constexpr double kCollapsedHeight = 66;
  static constexpr double kExpandedHeight = 96;

  using TableViewCell::TableViewCell;
  void awakeFromNib();

  const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& lastL() const { return lastL_; }
  const std::shared_ptr<platform::View>& titlesView() const { return titlesView_; }
  const std::shared_ptr<platform::Label>& roleL() const { return roleL_; }
  const std::shared_ptr<platform::Label>& levelL() const { return levelL_; }
  const std::shared_ptr<platform::Label>& serverL() const { return serverL_; }
  const std::shared_ptr<platform::Button>& btn() const { return btn_; }
  double btnBottom = 10;

  std::shared_ptr<VLSuSubNameModel> model() const { return model_; }
  void setModel(std::shared_ptr<VLSuSubNameModel> model);
  platform::IndexPath indexPath;
  std::function<void(const platform::IndexPath&)> doRefreshBlock;

  void doBtnClick(platform::Button& sender);
  void setBtnIsShow(bool show);
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> lastL_;
  std::shared_ptr<platform::Label> roleL_;
  std::shared_ptr<platform::Label> levelL_;
  std::shared_ptr<platform::Label> serverL_;
  std::shared_ptr<platform::View> bgView_;
  std::shared_ptr<platform::View> titlesView_;
  std::shared_ptr<platform::Button> btn_;
  std::shared_ptr<VLSuSubNameModel> model_;
};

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

// Registers the row's nib (once).
void registerSubNameCellNib();

}  // namespace channel
