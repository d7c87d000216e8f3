#pragma once
// Plugs the H5 cashier (CashierPresenterPayView) and the menu-image updater
// (ZRJHUpdateImageManager::shareInstance) into the core's pop-up seams,
// keeping whatever presenters are installed for the other pop-ups (it reads
// corePopups() and writes it back with these two members replaced). Call it
// on the main queue at startup.
namespace gamesdk {

void installCashierAndMenuImages();

}  // namespace gamesdk
