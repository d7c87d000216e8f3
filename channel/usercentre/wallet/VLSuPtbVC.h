#ifndef CHANNEL_USERCENTRE_WALLET_VLSUPTBVC_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUPTBVC_H_
// The platform-coin top-up screen ("VLSuPtbVC" of the storyboard
// "VLSuTabBarVC"): six preset amounts or one typed amount, paid by Alipay
// (through VLPayPlug) or by the WeChat page (VLWebPayVC); the balance
// ("Ttbpay/getTTB") is fetched at set-up, after "充值成功" and after every
// return from the WeChat page. It sits in a navigation controller.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/ui/VLBaseVC.h"
#include "channel/usercentre/wallet/VLSuPtbRecords.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextField.h"

namespace channel {

class VLSuPtbVC : public VLBaseVC {
 public:
  static constexpr const char* kScene = "VLSuPtbVC";
  static std::shared_ptr<VLSuPtbVC> fromStoryboard();

  // A typed amount as it is sent: digits with at most one point and at
  // least one digit, above 0, at most one digit after the point, written
  // with one decimal ("12" -> "12.0", "5." -> "5.0"); nothing otherwise.
  static std::optional<std::string> typedAmount(const std::string& text);

  // What the page is opened with (nothing opens it with any today).
  VLSuPtbOpening dataDic;
  std::function<void(const std::string& balance)> doRefreshBlock;

  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& ptbL() const { return ptbL_; }
  const std::shared_ptr<platform::View>& priceView() const { return priceView_; }
  std::weak_ptr<platform::Button> priceBtn;
  const std::shared_ptr<platform::TextField>& priceF() const { return priceF_; }
  std::vector<std::string> pricesArr;
  std::string money;
  const std::shared_ptr<platform::Button>& alipayBtn() const { return alipayBtn_; }
  const std::shared_ptr<platform::Button>& wxBtn() const { return wxBtn_; }
  const std::shared_ptr<platform::Button>& payBtn() const { return payBtn_; }
  std::weak_ptr<platform::Button> nowBtn;
  const std::shared_ptr<platform::ImageView>& alipayIcon() const { return alipayIcon_; }
  const std::shared_ptr<platform::ImageView>& wxIcon() const { return wxIcon_; }
  const std::shared_ptr<platform::View>& moneyView() const { return moneyView_; }
  const std::shared_ptr<platform::View>& aliView() const { return aliView_; }
  const std::shared_ptr<platform::View>& wxView() const { return wxView_; }
  bool isLayout = false;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  void doSelectedPriceBtn(platform::Button& sender);
  void payTypeBtnClick(platform::Button& sender);
  void doPay();
  void paySuccess();
  void doCheckPtb();

  void textFieldDidBeginEditing(platform::TextField& field) override;
  bool textFieldShouldReturn(platform::TextField& field) override;

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> ptbL_;
  std::shared_ptr<platform::Button> alipayBtn_;
  std::shared_ptr<platform::Button> wxBtn_;
  std::shared_ptr<platform::Button> payBtn_;
  std::shared_ptr<platform::ImageView> alipayIcon_;
  std::shared_ptr<platform::ImageView> wxIcon_;
  std::shared_ptr<platform::View> moneyView_;
  std::shared_ptr<platform::View> aliView_;
  std::shared_ptr<platform::View> wxView_;
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<platform::View> priceView_;
  std::shared_ptr<platform::TextField> priceF_;
  void _initUI();
  void toast(const std::string& text);
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUPTBVC_H_
