/*
 * Registers seven welfare cell types with the shared content-cell registry, each under a string
 * equal to its class name, in one call that holds no state of its own.
 */
#include "gamesdk/activities/welfare/WelfareCells.h"

#include "gamesdk/activities/welfare/ZRHolidayWelfareCell.h"
#include "gamesdk/activities/welfare/ZROnlineWelfareCell.h"
#include "gamesdk/activities/welfare/ZRPorTotalChargeRightCell.h"
#include "gamesdk/activities/welfare/ZRTotalChargeCell.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"

namespace gamesdk {

void installHolidayWelfareCells() {
  auto& registry = ZRContentCellRegistry::shared();
  // The key is plain text, separate from the type argument, so renaming a class does not change
  // its key.
  registry.install<ZRHolidayWelfareCell>("ZRHolidayWelfareCell");
  registry.install<ZRPorHolidayWelfareCell>("ZRPorHolidayWelfareCell");
  registry.install<ZRTotalChargeCell>("ZRTotalChargeCell");
  registry.install<ZRPorTotalChargeCell>("ZRPorTotalChargeCell");
  registry.install<ZRPorTotalChargeRightCell>("ZRPorTotalChargeRightCell");
  registry.install<ZROnlineWelfareCell>("ZROnlineWelfareCell");
  registry.install<ZRPorOnlineWelfareCell>("ZRPorOnlineWelfareCell");
}

}  // namespace gamesdk
