#ifndef CHANNEL_USERCENTRE_WALLET_VLSUCOUPONVC_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUCOUPONVC_H_
// The claim list ("VLSuCouponVC"): the game's coupons, a row tap claims one,
// a button claims all; claimed coupons stay as rows 0 high. It has one page.
#include <functional>
#include <memory>
#include <string_view>

#include "channel/usercentre/shared/PagedListVC.h"
#include "channel/usercentre/wallet/VLSuCouponModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/values/Json.h"

namespace channel {

class VLSuCouponVC : public PagedListVC<std::shared_ptr<VLSuCouponModel>> {
 public:
  static constexpr const char* kScene = "VLSuCouponVC";

  VLSuCouponVC();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  const std::shared_ptr<platform::Button>& navBtn();

  void getAllCoupons();
  void goToBox();
  void goToMyCouponVC();

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

 private:
  void _initUI();
  void claim(std::string_view path, const platform::Json& body,
             std::function<void(VLSuCouponVC&)> claimed);
  std::shared_ptr<platform::Button> navBtn_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUCOUPONVC_H_
