#ifndef CHANNEL_PAY_PAYPRICE_H_
#define CHANNEL_PAY_PAYPRICE_H_
// The pay centre's prices without views: from the order amount, the
// channel discount, the subsidy offer and switch, the chosen coupon and the
// chosen way it gives the struck and real price texts, the discount and
// saving texts, the coupon button's title and colour, and each way's
// request amounts ("p", "b") and order number.
//
// Amounts stay texts as the game passed them; products with 10 and the
// roundings up are done on single-precision numbers, and "%.f" rounds half
// to even (6.45 yuan: struck "64平台币", "p" 65).
#include <optional>
#include <string>

namespace channel {

// Way codes of the pay-way list.
enum PayWayCode : unsigned {
  kPayWayPtb = 1,
  kPayWayDjq = 4,
  kPayWayAlipay = 5,
  kPayWayWx = 6,
  kPayWayXin = 10,
  kPayWayAlipayOther = 31,
  kPayWayWxOther = 32,
};

struct PayRequestAmounts {
  std::string money;      // "p"
  std::string realMoney;  // "b"
  bool makesOrderNumber = false;
};

class PayPrice {
 public:
  static constexpr const char* kCouponBarred = "不可使用";
  static constexpr const char* kCouponBarredColor = "#969696";
  static constexpr const char* kCouponChoose = "选择抵扣券";
  static constexpr const char* kCouponChooseColor = "#6137E7";

  // A fresh order: every amount equals `orderAmount`, factors 1.
  explicit PayPrice(std::string orderAmount = {});

  // The reply's factors as single-precision numbers.
  void setDiscount(float discount) { discount_ = static_cast<double>(discount); }
  void setBillion(bool offered, float billionDiscount, bool supportsCoupon);

  // The first pricing, before any way is chosen: the channel discount on
  // the order amount, shown in yuan.
  void initUI();
  // A way was chosen (or the switch turned): the price update. Answers the
  // toast it asks for, if any.
  std::optional<std::string> setPayStyle(unsigned code, bool supportsBillion);
  // A tap on the subsidy switch with the chosen way's support.
  std::optional<std::string> tapBillion(unsigned code, bool supportsBillion);
  // The coupon button: a toast when coupons are barred, else nothing (and
  // the factor in force is settled for the picker).
  std::optional<std::string> openCoupons(bool waySupportsBillion);
  // A picked coupon.
  void pickCoupon(const std::string& cid, const std::string& payMoney,
                  const std::string& couponMoney);
  // The amounts the chosen way's request carries.
  PayRequestAmounts requestAmounts() const;
  // "1" when the switch is on, else "0"; the factor as "%.2f".
  std::string subsidyFlag() const { return billionSelected_ ? "1" : "0"; }
  std::string discountText2() const;
  // Closing: the amounts after the order are cleared.
  void clear();

  const std::string& orderAmount() const { return orderAmount_; }
  const std::string& amountAfterCoupon() const { return amountAfterCoupon_; }
  const std::string& finalAmount() const { return finalAmount_; }
  const std::optional<std::string>& chosenCouponId() const { return chosenCouponId_; }
  double discount() const { return discount_; }
  double billionDiscount() const { return billionDiscount_; }
  double finalDiscount() const { return finalDiscount_; }
  bool billionOffered() const { return billionOffered_; }
  bool billionSelected() const { return billionSelected_; }
  bool isShowCoupon() const { return isShowCoupon_; }
  unsigned payStyle() const { return payStyle_; }

  // Texts of the labels and the coupon button.
  const std::string& linePrice() const { return linePrice_; }
  const std::string& realPrice() const { return realPrice_; }
  const std::string& discountLabel() const { return discountLabel_; }
  std::string billionShowText() const;
  const std::string& couponTitle() const { return couponTitle_; }
  const std::string& couponTitleColor() const { return couponTitleColor_; }

  // Formatting helpers ("%.f" rounds half to even).
  static std::string format(const char* pattern, double value);
  static float floatValue(const std::string& text);
  // ⌈x × 10⌉ in single precision.
  static int tenfoldCeiling(const std::string& amount);

 private:
  void applyFinalAmount();

  std::string orderAmount_;
  std::string amountAfterCoupon_;
  std::string finalAmount_;
  std::optional<std::string> chosenCouponId_;
  double discount_ = 1.0;
  double billionDiscount_ = 1.0;
  double finalDiscount_ = 1.0;
  bool billionOffered_ = false;
  bool billionSelected_ = false;
  bool isBillionSupportCoupon_ = false;
  bool isShowCoupon_ = true;
  unsigned payStyle_ = 0;

  std::string linePrice_;
  std::string realPrice_;
  std::string discountLabel_;
  std::string couponTitle_ = kCouponChoose;
  std::string couponTitleColor_ = kCouponChooseColor;
};

}  // namespace channel

#endif  // CHANNEL_PAY_PAYPRICE_H_
