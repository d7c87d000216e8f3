#ifndef GAMESDK_CORE_CASHIER_CASHIERPRESENTERINSTALLATION_H_
#define GAMESDK_CORE_CASHIER_CASHIERPRESENTERINSTALLATION_H_
// Plugs the H5 cashier (CashierPresenterPayView) and the menu-image updater
// (ZRJHUpdateImageManager::shareInstance) into the core's pop-up seams,
// keeping whatever presenters are installed for the other pop-ups (it reads
// corePopups() and writes it back with these two members replaced). Call it
// on the main queue at startup.
namespace gamesdk {

void installCashierAndMenuImages();

}  // namespace gamesdk

#endif  // GAMESDK_CORE_CASHIER_CASHIERPRESENTERINSTALLATION_H_
