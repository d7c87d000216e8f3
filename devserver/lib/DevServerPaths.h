#pragma once
// Where the stand-ins find their files in the source tree: the static site
// (game page and other web pages) and the scenario files.
#include <filesystem>

namespace devserver {

// "devserver/site".
std::filesystem::path defaultSiteRoot();
// "devserver/scenarios/demo.json": the canned replies of a whole game session.
std::filesystem::path demoScenarioFile();

}  // namespace devserver
