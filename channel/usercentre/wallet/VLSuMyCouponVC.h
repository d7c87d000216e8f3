/*
 * Declares the coupon page, which keeps the selected tab as a status string and as a weak pointer
 * to its button; btnClick changes both together.
 */
#ifndef CHANNEL_USERCENTRE_WALLET_VLSUMYCOUPONVC_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUMYCOUPONVC_H_
// The player's coupons ("VLSuMyCouponVC"): usable, used and not usable tabs,
// paged.
#include <memory>
#include <string>
#include <vector>

#include "channel/usercentre/shared/PagedListVC.h"
#include "channel/usercentre/wallet/VLSuCouponModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLSuMyCouponVC : public PagedListVC<std::shared_ptr<VLSuCouponModel>> {
 public:
  // Weak because the tab bar holds these views; lock them and check for null before use.
  std::weak_ptr<platform::View> indicator;
  std::weak_ptr<platform::Button> nowBtn;
  std::string status = "1";
  // Indexed by button tag minus 10, so the order must match the tab titles in topView().
  std::vector<std::string> statusArr{"1", "2", "0"};

  VLSuMyCouponVC();

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  const std::shared_ptr<platform::View>& topView();
  void btnClick(platform::Button& sender);

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  // Fits the cell's background, which ends at 6 + 88 = 94, and equals the row height set in
  // viewDidLoad.
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
    return 100;
  }

 private:
  std::shared_ptr<platform::View> topView_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUMYCOUPONVC_H_
