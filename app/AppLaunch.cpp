/*
 * Readies the process and then starts the app, in two calls the host makes in that order.
 * Preparation sets the log level, loads the settings and registers the SDK's views and cells
 * through install functions; the launch that follows runs the core with all of this in place.
 * Loading the settings is the only preparation step whose failure is reported.
 */
#include "app/AppLaunch.h"

#include <memory>

#include "app/AppDelegate.h"
#include "gamesdk/activities/lottery/LuckyCardCells.h"
#include "gamesdk/activities/lottery/TurnTableCells.h"
#include "gamesdk/activities/offers/OffersInstall.h"
#include "gamesdk/activities/offers/ZRJHInfiniteRechargeCell.h"
#include "gamesdk/activities/privilege/PrivilegeCells.h"
#include "gamesdk/activities/service/KefuCenterInstall.h"
#include "gamesdk/activities/service/ZRQuestionnAireCell.h"
#include "gamesdk/activities/welfare/WelfareCells.h"
#include "gamesdk/activities/welfare/ZRDayWelfareCell.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/common/ProgressHudPresenter.h"
#include "gamesdk/core/cashier/CashierPresenterInstallation.h"
#include "gamesdk/core/popups/CorePopupViews.h"
#include "gamesdk/service/popups/ZRJHMessageNoticeView.h"
#include "gamesdk/windows/discount/ZRJHPropsDiscountView.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/mall/ZRJHPropsMallView.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/ui/Application.h"

namespace app {

platform::Expected<void> prepareApplication() {
  platform::log::setLevel(kShippedLogLevel);
  auto settings = platform::Settings::installFromMainBundle(platform::settings_keys::required);
  // Leaves before any installer has run, though the log level is already changed; the caller gets
  // the settings error and must not go on to startApplication().
  if (!settings.has_value()) return settings;
  // The SDK's failure texts on the progress HUD, then the core's own views:
  // consent, notices, age badge, cashier, menu images.
  gamesdk::setHudPresenter(std::make_shared<gamesdk::ProgressHudPresenter>());
  gamesdk::installCorePopupViews();
  gamesdk::installCashierAndMenuImages();
  // The activity windows the operations facade opens.
  gamesdk::installGiftsWindows();
  gamesdk::installMallWindows();
  gamesdk::installDiscountWindows();
  gamesdk::installMessageNoticeView();
  gamesdk::installCoinShopCells();
  gamesdk::installKefuCells();
  gamesdk::installInfiniteRechargeCells();
  gamesdk::installQuestionnaireCells();
  gamesdk::installLimitedOffers();
  gamesdk::installPrivilegeCells();
  gamesdk::installHolidayWelfareCells();
  gamesdk::installTurnTableCells();
  gamesdk::installLuckyCardCells();
  return {};
}

bool startApplication(const platform::LaunchOptions& options) {
  auto& application = platform::Application::shared();
  // Set before launch() because launch delivers didFinishLaunching to the delegate. Each call
  // makes a new AppDelegate, whose viewController() is null until its own launch.
  application.setDelegate(std::make_shared<AppDelegate>());
  return application.launch(options);
}

}  // namespace app
