/*
 * Builds five server objects around one scenario and one journal, wires in the secrets and the
 * static site, then starts them in turn. Callers get a StandInServers only when all of them have
 * started, so its accessors and address functions can rely on every pointer being set. Settings,
 * printed addresses and scenario placeholders are all derived from the addresses the running
 * servers report. Stopping keeps the objects alive until destruction.
 */
#include "devserver/lib/StandInServers.h"

#include <nlohmann/json.hpp>

#include "devserver/lib/ChannelServer.h"
#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/OperationsServer.h"
#include "devserver/lib/Scenario.h"
#include "devserver/lib/SdkServer.h"
#include "devserver/lib/StaticSite.h"
#include "devserver/lib/WireError.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"

namespace devserver {

namespace keys = platform::settings_keys;

namespace {

// Six ports for five objects, because the operations server takes two: its own and the push port.
constexpr uint16_t kPortCount = 6;

// Zero has to stay zero for every server so that each gets an ephemeral port; adding the offset
// would ask for fixed ports 1 to 5.
uint16_t portAt(uint16_t base, uint16_t offset) {
  return base == 0 ? 0 : static_cast<uint16_t>(base + offset);
}

}  // namespace

// Holds the whole deployment behind a pointer, so the header needs only forward declarations of
// the server types. Members are destroyed in reverse order, servers before the secrets, journal
// and scenario.
struct StandInServers::Servers {
  std::shared_ptr<Scenario> scenario;
  std::shared_ptr<Journal> journal;
  DeploymentSecrets secrets;
  std::unique_ptr<SdkServer> sdk;
  std::unique_ptr<OperationsServer> operations;
  std::unique_ptr<ChannelServer> channel;
  std::unique_ptr<HttpStandIn> web;
  std::unique_ptr<HttpStandIn> pay;

  // Stops in the reverse of the start order. The pointers are not reset, so a second call, such as
  // the destructor's after an explicit stop, reaches the same objects again.
  void stop() {
    if (pay) pay->stop();
    if (web) web->stop();
    if (channel) channel->stop();
    if (operations) operations->stop();
    if (sdk) sdk->stop();
  }
};

platform::Expected<std::unique_ptr<StandInServers>> StandInServers::start(
    StandInOptions options, std::shared_ptr<Scenario> scenario, std::shared_ptr<Journal> journal) {
  // The highest base allowed is 65530, which uses 65530 to 65535; with 65531 the last offset, 5,
  // would wrap round to port 0.
  if (options.portBase != 0 && options.portBase > 65535 - (kPortCount - 1))
    return wireFailure(
        WireErrorCode::BadConfiguration,
        "port base " + std::to_string(options.portBase) + " leaves no room for 6 ports");
  auto servers = std::make_unique<Servers>();
  servers->scenario = scenario ? std::move(scenario) : std::make_shared<Scenario>();
  servers->journal = journal ? std::move(journal) : std::make_shared<Journal>();
  servers->secrets = options.secrets ? std::move(*options.secrets) : DeploymentSecrets::demo();
  // Refers to the copy inside the heap-allocated Servers, because options.secrets may have been
  // moved from by now.
  const auto& secrets = servers->secrets;
  const uint16_t base = options.portBase;

  // The codec and the operations server are the two parts whose creation can fail. They are made
  // before anything is started, so these early returns have nothing to stop.
  auto codec = ChannelCodec::create(secrets.scrambleTable);
  if (!codec.has_value()) return platform::unexpected(std::move(codec).error());
  auto operations = OperationsServer::create(
      servers->scenario, servers->journal,
      OperationsServerKeys{secrets.operationsSigningKey, secrets.cryptKey, secrets.cryptIV},
      portAt(base, 1), portAt(base, 2));
  if (!operations.has_value()) return platform::unexpected(std::move(operations).error());

  servers->sdk = std::make_unique<SdkServer>(servers->scenario, servers->journal,
                                             secrets.sdkSigningKey, portAt(base, 0));
  servers->operations = std::move(operations).value();
  servers->channel = std::make_unique<ChannelServer>(servers->scenario, servers->journal,
                                                     std::move(codec).value(), portAt(base, 3));
  servers->channel->setWebPageKey(secrets.channelWebAppKey);
  servers->channel->setWebViewArgumentKey(secrets.channelWebViewArgumentKey);
  servers->web =
      std::make_unique<HttpStandIn>(kWebName, servers->scenario, servers->journal, portAt(base, 4));
  servers->pay =
      std::make_unique<HttpStandIn>(kPayName, servers->scenario, servers->journal, portAt(base, 5));
  const std::filesystem::path siteRoot =
      options.siteRoot.empty() ? defaultSiteRoot() : options.siteRoot;
  // The StaticSite is a temporary: mount copies it into the route handler, so it need not outlive
  // this statement. Mounting comes before the servers start, so the first request already finds
  // the routes.
  StaticSite(siteRoot).mount(*servers->web, "/");
  // The maker's file storage: the site's pictures also under the SDK
  // server's "/images" (the cashier's pay-way marks).
  StaticSite(siteRoot / "images").mount(servers->sdk->http(), "/images");

  // The unary plus turns each lambda into a plain function pointer. Without it the lambdas would
  // have five different types and the list could not be deduced.
  for (auto start :
       {+[](Servers& s) { return s.sdk->start(); },
        +[](Servers& s) { return s.operations->start(); },
        +[](Servers& s) { return s.channel->start(); }, +[](Servers& s) { return s.web->start(); },
        +[](Servers& s) { return s.pay->start(); }}) {
    // The first failure stops all five servers, including those whose start was not reached, and
    // its error is passed to the caller.
    if (auto started = start(*servers); !started.has_value()) {
      servers->stop();
      return platform::unexpected(std::move(started).error());
    }
  }
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<StandInServers>(new StandInServers(std::move(servers)));
}

StandInServers::StandInServers(std::unique_ptr<Servers> servers) : servers_(std::move(servers)) {}

StandInServers::~StandInServers() {
  stop();
}

void StandInServers::stop() {
  servers_->stop();
}

Scenario& StandInServers::scenario() {
  return *servers_->scenario;
}
Journal& StandInServers::journal() {
  return *servers_->journal;
}
const std::shared_ptr<Scenario>& StandInServers::sharedScenario() const {
  return servers_->scenario;
}
const std::shared_ptr<Journal>& StandInServers::sharedJournal() const {
  return servers_->journal;
}
SdkServer& StandInServers::sdk() {
  return *servers_->sdk;
}
OperationsServer& StandInServers::operations() {
  return *servers_->operations;
}
ChannelServer& StandInServers::channel() {
  return *servers_->channel;
}
HttpStandIn& StandInServers::web() {
  return *servers_->web;
}
HttpStandIn& StandInServers::pay() {
  return *servers_->pay;
}
const DeploymentSecrets& StandInServers::secrets() const {
  return servers_->secrets;
}

// Reads the addresses from the servers rather than from the options, because with a port base of 0
// the real ports are known only to the servers. It must therefore run after start, which holding a
// StandInServers already guarantees.
platform::Json StandInServers::settingsValues() const {
  const auto& s = *servers_;
  const std::string web = s.web->baseUrl();
  platform::Json values = platform::Json::object();
  values[std::string(keys::GamePageURL)] = web + kGamePagePath;
  values[std::string(keys::SDKServerBaseURL)] = s.sdk->baseUrl();
  values[std::string(keys::OperationsServerBaseURL)] = s.operations->baseUrl();
  values[std::string(keys::OperationsWebSocketURL)] = s.operations->pushUrl();
  values[std::string(keys::ChannelServerBaseURL)] = s.channel->baseUrl();
  values[std::string(keys::ChannelBoxPageURL)] = s.channel->http().baseUrl() + "/box/";
  values[std::string(keys::CustomerServiceBaseURL)] = web + kCustomerServicePath;
  values[std::string(keys::ChannelSmartServiceURL)] =
      web + "/webchatbot/h5chat.html?sysNum=demo1001&sourceId=2&lang=zh_CN";
  values[std::string(keys::AgreementSiteBaseURL)] = web;
  values[std::string(keys::PayPageBaseURL)] = s.pay->baseUrl();
  // The secrets come from the same copy the servers were built with, so the app signs and encrypts
  // with matching keys.
  s.secrets.writeTo(values);
  return values;
}

platform::Settings StandInServers::settings() const {
  return platform::Settings(settingsValues());
}

platform::Expected<void> StandInServers::writeSettings(const std::filesystem::path& plist) const {
  return platform::Settings::writePlist(plist, settingsValues());
}

// Makes one pass from left to right and does not scan inserted addresses again. For "${web}/a" the
// six characters of the name are replaced by the web address, then "/a" is copied as it stands.
std::string StandInServers::expandAddresses(std::string_view text) const {
  const auto& s = *servers_;
  // Each name ends in "}", so none is a prefix of another and the order of the table does not
  // matter.
  const std::pair<std::string_view, std::string> names[] = {
      {"${sdk}", s.sdk->baseUrl()},         {"${operations}", s.operations->baseUrl()},
      {"${push}", s.operations->pushUrl()}, {"${channel}", s.channel->baseUrl()},
      {"${web}", s.web->baseUrl()},         {"${pay}", s.pay->baseUrl()},
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '$') {
      for (const auto& [name, address] : names) {
        if (text.substr(i).starts_with(name)) {
          out += address;
          i += name.size();
          replaced = true;
          break;
        }
      }
    }
    // An unknown name such as "${foo}" or a lone "$" is not an error; it is copied one character
    // at a time.
    if (!replaced) out.push_back(text[i++]);
  }
  return out;
}

platform::Expected<void> StandInServers::loadScenarioFile(const std::filesystem::path& file) {
  auto text = platform::readWholeFile(file);
  if (!text.has_value())
    return platform::unexpected(kScenarioFileUnreadable,
                                "cannot read " + file.string() + ": " + text.error().message);
  // Placeholders are replaced in the raw text before the scenario parses it, so they work anywhere
  // in the file.
  return servers_->scenario->loadText(expandAddresses(*text));
}

// The push and game page rows are further addresses of the operations and web servers, which is
// why there are seven rows for five objects.
std::vector<StandInServers::Address> StandInServers::addresses() const {
  const auto& s = *servers_;
  return {
      {SdkServer::kName, s.sdk->baseUrl()},
      {OperationsServer::kName, s.operations->baseUrl()},
      {OperationsServer::kPushName, s.operations->pushUrl()},
      {ChannelServer::kName, s.channel->baseUrl()},
      {kWebName, s.web->baseUrl()},
      {"game page", s.web->baseUrl() + kGamePagePath},
      {kPayName, s.pay->baseUrl()},
  };
}

}  // namespace devserver
