#pragma once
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

#include <nlohmann/json.hpp>

#include "channel/ui/VLBaseVC.h"
#include "channel/usercentre/VLSuPtbRecords.h"
#include "platform/ui/TextField.h"
#include "platform/values/Json.h"

namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
class View;
}  // namespace platform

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
  std::shared_ptr<platform::Label> nameL, ptbL;
  const std::shared_ptr<platform::View>& priceView() const { return priceView_; }
  std::weak_ptr<platform::Button> priceBtn;
  const std::shared_ptr<platform::TextField>& priceF() const { return priceF_; }
  std::vector<std::string> pricesArr;
  std::string money;
  std::shared_ptr<platform::Button> alipayBtn, wxBtn, payBtn;
  std::weak_ptr<platform::Button> nowBtn;
  std::shared_ptr<platform::ImageView> alipayIcon, wxIcon;
  std::shared_ptr<platform::View> moneyView, aliView, wxView;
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
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<platform::View> priceView_;
  std::shared_ptr<platform::TextField> priceF_;
  void _initUI();
  void toast(const std::string& text);
};

void registerUserCentrePtbScene();

}  // namespace channel
