/*
 * Finds the registry through the current application context and writes the log line for a
 * fallback cell.
 */
#include "gamesdk/windows/content/ZRContentCellRegistry.h"

#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"

namespace gamesdk {

ZRContentCellRegistry& ZRContentCellRegistry::shared() {
  return platform::ApplicationContext::current().service<ZRContentCellRegistry>();
}

// Logs on each call; noteFallback limits it to one per name and family.
void logUninstalledContentCell(const std::string& familyName, const std::string& className) {
  platform::log::info("content cells: no {} class installed as {}; showing the base cell",
                      familyName, className);
}

}  // namespace gamesdk
