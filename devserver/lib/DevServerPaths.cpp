/*
 * Builds the paths of the site folder and the scenario files from the source folder compiled in as
 * GAMEHOST_DEVSERVER_DIR, without checking that they exist.
 */
#include "devserver/lib/DevServerPaths.h"

#ifndef GAMEHOST_DEVSERVER_DIR
#error "GAMEHOST_DEVSERVER_DIR must name the devserver source folder"
#endif

namespace devserver {

std::filesystem::path defaultSiteRoot() {
  return std::filesystem::path(GAMEHOST_DEVSERVER_DIR) / "site";
}

std::filesystem::path demoScenarioFile() {
  return std::filesystem::path(GAMEHOST_DEVSERVER_DIR) / "scenarios" / "demo.json";
}

std::filesystem::path activityScenarioFile() {
  return std::filesystem::path(GAMEHOST_DEVSERVER_DIR) / "scenarios" / "activity.json";
}

}  // namespace devserver
