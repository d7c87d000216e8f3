/*
 * Registers the landscape and portrait service cells under the names they are looked up by, and
 * gives the pop-up queue a factory, so each pop-up is created when the queue asks, not here.
 */
#include "gamesdk/activities/service/KefuCenterInstall.h"

#include "gamesdk/activities/service/ZRJHKefuCenterPopView.h"
#include "gamesdk/activities/service/ZRKefuCenterCell.h"
#include "gamesdk/service/QueuePopups.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"

namespace gamesdk {

void installKefuCells() {
  ZRContentCellRegistry::shared().install<ZRKefuCenterCell>("ZRKefuCenterCell");
  ZRContentCellRegistry::shared().install<ZRPorKefuCenterCell>("ZRPorKefuCenterCell");
  installQueuePopups({.kefuCenter = []() -> std::shared_ptr<ZRJHKefuCenterPopup> {
    return ZRJHKefuCenterPopView::create();
  }});
}

}  // namespace gamesdk
