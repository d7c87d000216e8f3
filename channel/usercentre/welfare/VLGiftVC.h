#ifndef CHANNEL_USERCENTRE_WELFARE_VLGIFTVC_H_
#define CHANNEL_USERCENTRE_WELFARE_VLGIFTVC_H_
// The gift-code page, third page of the welfare tab (scene "VLGiftVC" of
// the storyboard "VLSuTabBarVC"): the codes of one kind at a time from
// "Sdkdetail1/card" (`lx` = the chosen kind button's tag − 10; the reply is
// the bare array of codes), 120 points a row, the table exactly as high as
// its rows. A row's button claims the code ("Card1/receive") and reloads
// the kind, or, once claimed, copies the code. A reply that is not an array
// leaves the list as it was and shows its "b" when it has one.
#include <memory>
#include <vector>

#include "channel/usercentre/welfare/VLGiftRecord.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace channel {

class VLGiftVC : public platform::ViewController,
                 public platform::TableViewDataSource,
                 public platform::TableViewDelegate {
 public:
  static constexpr const char* kScene = "VLGiftVC";
  static constexpr double kRowHeight = 120;
  static std::shared_ptr<VLGiftVC> fromStoryboard();

  // Outlets.
  const std::shared_ptr<platform::View>& giftView() const { return giftView_; }
  const std::shared_ptr<platform::View>& btnsView() const { return btnsView_; }
  const std::shared_ptr<platform::Button>& oneBtn() const { return oneBtn_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
  double tableViewH = 0;

  std::shared_ptr<platform::Button> nowBtn() const { return nowBtn_.lock(); }
  // One a row, an element of the reply that is no object an empty record.
  const std::vector<VLGiftRecord>& rows() const { return rows_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void loadData();
  void doBtnClick(platform::Button& sender);

  long numberOfRowsInSection(platform::TableView&, long) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;

 private:
  std::shared_ptr<platform::View> giftView_;
  std::shared_ptr<platform::View> btnsView_;
  std::shared_ptr<platform::Button> oneBtn_;
  std::shared_ptr<platform::TableView> tableView_;
  std::weak_ptr<platform::Button> nowBtn_;
  std::vector<VLGiftRecord> rows_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WELFARE_VLGIFTVC_H_
