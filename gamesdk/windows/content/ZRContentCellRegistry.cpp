#include "gamesdk/windows/content/ZRContentCellRegistry.h"

#include "platform/log/Log.h"

namespace gamesdk {

ZRContentCellRegistry& ZRContentCellRegistry::shared() {
  static ZRContentCellRegistry registry;
  return registry;
}

void ZRContentCellRegistry::uninstallAll() {
  giftsLandscape_.uninstallAll();
  giftsPortrait_.uninstallAll();
  mallLandscape_.uninstallAll();
  mallPortrait_.uninstallAll();
  privilegeRight_.uninstallAll();
}

void logUninstalledContentCell(const std::string& familyName, const std::string& className) {
  platform::log::info("content cells: no {} class installed as {}; showing the base cell",
                      familyName, className);
}

}  // namespace gamesdk
