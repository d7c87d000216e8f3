#ifndef CHANNEL_PAY_VLPAYVC_H_
#define CHANNEL_PAY_VLPAYVC_H_
// The channel's cashier screen "充值中心": the pay ways the channel server
// offers, the balances, the channel discount, the optional subsidy
// ("百亿补贴") and coupon, and the payment by platform coins, vouchers, star
// coins, the wallet app or a WeChat H5 page. The outcome goes to the
// order's two callbacks.
//
// One pay centre at a time: an order that comes while one is open is
// refused at once through its own failure callback ("支付失败", "1"), and
// the open one keeps its order. Closing by the back item before any result
// was reported reports "支付失败" with code "1", so the game never waits for
// an answer that cannot come.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/api/VLPayAPI.h"
#include "channel/api/VLPayPlug.h"
#include "channel/order/ChannelOrder.h"
#include "channel/pay/PayPrice.h"
#include "channel/ui/VLBaseVC.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

namespace channel {

class VLPayNoticeView;
class VLCouponsModel;

class VLPayVC : public VLBaseVC,
                public platform::TableViewDataSource,
                public platform::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VLPayVC";
  static constexpr const char* kIdentifier = "VLPayVC";
  static constexpr double kRowHeight = 50;
  static constexpr double kBillionRowHeight = 42;
  static constexpr int kPollCount = 30;
  static constexpr double kPollIntervalSeconds = 2;

  using Success = std::function<void(const std::string& message, const std::string& money)>;
  using Failure = std::function<void(const std::string& message, const std::string& code,
                                     const std::string& money)>;

  // The entry of the facade: keeps the order and opens the pay centre.
  static void loadToPayVCWithroleid(const ChannelOrder& order, Success success, Failure faild);
  // The open pay centre, if any.
  static std::shared_ptr<VLPayVC> current();
  // Registers the storyboard scenes (done by the entry; tests may call it).
  static void registerScenes();

  VLPayVC();
  ~VLPayVC() override;

  // Views.
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::Button>& couponBtn() const { return couponBtn_; }
  const std::shared_ptr<platform::Button>& payBtn() const { return payBtn_; }
  const std::shared_ptr<platform::Button>& billionBtn() const { return billionBtn_; }
  const std::shared_ptr<platform::Label>& productNameL() const { return productNameL_; }
  const std::shared_ptr<platform::Label>& moneyL() const { return moneyL_; }
  const std::shared_ptr<platform::Label>& realMoneyL() const { return realMoneyL_; }
  const std::shared_ptr<platform::Label>& discountL() const { return discountL_; }
  const std::shared_ptr<platform::Label>& billionShowL() const { return billionShowL_; }
  const std::shared_ptr<platform::View>& billionView() const { return billionView_; }
  // The subsidy row's height: 0 while the chosen way offers no subsidy.
  double billionViewH() const { return billionViewH_; }
  std::shared_ptr<VLPayNoticeView> noticeView();
  std::shared_ptr<platform::View> coverView();

  // State.
  const PayPrice& price() const { return price_; }
  const ChannelOrder& order() const { return order_; }
  bool isPolling() const { return timer_.isRunning(); }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void popAction() override;
  bool shouldAutorotate() const override { return false; }

  // Storyboard actions.
  void doPay();
  void goToCoupons();
  void doBillionBtnClick();
  void setPayViewWithPayStyle(unsigned code, bool isSupprotBillion);
  void didPickCoupon(const std::shared_ptr<VLCouponsModel>& model);

  // The WeChat result poll; `resume` restarts it (nothing calls it).
  void loadTimer();
  void pause();
  void resume() { loadTimer(); }
  void goToPayWithType(unsigned, const std::string&) {}

  // Table.
  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& tableView, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) override;

 private:
  void initUI();
  void loadPayWays();
  void didLoadPayWays(const platform::Json& reply);
  void showPrice();
  void setLinePrice(const std::string& text);
  void toast(const std::optional<std::string>& text);
  const platform::Json* chosenWay() const;
  bool chosenWaySupportsBillion() const;

  // The chosen way's payment, with a fresh order number when the way sends one.
  VLPayAPI::Payment payment() const;
  void goToPtbPay();
  void goToBalancePay(unsigned code);
  void goToAlipayAppPayWithUrl(const std::string& url);
  void goToGFWxPayWithUrl(const std::string& url);
  void payWithFree();
  void showNotice(const std::optional<PayError>& error, const std::string& status,
                  const std::string& label);
  void noticeButton(const std::optional<PayError>& error, const std::string& status, bool apply);

  void reportSuccess(const std::string& message);
  void reportFailure(const std::string& message, const std::string& code);
  void appOrderRefused(const platform::Json& message);
  void close();

  std::shared_ptr<platform::TableView> tableView_;
  std::shared_ptr<platform::Button> couponBtn_, payBtn_, billionBtn_;
  std::shared_ptr<platform::Label> productNameL_, moneyL_, realMoneyL_, discountL_, billionShowL_;
  std::shared_ptr<platform::View> billionView_;
  double billionViewH_ = 0;
  double tableViewH_ = 0;

  platform::JsonBox dataSource_ = platform::JsonBox::array();
  double djq_ = 0, ptb_ = 0, xin_ = 0;
  long selectedIndex_ = -1;
  ChannelOrder order_;
  Success success_;
  Failure failure_;
  PayPrice price_;
  bool reported_ = false;
  bool closed_ = false;
  std::shared_ptr<platform::ScrollView> scroll_;
  std::shared_ptr<VLPayNoticeView> noticeView_;
  std::shared_ptr<platform::View> coverView_;
  platform::RepeatingTimer timer_;
  int pollCounter_ = 0;
};

}  // namespace channel

#endif  // CHANNEL_PAY_VLPAYVC_H_
