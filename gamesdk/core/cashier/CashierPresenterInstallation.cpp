/*
 * Changes a local copy of the core's pop-up set and stores it whole, so a presenter installed
 * between read and write would be overwritten.
 */
#include "gamesdk/core/cashier/CashierPresenterInstallation.h"

#include <memory>

#include "gamesdk/core/CorePopups.h"
#include "gamesdk/core/cashier/CashierPresenterPayView.h"
#include "gamesdk/core/images/ZRJHUpdateImageManager.h"

namespace gamesdk {

void installCashierAndMenuImages() {
  CorePopups popups = corePopups();
  popups.cashier = std::make_shared<CashierPresenterPayView>();
  popups.menuImages = ZRJHUpdateImageManager::shareInstance();
  setCorePopups(std::move(popups));
}

}  // namespace gamesdk
