/*
 * Ties string identifiers to cell classes and hands the pop-up queue two factories, so a pop-up is
 * built when its factory is called and not during installation.
 */
#include "gamesdk/activities/offers/OffersInstall.h"

#include "gamesdk/activities/offers/LimitPopViews.h"
#include "gamesdk/activities/offers/PackageCells.h"
#include "gamesdk/activities/offers/TimeLimitCells.h"
#include "gamesdk/service/QueuePopups.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"

namespace gamesdk {

void installLimitedOffers() {
  auto& registry = ZRContentCellRegistry::shared();
  registry.install<ZRJHLimitBuyCell>("ZRJHLimitBuyCell");
  registry.install<ZRPorJHLimitBuyCell>("ZRPorJHLimitBuyCell");
  registry.install<ZRJHLargeBillCell>("ZRJHLargeBillCell");
  registry.install<ZRJHPorLargeBillCell>("ZRJHPorLargeBillCell");
  registry.install<ZRLimiltTimeGiftCell>("ZRLimiltTimeGiftCell");
  registry.install<ZRPorLimiltTimeGiftCell>("ZRPorLimiltTimeGiftCell");
  // Each interface in gamesdk shares its name with the offers class derived from it, so the return
  // type names the interface and offers:: selects the class.
  installQueuePopups({
      .limitBuy = []() -> std::shared_ptr<gamesdk::ZRJHLimitBuyPopView> {
        return offers::ZRJHLimitBuyPopView::create();
      },
      .limitTime = []() -> std::shared_ptr<gamesdk::ZRJHLimitTimePopView> {
        return offers::ZRJHLimitTimePopView::create();
      },
  });
}

}  // namespace gamesdk
