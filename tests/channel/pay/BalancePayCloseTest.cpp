// A paid balance order closes the pay centre, with or without a coupon:
// platform coins, vouchers and star coins each report one success and
// leave nothing of the pay centre or its coupon picker on screen, also when
// the pay button is tapped while the picker is still fading out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "channel/pay/VLCouponsCell.h"
#include "channel/pay/VLCouponsModel.h"
#include "channel/pay/VLCouponsVC.h"
#include "channel/pay/VLPayVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/channel/pay/PayCentreWorld.h"

namespace channel::testing {
namespace {

struct BalanceRow {
  const char* name;
  long row;  // the way's row in the demo list: 0 coins, 1 vouchers, 2 star coins
  const char* path;
  bool coupon;
  // Seconds between the pick and the pay tap: 0 taps while the picker is
  // still fading out.
  double afterPick;
};

class BalancePayCloseTest : public PayCentreWorld,
                            public ::testing::WithParamInterface<BalanceRow> {
 protected:
  void pickTheUsableCoupon(VLPayVC& pay) {
    pay.goToCoupons();
    ASSERT_TRUE(waitForRequests("payxiao/getcoupons", 1));
    settleNetwork();
    advanceSeconds(1);  // the picker has faded in
    std::shared_ptr<VLCouponsCell> usable;
    for (const auto& cell : driver().findAllOfType<VLCouponsCell>())
      if (cell->model() && cell->model()->cid == "301") usable = cell;
    ASSERT_NE(usable, nullptr);
    auto tapped = driver().tap(*usable->btn());
    ASSERT_TRUE(tapped.has_value());
    ASSERT_TRUE(tapped->reachedTarget);
  }
  // Any view of the pay centre or of its picker still in a window.
  bool payCentreOnScreen() {
    return !driver().findAllOfType<VLCouponsCell>().empty() || pay_->view()->window() != nullptr;
  }
  std::shared_ptr<VLPayVC> pay_;
};

TEST_P(BalancePayCloseTest, SuccessReportsOnceAndCloses) {
  const auto& row = GetParam();
  pay_ = open("10");
  ASSERT_NE(pay_, nullptr);
  auto nav = platform::navigationController(*pay_);
  ASSERT_NE(nav, nullptr);
  choose(*pay_, row.row);
  if (row.coupon) {
    pickTheUsableCoupon(*pay_);
    if (row.afterPick > 0) advanceSeconds(row.afterPick);
    ASSERT_EQ(pay_->couponBtn()->currentTitle(), "满6减1");
  }
  ASSERT_TRUE(payAndWait(*pay_, row.path));
  advanceSeconds(2);
  EXPECT_EQ(successes.size(), 1u);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(VLPayVC::current(), nullptr);
  EXPECT_EQ(nav->presentingViewController(), nullptr) << "the pay centre is still presented";
  EXPECT_EQ(nav->presentedViewController(), nullptr) << "the coupon picker is still presented";
  EXPECT_FALSE(payCentreOnScreen());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BalancePayCloseTest,
    ::testing::Values(BalanceRow{"coins", 0, "TtbpayBillion/ttbnew", false, 1},
                      BalanceRow{"coins_coupon", 0, "TtbpayBillion/ttbnew", true, 1},
                      BalanceRow{"coins_coupon_fading", 0, "TtbpayBillion/ttbnew", true, 0},
                      BalanceRow{"vouchers", 1, "TtbpayBillion/djqpay", false, 1},
                      BalanceRow{"vouchers_coupon", 1, "TtbpayBillion/djqpay", true, 1},
                      BalanceRow{"vouchers_coupon_fading", 1, "TtbpayBillion/djqpay", true, 0},
                      BalanceRow{"stars", 2, "TtbpayBillion/starcoinpay", false, 1},
                      BalanceRow{"stars_coupon", 2, "TtbpayBillion/starcoinpay", true, 1},
                      BalanceRow{"stars_coupon_fading", 2, "TtbpayBillion/starcoinpay", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace channel::testing
