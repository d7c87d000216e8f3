#ifndef CHANNEL_USERCENTRE_POSTS_VLPINGVC_H_
#define CHANNEL_USERCENTRE_POSTS_VLPINGVC_H_
// The game's comments (second page of the strategy tab): the banner (the
// comment rules page), title bar and sort menu ("按热度" / "按时间", sent as
// "px"), the comment rows and the input bar; a tap on a row opens it
// (VLPingTwoVC).
#include <cstdint>
#include <memory>
#include <string>

#include "channel/usercentre/posts/VLPingListVC.h"
#include "channel/usercentre/shared/MenuTitles.h"
#include "platform/ui/DropDownMenuDelegate.h"
#include "platform/ui/Forward.h"

namespace channel {

class VLPingVC : public VLPingListVC, public MenuTitles, public platform::DropDownMenuDelegate {
 public:
  static constexpr double kBannerHeight = 44;
  static constexpr double kTopViewHeight = 30;
  static constexpr double kTopViewGap = 10;

  // The sort order sent as "px": 0 by time, 1 by heat.
  std::int64_t flag = 1;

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

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPINGVC_H_
