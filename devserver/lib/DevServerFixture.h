#ifndef DEVSERVER_LIB_DEVSERVERFIXTURE_H_
#define DEVSERVER_LIB_DEVSERVERFIXTURE_H_
// Test support: starts every stand-in server on ephemeral loopback ports,
// makes a temporary data folder, writes the Settings.plist pointing at the
// servers into it, and (unless told not to) installs those settings as the
// process settings and the folder as the data folder. stop() undoes all of
// it: servers stopped, the previous settings and data folder restored, the
// folder removed. Use it as a member of a test fixture (start in SetUp, the
// destructor stops) or through DevServerTest.h.
#include <filesystem>
#include <memory>
#include <optional>

#include "devserver/lib/StandInServers.h"
#include "platform/foundation/Forward.h"
#include "platform/values/Expected.h"

namespace devserver {

struct DevServerFixtureOptions {
  StandInOptions servers;
  // Loads devserver/scenarios/demo.json (addresses expanded) once they run.
  bool loadDemoScenario = false;
  // Installs the settings process-wide and points the data folder at the
  // temporary folder.
  bool installSettings = true;
};

class DevServerFixture {
 public:
  static constexpr const char* kSettingsFileName = "Settings.plist";

  DevServerFixture();
  ~DevServerFixture();
  DevServerFixture(const DevServerFixture&) = delete;
  DevServerFixture& operator=(const DevServerFixture&) = delete;

  // Fails when already started, when the demo scenario does not load, when
  // a server cannot start or the settings cannot be written; nothing is left
  // running or installed then.
  platform::Expected<void> start(DevServerFixtureOptions options = {});
  // Idempotent.
  void stop();
  bool isRunning() const;

  // Valid while running.
  StandInServers& servers();
  Scenario& scenario();
  Journal& journal();
  const std::filesystem::path& dataFolder() const;
  std::filesystem::path settingsPath() const;

 private:
  struct Installed;
  std::unique_ptr<StandInServers> servers_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<Installed> installed_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_DEVSERVERFIXTURE_H_
