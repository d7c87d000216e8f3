// Installing the core's pop-up views replaces the consent, notice and badge
// presenters and keeps the cashier and the menu-image updater.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gamesdk/core/CorePopups.h"
#include "gamesdk/core/popups/CorePopupViews.h"

namespace gamesdk::testing {
namespace {

class SomeCashier : public CashierPresenter {
 public:
  void payOrder(const CashierOrder&, std::function<void(const std::string&)>) override {}
};

class SomeUpdater : public MenuImageUpdater {
 public:
  void updateSourceImages(const std::string&) override {}
};

TEST(CorePopupViewsInstallTest, ReplacesOnlyItsThreeMembers) {
  auto cashier = std::make_shared<SomeCashier>();
  auto updater = std::make_shared<SomeUpdater>();
  setCorePopups({.cashier = cashier, .menuImages = updater});

  installCorePopupViews();
  const CorePopups installed = corePopups();
  EXPECT_TRUE(std::dynamic_pointer_cast<ConsentAlertPresenter>(installed.consent));
  EXPECT_TRUE(std::dynamic_pointer_cast<NoticeViewPresenter>(installed.notices));
  EXPECT_TRUE(std::dynamic_pointer_cast<FloatBallAgePresenter>(installed.ageBadge));
  EXPECT_EQ(installed.cashier, cashier);
  EXPECT_EQ(installed.menuImages, updater);

  setCorePopups({});
}

}  // namespace
}  // namespace gamesdk::testing
