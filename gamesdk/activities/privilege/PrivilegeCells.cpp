/*
 * Registers seven content cells in the shared registry, each under a string equal to its class
 * name.
 */
#include "gamesdk/activities/privilege/PrivilegeCells.h"

#include "gamesdk/activities/privilege/ZRJHPrivilegeCell.h"
#include "gamesdk/activities/privilege/ZRPorPrivilegeCell.h"
#include "gamesdk/activities/privilege/ZRPorPrivilegeRightCell.h"
#include "gamesdk/activities/privilege/ZRResourceCabinetCell.h"
#include "gamesdk/activities/privilege/ZRSponsorVIPPropsCell.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"

namespace gamesdk {

void installPrivilegeCells() {
  auto& registry = ZRContentCellRegistry::shared();
  // Type and string are written separately and nothing here compares them. After renaming a class,
  // change its string and the places that look the cell up by that name together.
  registry.install<ZRJHPrivilegeCell>("ZRJHPrivilegeCell");
  registry.install<ZRPorPrivilegeCell>("ZRPorPrivilegeCell");
  registry.install<ZRPorPrivilegeRightCell>("ZRPorPrivilegeRightCell");
  registry.install<ZRSponsorVIPPropsCell>("ZRSponsorVIPPropsCell");
  registry.install<ZRPorSponsorVIPPropsCell>("ZRPorSponsorVIPPropsCell");
  registry.install<ZRResourceCabinetCell>("ZRResourceCabinetCell");
  registry.install<ZRPorResourceCabinetCell>("ZRPorResourceCabinetCell");
}

}  // namespace gamesdk
