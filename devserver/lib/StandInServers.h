#ifndef DEVSERVER_LIB_STANDINSERVERS_H_
#define DEVSERVER_LIB_STANDINSERVERS_H_
// Every stand-in server of the demo deployment, sharing one scenario and one
// journal: the SDK server, the game-operations server with its push server,
// the channel server, the web site (game page, customer-service and
// agreement pages) and the payment-page site. It knows the addresses it
// bound and writes the Settings.plist that points the app at them, with the
// secrets the servers check against.
//
// Ports: ephemeral by default; with a port base, in this order from it: SDK,
// operations, push, channel, web, pay.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/lib/DeploymentSecrets.h"
#include "platform/foundation/Forward.h"
#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace devserver {

class ChannelServer;
class HttpStandIn;
class Journal;
class OperationsServer;
class Scenario;
class SdkServer;

struct StandInOptions {
  uint16_t portBase = 0;
  // The web site's folder; empty: defaultSiteRoot().
  std::filesystem::path siteRoot;
  // The shared secrets; empty: the demo deployment's.
  std::optional<DeploymentSecrets> secrets;
};

class StandInServers {
 public:
  static constexpr const char* kWebName = "web";
  static constexpr const char* kPayName = "pay";
  static constexpr const char* kGamePagePath = "/v1/channel/index/748/101996/";
  static constexpr const char* kCustomerServicePath = "/kefu";

  // Creates and starts every server; a null scenario or journal is made
  // fresh. Fails (with every server stopped) when one cannot start.
  static platform::Expected<std::unique_ptr<StandInServers>> start(
      StandInOptions options = {}, std::shared_ptr<Scenario> scenario = nullptr,
      std::shared_ptr<Journal> journal = nullptr);
  ~StandInServers();  // stops
  StandInServers(const StandInServers&) = delete;
  StandInServers& operator=(const StandInServers&) = delete;

  // Idempotent.
  void stop();

  Scenario& scenario();
  Journal& journal();
  const std::shared_ptr<Scenario>& sharedScenario() const;
  const std::shared_ptr<Journal>& sharedJournal() const;

  SdkServer& sdk();
  OperationsServer& operations();
  ChannelServer& channel();
  HttpStandIn& web();
  HttpStandIn& pay();
  const DeploymentSecrets& secrets() const;

  // Loads a scenario file (see Scenario.h) into the shared scenario, with
  // "${sdk}", "${operations}", "${push}", "${channel}", "${web}" and "${pay}"
  // replaced by those servers' addresses, so replies can point at them.
  platform::Expected<void> loadScenarioFile(const std::filesystem::path& file);
  std::string expandAddresses(std::string_view text) const;

  // The Settings.plist values pointing at these servers: every required key
  // of platform/foundation/SettingsKeys.h.
  platform::Json settingsValues() const;
  platform::Settings settings() const;
  // Written atomically as an XML property list.
  platform::Expected<void> writeSettings(const std::filesystem::path& plist) const;

  // Name and address of each server, in start order (for printing).
  struct Address {
    std::string name;
    std::string url;
  };
  std::vector<Address> addresses() const;

 private:
  struct Servers;
  explicit StandInServers(std::unique_ptr<Servers> servers);

  std::unique_ptr<Servers> servers_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_STANDINSERVERS_H_
