/*
 * Declares a paged table screen whose rows are VLSuBillRecord values: PagedListVC is the list
 * base, and this class overrides the view set-up, the cells and the row height. It is also a
 * drop-down menu delegate, so a menu choice arrives in didSelectOptionAtIndex, while
 * doTypeBtnClick takes the button that sent the event. The views are held in private members and
 * lent out through const getters.
 */
#ifndef CHANNEL_USERCENTRE_WALLET_VLSUBILLVC_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUBILLVC_H_
// The ledger ("VLSuBillVC"): platform coins, star coins or vouchers, income
// and spending tabs and a source filter; page 1 when set up, further pages
// through the footer.
#include <cstdint>
#include <memory>
#include <string>

#include "channel/usercentre/shared/MenuTitles.h"
#include "channel/usercentre/shared/PagedListVC.h"
#include "channel/usercentre/shared/VLSuBillKind.h"
#include "channel/usercentre/wallet/VLSuBillRecord.h"
#include "platform/ui/DropDownMenuDelegate.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLSuBillVC : public PagedListVC<VLSuBillRecord>,
                   public VLSuBillKind,
                   public MenuTitles,
                   public platform::DropDownMenuDelegate {
 public:
  static constexpr const char* kScene = "VLSuBillVC";

  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
  const std::shared_ptr<platform::Button>& oneBtn() const { return oneBtn_; }
  const std::shared_ptr<platform::Button>& twoBtn() const { return twoBtn_; }
  const std::shared_ptr<platform::View>& indicator() const { return indicator_; }
  // Weak, so it keeps no button alive: lock it and test the result before use, as it is empty
  // until assigned.
  std::weak_ptr<platform::Button> nowBtn;
  std::string url;
  std::int64_t flag = 0;

  VLSuBillVC();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  // Not const, unlike menuShown(), so code that holds a const screen can ask about the menu but
  // cannot fetch it.
  const std::shared_ptr<platform::DropDownMenu>& menu();
  bool menuShown() const;

  void doTypeBtnClick(platform::Button& sender);

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  // Ignores both arguments: the height is fixed, so ten rows take 450 points.
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
    return 45;
  }

  void didSelectOptionAtIndex(platform::DropDownMenu&, long index,
                              const std::string& title) override;

 private:
  std::shared_ptr<platform::Button> oneBtn_;
  std::shared_ptr<platform::Button> twoBtn_;
  std::shared_ptr<platform::Label> showL_;
  std::shared_ptr<platform::View> bgView_;
  std::shared_ptr<platform::View> indicator_;
  void _initUI();
  std::shared_ptr<platform::DropDownMenu> menu_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUBILLVC_H_
