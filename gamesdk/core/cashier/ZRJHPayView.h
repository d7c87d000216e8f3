#ifndef GAMESDK_CORE_CASHIER_ZRJHPAYVIEW_H_
#define GAMESDK_CORE_CASHIER_ZRJHPAYVIEW_H_
// The game SDK's own H5 cashier: a small pop-up over the game with the
// goods name, the amount and two pay ways, WeChat (left) and Alipay
// (right). A chosen way loads the SDK server's signed pay page in a web view
// nobody sees; its navigation filter (CashierNavigationFilter.h) hands the
// payment to the WeChat or Alipay app. Each time the application comes
// back to the foreground the cashier asks "您是否成功支付?"; "已支付" checks
// the order with "/checkorder/index".
//
// The pay callback hears exactly once: "1" when the check answered code
// "200", "0" for any other code, and "0" when the cashier is taken down
// without such an answer (its close button), so the caller never waits; a
// cashier closed while a check is on its way reports that check's answer
// ("0" when none comes). A check that got no reply shows the client's
// failure text and keeps the cashier open, reporting nothing.
//
// Calling order (main queue): create, binGoodname, setPayBlock, show. The
// key window holds the cashier while it is shown; dissmiss takes it down.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamesdk/core/cashier/CashierConfiguration.h"
#include "gamesdk/core/cashier/CashierPayPage.h"
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewListeners.h"

namespace gamesdk {

class ZRJHPayView final : public platform::View,
                          public platform::NavigationListener,
                          public platform::UIListener {
  struct Key {
    explicit Key() = default;
  };

 public:
  using PayBlock = std::function<void(const std::string& result)>;

  static constexpr const char* kQuestionMessage = "您是否成功支付?";
  static constexpr const char* kPaidAnswer = "已支付";
  static constexpr const char* kNotPaidAnswer = "未支付";
  static constexpr const char* kWeChatMissingText = "您暂未安装微信";

  // Builds the whole view (drawIt) with a zero frame, configured from the
  // deployment's settings or as given.
  static std::shared_ptr<ZRJHPayView> create();
  static std::shared_ptr<ZRJHPayView> create(CashierConfiguration configuration);

  ZRJHPayView(Key, CashierConfiguration configuration);
  ~ZRJHPayView() override;

  // Keeps the order id; shows the goods name and the amount as "%@元".
  void binGoodname(const std::string& goodName, const std::string& money,
                   const std::string& orderId);
  void setPayBlock(PayBlock block);
  // Puts the cover and the pop-up on the key window (with no key window the
  // cashier is taken down at once, which reports "0").
  void show();
  // Takes the cashier down (the close button's action); reports "0" when
  // nothing was reported yet and no check is on its way.
  void dissmiss();

  // The taps on the two pay ways.
  void tapLeftImg();
  void tapRightImg();
  void checkOrderWithOrderID(const std::string& orderId);
  // The will-enter-foreground observer: asks whether the payment succeeded.
  void applicationWillEnterForeground();

  static std::string URLEncodedString(std::string_view text);
  static std::string URLDecodedString(std::string_view text);

  // NavigationListener: the navigation filter.
  void decidePolicyForNavigationAction(platform::WebView& webView,
                                       const platform::NavigationAction& action,
                                       ActionDecisionHandler decisionHandler) override;

  // ---- Parts (for tests and the renderer) ------------------------------------
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<platform::Label>& payMoneyLabel() const { return payMoneyLabel_; }
  const std::shared_ptr<platform::Label>& name() const { return name_; }
  const std::shared_ptr<platform::Label>& payMoney() const { return payMoney_; }
  const std::shared_ptr<platform::Label>& payTipLabel() const { return payTipLabel_; }
  const std::shared_ptr<platform::View>& line() const { return line_; }
  const std::shared_ptr<platform::ImageView>& leftImage() const { return leftImage_; }
  const std::shared_ptr<platform::ImageView>& rightImage() const { return rightImage_; }
  const std::shared_ptr<platform::Label>& leftLabel() const { return leftLabel_; }
  const std::shared_ptr<platform::Label>& rightLabel() const { return rightLabel_; }
  const std::shared_ptr<platform::WebView>& wkWebView() const { return wkWebView_; }
  const std::string& order_id() const { return order_id_; }
  const CashierConfiguration& configuration() const { return configuration_; }
  // Whether the pay callback has been answered.
  bool hasReported() const { return reported_; }

 private:
  void drawIt();
  void layOut();
  void loadPayPage(CashierPayWay way);
  void didCheckOrder(const std::string& code);
  // Takes the cashier down, then reports.
  void finish(const std::string& result);
  // Runs the pay callback, the first time only.
  void report(const std::string& result);
  void takeDown();
  void askWhetherPaid();
  void closeQuestion(const platform::ViewController* host);
  void closeQuestions();
  std::shared_ptr<ZRJHPayView> self();

  CashierConfiguration configuration_;
  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::View> contentView_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::Label> nameLabel_;
  std::shared_ptr<platform::Label> payMoneyLabel_;
  std::shared_ptr<platform::Label> name_;
  std::shared_ptr<platform::Label> payMoney_;
  std::shared_ptr<platform::Label> payTipLabel_;
  std::shared_ptr<platform::View> line_;
  std::shared_ptr<platform::ImageView> leftImage_;
  std::shared_ptr<platform::ImageView> rightImage_;
  std::shared_ptr<platform::Label> leftLabel_;
  std::shared_ptr<platform::Label> rightLabel_;
  std::shared_ptr<platform::WebView> wkWebView_;
  std::string order_id_;
  PayBlock payBlock_;
  // The bare controllers under the "did you pay?" alerts on screen.
  std::vector<std::shared_ptr<platform::ViewController>> questionHosts_;
  platform::ObserverHandle foregroundObservation_;
  int checksInFlight_ = 0;
  bool reported_ = false;
  bool takenDown_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_CASHIER_ZRJHPAYVIEW_H_
