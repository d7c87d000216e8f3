#ifndef DEVSERVER_LIB_DEVSERVERPATHS_H_
#define DEVSERVER_LIB_DEVSERVERPATHS_H_
// Where the stand-ins find their files in the source tree: the static site
// (game page and other web pages) and the scenario files.
#include <filesystem>

namespace devserver {

// "devserver/site".
std::filesystem::path defaultSiteRoot();
// "devserver/scenarios/demo.json": the canned replies of a whole game session.
std::filesystem::path demoScenarioFile();
// "devserver/scenarios/activity.json": the activity API's menus, claims and draws.
std::filesystem::path activityScenarioFile();

}  // namespace devserver

#endif  // DEVSERVER_LIB_DEVSERVERPATHS_H_
