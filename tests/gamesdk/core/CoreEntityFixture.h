#ifndef TESTS_GAMESDK_CORE_COREENTITYFIXTURE_H_
#define TESTS_GAMESDK_CORE_COREENTITYFIXTURE_H_
// The world of the aggregation core's tests: the stand-in servers on
// loopback (real HTTP), a manual clock and a landscape 812 x 375 screen with
// a key window, the game's bundle (CoreTestEnvironment), a scripted channel,
// a recording operations service, recording pop-ups, and a host that records
// what it is told. The channel's, the service's and the host's calls also go
// into one timeline ("channel:NAME", "props:NAME", "host:NAME") so a test
// can see their order. Every singleton is fresh for each test: the UI
// harness builds a new application context (ApplicationContext.h) per test.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "channel/testing/ScriptedVorlinSDK.h"
#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/common/testing/RecordingHudPresenter.h"
#include "gamesdk/common/testing/RecordingPropsSDK.h"
#include "gamesdk/core/JHLCoreEntity.h"
#include "gamesdk/core/JHLCoreEntityDelegate.h"
#include "gamesdk/core/testing/RecordingCorePopups.h"
#include "platform/testing/UIHarness.h"
#include "platform/values/Json.h"
#include "tests/gamesdk/core/CoreTestEnvironment.h"

namespace gamesdk::testing {

// One timeline for the calls of host, channel and service (any thread).
class Timeline {
 public:
  void add(std::string event);
  std::vector<std::string> events() const;
  // The events that begin with `prefix`, in order.
  std::vector<std::string> withPrefix(const std::string& prefix) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};

class RecordingHost : public JHLCoreEntityDelegate {
 public:
  struct Call {
    std::string name;
    platform::Json argument;
    bool onMainThread = false;
  };

  explicit RecordingHost(std::shared_ptr<Timeline> timeline) : timeline_(std::move(timeline)) {}

  void zrjh_LightGetChannelLoginCallBack(const platform::Json& login) override;
  void getUpdateRoleCallBack(const platform::Json& reply) override;
  void canEnterListenCallBack(const std::string& result) override;
  void getPaySuccessCallBack(const platform::Json& order) override;
  void getPayFailCallBack(const platform::Json& order) override;
  void logOutCallBack(const std::string& text) override;
  void rechargeCallBack(const std::string& text) override;

  std::vector<Call> calls(const std::string& name) const;
  std::size_t count(const std::string& name) const;
  std::size_t total() const;
  // The argument of the last call of that name (null when none).
  platform::Json last(const std::string& name) const;

 private:
  void record(const std::string& name, platform::Json argument);

  std::shared_ptr<Timeline> timeline_;
  std::vector<Call> calls_;
};

class CoreEntityTest : public ::testing::Test {
 public:
  // A role as the page reports it, and an order as the page sends it.
  static const char* const kRoleJson;
  static const char* const kOrderJson;

 protected:
  CoreEntityTest();
  explicit CoreEntityTest(const platform::testing::ScreenSetup& screen);
  ~CoreEntityTest() override;

  void SetUp() override;
  void TearDown() override;

  // True: the servers answer from devserver/scenarios/demo.json instead of
  // the fixture's own replies.
  virtual bool usesDemoScenario() const { return false; }

  // ---- The world ------------------------------------------------------------------
  JHLCoreEntity& core() { return *core_; }
  std::shared_ptr<JHLCoreEntity> sharedCore() { return core_; }
  RecordingHost& host() { return *host_; }
  RecordingCorePopups& popups() { return *popups_; }
  RecordingPropsSDK& props() { return *props_; }
  channel::testing::ScriptedVorlinSDK& channel() { return *channel_; }
  RecordingHudPresenter& hud() { return environment_->hud(); }
  CoreTestEnvironment& environment() { return *environment_; }
  platform::ManualClock& clock() { return ui_.clock(); }
  platform::testing::UIHarness& ui() { return ui_; }
  Timeline& timeline() { return *timeline_; }
  std::shared_ptr<Timeline> sharedTimeline() { return timeline_; }
  devserver::Scenario& scenario() { return devServer_.scenario(); }
  devserver::Journal& journal() { return devServer_.journal(); }
  devserver::DevServerFixture& devServer() { return devServer_; }
  // The exit statuses the consent refusal asked for.
  const std::vector<int>& exits() const { return *exits_; }

  // ---- Waiting ----------------------------------------------------------------------
  // Runs the main queue until `done` (real time, at most `limit`).
  bool waitUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
  // The requests to `path` of the SDK server ("sdk") or another stand-in.
  std::vector<devserver::JournalEntry> requests(const std::string& path,
                                                const std::string& server = "sdk");
  // Waits for the `count`-th request to `path` and answers it.
  std::optional<devserver::JournalEntry> waitForRequest(const std::string& path,
                                                        std::size_t count = 1,
                                                        const std::string& server = "sdk");

  // ---- Roads ---------------------------------------------------------------------------
  // didFinishLaunching, then waits for the "/init" road to start the menu
  // images (with the default reply: no notice).
  void launch();
  // A login start answered by the channel, and a server login answered with
  // player "10001" and `serverToken`; waits for the host's login callback.
  void logIn(const std::string& serverToken = "5f2b8c1d9e0a4b7c");
  // A role report of kRoleJson (or `roleJson`), waited for until the host
  // hears of it.
  void reportRole(const std::string& roleJson = kRoleJson);
  // launch, logIn and reportRole.
  void launchLogInAndReportRole();

  std::string sdkSigningKey() const;

 private:
  platform::testing::UIHarness ui_;
  devserver::DevServerFixture devServer_;
  std::optional<CoreTestEnvironment> environment_;
  std::shared_ptr<Timeline> timeline_;
  std::shared_ptr<RecordingHost> host_;
  std::shared_ptr<RecordingCorePopups> popups_;
  std::shared_ptr<RecordingPropsSDK> props_;
  std::shared_ptr<channel::testing::ScriptedVorlinSDK> channel_;
  std::shared_ptr<std::vector<int>> exits_;
  std::shared_ptr<JHLCoreEntity> core_;
};

// The order JSON with members replaced (null removes a member).
std::string orderJsonWith(const platform::Json& changes);
std::string roleJsonWith(const platform::Json& changes);

}  // namespace gamesdk::testing

#endif  // TESTS_GAMESDK_CORE_COREENTITYFIXTURE_H_
