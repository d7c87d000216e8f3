// The pay centre's prices without views: texts and request amounts per way,
// the single-precision products with 10 and roundings, the subsidy switch
// and the coupon rules.
#include "channel/pay/PayPrice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace channel {
namespace {

// One way's price with the subsidy off. The texts and the request amounts are separate columns
// because they may round differently: 5.01 as coins has the line price 50 but sends 51.
struct PriceRow {
  const char* name;
  const char* amount;
  float discount;
  unsigned code;
  const char* linePrice;
  const char* realPrice;
  const char* money;      // "p"
  const char* realMoney;  // "b"
  const char* discountLabel;
  bool orderNumber;
};

// Runs without the channel world or a screen, since PayPrice is tested here by itself.
class PriceTableTest : public ::testing::TestWithParam<PriceRow> {};

TEST_P(PriceTableTest, TextsAndRequestAmounts) {
  const auto& row = GetParam();
  PayPrice price(row.amount);
  // The first pricing comes before the way is chosen, so the values checked below are the ones
  // setPayStyle leaves.
  price.setDiscount(row.discount);
  price.initUI();
  // With no subsidy switched on, a way that does not support it brings no message.
  EXPECT_EQ(price.setPayStyle(row.code, false), std::nullopt);
  EXPECT_EQ(price.linePrice(), row.linePrice);
  EXPECT_EQ(price.realPrice(), row.realPrice);
  EXPECT_EQ(price.discountLabel(), row.discountLabel);
  const auto amounts = price.requestAmounts();
  EXPECT_EQ(amounts.money, row.money);
  EXPECT_EQ(amounts.realMoney, row.realMoney);
  EXPECT_EQ(amounts.makesOrderNumber, row.orderNumber);
  // The subsidy is never set up in this test, so the flag must stay off whatever the way.
  EXPECT_EQ(price.subsidyFlag(), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PriceTableTest,
    ::testing::Values(
        PriceRow{"coins_6_48", "6.48", 1, 1, "65平台币", "65平台币", "65", "65", "（10.0折）",
                 true},
        PriceRow{"coins_5_01_rounds_up", "5.01", 1, 1, "50平台币", "51平台币", "51", "51",
                 "（10.0折）", true},
        PriceRow{"coins_6_45_half_to_even", "6.45", 1, 1, "64平台币", "65平台币", "65", "65",
                 "（10.0折）", true},
        PriceRow{"coins_0_05", "0.05", 1, 1, "0平台币", "1平台币", "1", "1", "（10.0折）", true},
        PriceRow{"vouchers_discounted", "10", 0.95f, 4, "10元", "10元", "10", "10", "（9.5折）",
                 false},
        PriceRow{"star_coins_discounted", "10", 0.95f, 10, "10元", "10元", "10", "10", "（9.5折）",
                 false},
        PriceRow{"vouchers_round_up", "6.01", 1, 4, "6.01元", "7元", "6.01", "7", "（10.0折）",
                 false},
        PriceRow{"wallet_discounted", "10", 0.95f, 5, "10元", "9.5元", "10", "9.5", "（9.5折）",
                 true},
        PriceRow{"wallet_second", "6", 1, 31, "6元", "6元", "6", "6", "（10.0折）", true},
        PriceRow{"wechat_discounted", "6.48", 0.95f, 6, "6.48元", "6.15元", "6.48", "6.15",
                 "（9.5折）", true},
        PriceRow{"unknown_way", "6", 1, 7, "6元", "6元", "6", "6", "（10.0折）", true}),
    [](const auto& info) { return std::string(info.param.name); });

// No way is chosen yet, and the price is already complete: 10 * 0.95 = 9.5 yuan, with the label
// showing the factor times ten.
TEST(PayPriceTest, FirstPricingShowsTheChannelDiscountInYuan) {
  PayPrice price("10");
  price.setDiscount(0.95f);
  price.initUI();
  EXPECT_EQ(price.finalAmount(), "9.5");
  EXPECT_EQ(price.linePrice(), "10元");
  EXPECT_EQ(price.realPrice(), "9.5元");
  EXPECT_EQ(price.discountLabel(), "（9.5折）");
}

// A zero discount is multiplied in like any other and not replaced by 1, so the order costs 0.
TEST(PayPriceTest, AMissingDiscountReadsZero) {
  PayPrice price("10");
  price.setDiscount(0);
  price.initUI();
  price.setPayStyle(5, false);
  EXPECT_EQ(price.finalAmount(), "0");
  EXPECT_EQ(price.discountLabel(), "（0.0折）");
}

// The factor 0.875 is exact in binary, so these are real ties. The 12.5 percent off shows as 12,
// the label's 8.75 as 8.8, and 0.875 as 0.88. The 87.5 coins are a charge and round up to 88.
TEST(PayPriceTest, SubsidyTextsRoundHalfToEven) {
  PayPrice price("10");
  price.setBillion(true, 0.875f, true);
  EXPECT_EQ(price.billionShowText(), "优惠12%");
  // The tap prices the order by itself; neither a first pricing nor a chosen way comes before it
  // here.
  EXPECT_EQ(price.tapBillion(1, true), std::nullopt);
  EXPECT_TRUE(price.billionSelected());
  EXPECT_EQ(price.discountLabel(), "（8.8折）");
  EXPECT_EQ(price.finalAmount(), "8.75");
  EXPECT_EQ(price.realPrice(), "88平台币");
  EXPECT_EQ(price.subsidyFlag(), "1");
  EXPECT_EQ(price.discountText2(), "0.88");
}

// A sequence of player steps on one order, each with what it must leave.
enum class Step { Way, Tap, OpenCoupons, Pick };
// One step and the full state expected after it. Rows are filled by position, so the order of the
// fields matters. Way and Tap read the code and support, OpenCoupons reads just support, and Pick
// reads just the coupon money.
struct SubsidyStep {
  Step step;
  unsigned code = 0;
  bool support = false;
  const char* couponMoney = "";
  std::optional<std::string> toast;
  bool selected;
  const char* couponTitle;
  const char* couponColor;
  const char* finalAmount;
  const char* realPrice;
  bool couponChosen;
};

// The steps of a case run on one order, so each starts from what the step before it left. The flag
// says whether a coupon may be combined with the subsidy.
struct SubsidyCase {
  const char* name;
  const char* amount;
  bool couponWithSubsidy;
  std::vector<SubsidyStep> steps;
};

class SubsidyAndCouponTest : public ::testing::TestWithParam<SubsidyCase> {};

TEST_P(SubsidyAndCouponTest, EachStepLeavesItsState) {
  const auto& c = GetParam();
  PayPrice price(c.amount);
  price.setDiscount(1);
  // This offers the subsidy at 0.8 without switching it on: a first Way step still expects the
  // full price and an unselected switch.
  price.setBillion(true, 0.8f, c.couponWithSubsidy);
  price.initUI();
  int index = 0;
  for (const auto& s : c.steps) {
    // The checks below do not stop the test, so the step number tells which row a failure belongs
    // to.
    SCOPED_TRACE("step " + std::to_string(index++));
    std::optional<std::string> toast;
    switch (s.step) {
      case Step::Way: toast = price.setPayStyle(s.code, s.support); break;
      case Step::Tap: toast = price.tapBillion(s.code, s.support); break;
      case Step::OpenCoupons: toast = price.openCoupons(s.support); break;
      // Picking returns no message, so the toast stays empty and the row has to expect none. The
      // threshold is fixed at 5, which is where the "满5减" titles come from.
      case Step::Pick: price.pickCoupon("77", "5", s.couponMoney); break;
    }
    EXPECT_EQ(toast, s.toast);
    EXPECT_EQ(price.billionSelected(), s.selected);
    EXPECT_EQ(price.couponTitle(), s.couponTitle);
    EXPECT_EQ(price.couponTitleColor(), s.couponColor);
    EXPECT_EQ(price.finalAmount(), s.finalAmount);
    EXPECT_EQ(price.realPrice(), s.realPrice);
    // The title alone does not tell whether a coupon is held, so the id is checked too.
    EXPECT_EQ(price.chosenCouponId().has_value(), s.couponChosen);
  }
}

// The title and colour go in pairs: the barred text with grey, and the invitation to choose with
// purple, which a picked coupon's title also keeps.
constexpr const char* kBarred = "不可使用";
constexpr const char* kGrey = "#969696";
constexpr const char* kChoose = "选择抵扣券";
constexpr const char* kPurple = "#6137E7";

// In the first case the price is 8 twice for different reasons: 10 - 2 with the coupon, then 10 *
// 0.8 once the subsidy has dropped it. Switching off returns to 10, so the coupon does not come
// back. An unsupported way and a tap on one give two different messages. A coupon of 12 on 10
// stops at 0. On coins the coupon comes off first: (6.48 - 1) * 0.8 = 4.384 shows as 4.38 and
// charges 44; the other order would give 4.18.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubsidyAndCouponTest,
    ::testing::Values(SubsidyCase{"subsidy_drops_a_coupon_it_cannot_combine_with",
                                  "10",
                                  false,
                                  {
                                      {Step::Way, 5, true, "", std::nullopt, false, kChoose,
                                       kPurple, "10", "10元", false},
                                      {Step::Pick, 0, false, "2", std::nullopt, false, "满5减2",
                                       kPurple, "8", "8元", true},
                                      {Step::Tap, 5, true, "", std::nullopt, true, kBarred, kGrey,
                                       "8", "8元", false},
                                      {Step::OpenCoupons, 0, true, "", "百亿补贴不支持抵扣券", true,
                                       kBarred, kGrey, "8", "8元", false},
                                      {Step::Tap, 5, true, "", std::nullopt, false, kChoose,
                                       kPurple, "10", "10元", false},
                                  }},
                      SubsidyCase{"a_way_without_support_turns_the_switch_off",
                                  "10",
                                  true,
                                  {
                                      {Step::Tap, 1, true, "", std::nullopt, true, kChoose, kPurple,
                                       "8", "80平台币", false},
                                      {Step::Way, 4, false, "", "该支付不支持百亿补贴", false,
                                       kChoose, kPurple, "10", "10元", false},
                                      {Step::Tap, 4, false, "", "当前支付不支持百亿补贴", false,
                                       kChoose, kPurple, "10", "10元", false},
                                  }},
                      SubsidyCase{"a_coupon_above_the_order_gives_zero",
                                  "10",
                                  true,
                                  {
                                      {Step::Way, 5, true, "", std::nullopt, false, kChoose,
                                       kPurple, "10", "10元", false},
                                      {Step::Pick, 0, false, "12", std::nullopt, false, "满5减12",
                                       kPurple, "0", "0元", true},
                                  }},
                      SubsidyCase{"coupon_with_subsidy_on_coins",
                                  "6.48",
                                  true,
                                  {
                                      {Step::Tap, 1, true, "", std::nullopt, true, kChoose, kPurple,
                                       "5.18", "52平台币", false},
                                      {Step::OpenCoupons, 0, true, "", std::nullopt, true, kChoose,
                                       kPurple, "5.18", "52平台币", false},
                                      {Step::Pick, 0, false, "1", std::nullopt, true, "满5减1",
                                       kPurple, "4.38", "44平台币", true},
                                  }},
                      SubsidyCase{"vouchers_after_a_pick_show_what_is_charged",
                                  "6.48",
                                  true,
                                  {
                                      {Step::Way, 4, false, "", std::nullopt, false, kChoose,
                                       kPurple, "6.48", "7元", false},
                                      {Step::Pick, 0, false, "1", std::nullopt, false, "满5减1",
                                       kPurple, "5.48", "6元", true},
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Clearing empties the computed amounts to blank text, not "0", and forgets the coupon, but the
// amount the order was made with stays readable.
TEST(PayPriceTest, ClosingClearsTheAmountsAfterTheOrder) {
  PayPrice price("10");
  price.initUI();
  // Gives the clearing something to erase: a chosen coupon and a price of 10 - 2.
  price.pickCoupon("1", "5", "2");
  price.clear();
  EXPECT_EQ(price.finalAmount(), "");
  EXPECT_EQ(price.amountAfterCoupon(), "");
  EXPECT_FALSE(price.chosenCouponId().has_value());
  EXPECT_EQ(price.orderAmount(), "10");
}

}  // namespace
}  // namespace channel
