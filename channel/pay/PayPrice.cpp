/*
 * Works out an order's price and the texts the pay centre shows, keeping amounts as text.
 * orderAmount_ is the starting sum, amountAfterCoupon_ has the coupon taken off, and finalAmount_
 * is that times finalDiscount_. initUI sets the opening texts; setPayStyle, tapBillion and
 * pickCoupon reprice, and requestAmounts reads the result for the current payStyle_. Its rounding
 * of the final sum matches realPrice_ for each pay way, so a change to one needs the other.
 */
#include "channel/pay/PayPrice.h"

#include <cmath>
#include <cstdio>

#include "channel/helpers/URLEncode.h"
#include "platform/values/TextNumbers.h"

namespace channel {

namespace {

bool isNegativeMoney(const std::string& text) {
  return !text.empty() && text.front() == '-';
}

}  // namespace

PayPrice::PayPrice(std::string orderAmount)
    : orderAmount_(orderAmount), amountAfterCoupon_(orderAmount), finalAmount_(orderAmount) {}

// The pattern must take exactly one double; output beyond 63 bytes is cut off.
std::string PayPrice::format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

float PayPrice::floatValue(const std::string& text) {
  return platform::floatValue(text);
}

int PayPrice::tenfoldCeiling(const std::string& amount) {
  // Storing the product as a float matters: for "1.1" it rounds to exactly 11, while the same
  // float multiplied in double lands just above 11 and would be raised to 12. A real fraction goes
  // up: "0.75" gives 7.5, then 8.
  const float tenfold = floatValue(amount) * 10.0f;
  return static_cast<int>(std::ceil(tenfold));
}

void PayPrice::setBillion(bool offered, float billionDiscount, bool supportsCoupon) {
  billionOffered_ = offered;
  billionDiscount_ = static_cast<double>(billionDiscount);
  isBillionSupportCoupon_ = supportsCoupon;
}

std::string PayPrice::billionShowText() const {
  // The discount is the share still paid, so 0.8 shows as 20%.
  return format("优惠%.f%%", (1 - billionDiscount_) * 100);
}

void PayPrice::initUI() {
  linePrice_ = orderAmount_ + "元";
  finalAmount_ = URLEncode::calculateMoney(orderAmount_, format("%f", discount_), "*");
  realPrice_ = finalAmount_ + "元";
  discountLabel_ = format("（%.1f折）", discount_ * 10);
}

std::optional<std::string> PayPrice::setPayStyle(unsigned code, bool supportsBillion) {
  std::optional<std::string> toast;
  payStyle_ = code;
  if (!supportsBillion && billionSelected_) {
    toast = "该支付不支持百亿补贴";
    billionSelected_ = false;
  }
  // The billion choice must be settled by now, as it picks both the discount and whether coupons
  // are allowed.
  if (billionSelected_) {
    finalDiscount_ = billionDiscount_;
    if (isBillionSupportCoupon_) {
      isShowCoupon_ = true;
    } else {
      isShowCoupon_ = false;
      couponTitle_ = kCouponBarred;
      couponTitleColor_ = kCouponBarredColor;
      // Dropping the coupon also means restoring the full amount, or its reduction would stay in
      // the price. Turning billion off later doesn't bring the coupon back.
      chosenCouponId_.reset();
      amountAfterCoupon_ = orderAmount_;
    }
  } else {
    isShowCoupon_ = true;
    finalDiscount_ = discount_;
  }
  // Replaces only the barred title, so a picked coupon's title survives a change of pay way.
  if (!chosenCouponId_ && isShowCoupon_ && couponTitle_ == kCouponBarred) {
    couponTitle_ = kCouponChoose;
    couponTitleColor_ = kCouponChooseColor;
  }
  applyFinalAmount();

  const float orderValue = floatValue(orderAmount_);
  // This way counts ten units to the yuan, rounded up: a final "9.99" shows as 100.
  if (code == kPayWayPtb) {
    linePrice_ = format("%.f平台币", static_cast<double>(orderValue * 10.0f));
    realPrice_ = std::to_string(tenfoldCeiling(finalAmount_)) + "平台币";
  } else if (code == kPayWayDjq || code == kPayWayXin) {
    linePrice_ = orderAmount_ + "元";
    realPrice_ = format("%.f元", std::ceil(floatValue(finalAmount_)));
  } else {
    linePrice_ = orderAmount_ + "元";
    realPrice_ = finalAmount_ + "元";
  }
  discountLabel_ = format("（%.1f折）", finalDiscount_ * 10);
  return toast;
}

std::optional<std::string> PayPrice::tapBillion(unsigned code, bool supportsBillion) {
  if (!supportsBillion) return std::string("当前支付不支持百亿补贴");
  billionSelected_ = !billionSelected_;
  // supportsBillion is true here, so setPayStyle only reprices and returns no toast.
  return setPayStyle(code, supportsBillion);
}

std::optional<std::string> PayPrice::openCoupons(bool waySupportsBillion) {
  if (!isShowCoupon_) return std::string("百亿补贴不支持抵扣券");
  // Sets the discount pickCoupon will apply; no price text changes until then.
  finalDiscount_ = billionSelected_ && waySupportsBillion ? billionDiscount_ : discount_;
  return std::nullopt;
}

void PayPrice::pickCoupon(const std::string& cid, const std::string& payMoney,
                          const std::string& couponMoney) {
  chosenCouponId_ = cid;
  couponTitle_ = "满" + payMoney + "减" + couponMoney;
  amountAfterCoupon_ = URLEncode::calculateMoney(orderAmount_, couponMoney, "-");
  // A coupon larger than the order, such as 8 off "5", stops at zero.
  if (isNegativeMoney(amountAfterCoupon_)) amountAfterCoupon_ = "0";
  applyFinalAmount();
  if (isNegativeMoney(finalAmount_)) finalAmount_ = "0";
  if (payStyle_ == kPayWayPtb) {
    realPrice_ = std::to_string(tenfoldCeiling(finalAmount_)) + "平台币";
  } else if (payStyle_ == kPayWayDjq || payStyle_ == kPayWayXin) {
    // The sum the request charges for a balance in yuan.
    realPrice_ = format("%.f元", std::ceil(floatValue(finalAmount_)));
  } else {
    realPrice_ = finalAmount_ + "元";
  }
}

void PayPrice::applyFinalAmount() {
  // The coupon comes off before the discount: 100 less 20 at 0.8 is 64, not 60.
  finalAmount_ = URLEncode::calculateMoney(amountAfterCoupon_, format("%f", finalDiscount_), "*");
}

PayRequestAmounts PayPrice::requestAmounts() const {
  switch (payStyle_) {
    case kPayWayPtb:
      return {std::to_string(tenfoldCeiling(orderAmount_)),
              std::to_string(tenfoldCeiling(finalAmount_)), true};
    case kPayWayDjq:
    case kPayWayXin:
      // Only the final sum is rounded up to whole yuan; the order amount goes out as it was given.
      return {orderAmount_, format("%.f", std::ceil(floatValue(finalAmount_))), false};
    default: return {orderAmount_, finalAmount_, true};
  }
}

std::string PayPrice::discountText2() const {
  return format("%.2f", finalDiscount_);
}

// Read requestAmounts before this, since it empties the final sum. orderAmount_, the billion
// choice and the shown texts stay.
void PayPrice::clear() {
  finalAmount_.clear();
  amountAfterCoupon_.clear();
  chosenCouponId_.reset();
}

}  // namespace channel
