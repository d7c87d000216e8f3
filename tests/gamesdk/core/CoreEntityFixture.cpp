/*
 * Gives the core tests a complete surrounding: a development server, a core test environment, and
 * recording doubles for the host, the popups, the props SDK and the channel. SetUp installs the
 * doubles before it fetches the core and attaches the host, then scripts successful replies unless
 * the demo scenario is in use. The host, props and channel doubles report to one shared Timeline,
 * so a test can check the order of calls across them. The helpers drive launch, login and role
 * report in that order, and wait by running the main queue until the result shows.
 */
#include "tests/gamesdk/core/CoreEntityFixture.h"

#include <algorithm>

#include "channel/VorlinSDK.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/core/CorePopups.h"
#include "gamesdk/core/CoreProcessExit.h"
#include "gamesdk/core/libZRJHLightChannel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"

namespace gamesdk::testing {

using platform::Json;

// ---- Timeline -------------------------------------------------------------------

void Timeline::add(std::string event) {
  // The lock lets doubles add events from different threads; the stored order is the order in
  // which they got the lock.
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

// Returns a copy made under the lock, so the caller can go through it while new events arrive.
std::vector<std::string> Timeline::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

// Searching backwards from position 0 matches only at the start of the event, so "host:" selects
// the host's calls and not an event that has the text further in. Works on the copy from events()
// and keeps its order.
std::vector<std::string> Timeline::withPrefix(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const auto& event : events())
    if (event.rfind(prefix, 0) == 0) found.push_back(event);
  return found;
}

void Timeline::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

// ---- RecordingHost --------------------------------------------------------------

void RecordingHost::record(const std::string& name, Json argument) {
  // Notes the thread as well as the argument, so a test can check that a callback came on the main
  // thread. The timeline entry carries the name without the argument.
  calls_.push_back(Call{name, std::move(argument), platform::isMainThread()});
  timeline_->add("host:" + name);
}

// The callbacks record under their own names, and calls(), count() and last() look them up by that
// same text; a renamed callback needs both changed.
void RecordingHost::zrjh_LightGetChannelLoginCallBack(const Json& login) {
  record("zrjh_LightGetChannelLoginCallBack", login);
}
void RecordingHost::getUpdateRoleCallBack(const Json& reply) {
  record("getUpdateRoleCallBack", reply);
}
void RecordingHost::canEnterListenCallBack(const std::string& result) {
  record("canEnterListenCallBack", result);
}
void RecordingHost::getPaySuccessCallBack(const Json& order) {
  record("getPaySuccessCallBack", order);
}
void RecordingHost::getPayFailCallBack(const Json& order) {
  record("getPayFailCallBack", order);
}
void RecordingHost::logOutCallBack(const std::string& text) {
  record("logOutCallBack", text);
}
void RecordingHost::rechargeCallBack(const std::string& text) {
  record("rechargeCallBack", text);
}

std::vector<RecordingHost::Call> RecordingHost::calls(const std::string& name) const {
  std::vector<Call> found;
  for (const auto& call : calls_)
    if (call.name == name) found.push_back(call);
  return found;
}

std::size_t RecordingHost::count(const std::string& name) const {
  return calls(name).size();
}
std::size_t RecordingHost::total() const {
  return calls_.size();
}

// Gives a null Json when there was no such call, so a comparison with an expected value fails as
// an ordinary check instead of reading from an empty list.
Json RecordingHost::last(const std::string& name) const {
  const auto found = calls(name);
  return found.empty() ? Json() : found.back().argument;
}

// ---- CoreEntityTest -------------------------------------------------------------

const char* const CoreEntityTest::kRoleJson =
    R"({"service_id":"1","service_name":"1服 仙界","role_id":"9001","role_name":"张三","role_level":"10",)"
    R"("power_value":"1200","describe":"","money":"金币","experience":"","super_user_id":"whatever"})";

// The game's order number "CP-1" is what the pay callbacks hand back as cpOrder, so tests that
// compare those callbacks depend on it.
const char* const CoreEntityTest::kOrderJson =
    R"({"super_user_id":"x","service_id":"x","service_name":"x","role_id":"x","role_name":"x",)"
    R"("good_id":"1","good_name":"60元宝","game_order_sn":"CP-1","money":"6","remark":"","role_level":"10"})";

namespace {

// Applies the changes to the top level of the base text: null removes a key, another value
// replaces or adds it. With {"good_id":"2"} the order keeps its other fields, "CP-1" included. A
// key can therefore not be set to null this way.
std::string withChanges(const char* base, const Json& changes) {
  Json value = Json::parse(base);
  for (const auto& [key, change] : changes.items()) {
    if (change.is_null()) {
      value.erase(key);
    } else {
      value[key] = change;
    }
  }
  return value.dump();
}

}  // namespace

std::string orderJsonWith(const Json& changes) {
  return withChanges(CoreEntityTest::kOrderJson, changes);
}
std::string roleJsonWith(const Json& changes) {
  return withChanges(CoreEntityTest::kRoleJson, changes);
}

// The default screen is landscape; a fixture that needs another one passes its setup to the
// constructor below.
CoreEntityTest::CoreEntityTest()
    : CoreEntityTest(platform::testing::ScreenSetup::landscape({812, 375})) {}

CoreEntityTest::CoreEntityTest(const platform::testing::ScreenSetup& screen) : ui_(screen) {}

CoreEntityTest::~CoreEntityTest() = default;

// The order matters: the server starts first, then the environment and the doubles are set up, and
// the core is fetched last, so that it meets the doubles and not real services. A failed start is
// a fatal failure, after which GoogleTest skips the test body.
void CoreEntityTest::SetUp() {
  devserver::DevServerFixtureOptions options;
  options.loadDemoScenario = usesDemoScenario();
  auto started = devServer_.start(options);
  ASSERT_TRUE(started.has_value()) << started.error().message;
  environment_.emplace(defaultCoreTestOptions());

  timeline_ = std::make_shared<Timeline>();
  host_ = std::make_shared<RecordingHost>(timeline_);
  popups_ = std::make_shared<RecordingCorePopups>();
  // One recorder fills all five popup roles, so a test finds every kind of popup in the same
  // object.
  setCorePopups({popups_, popups_, popups_, popups_, popups_});

  props_ = std::make_shared<RecordingPropsSDK>();
  // The observer holds its own share of the timeline, so a call that comes after the fixture has
  // let go still has somewhere to write. The prefix tells the doubles apart in the common list.
  props_->setCallObserver(
      [timeline = timeline_](const std::string& name) { timeline->add("props:" + name); });
  ZRPropsSDK::installImplementation(props_);

  channel_ = std::make_shared<channel::testing::ScriptedVorlinSDK>();
  channel_->setCallObserver(
      [timeline = timeline_](const std::string& name) { timeline->add("channel:" + name); });
  channel::VorlinSDK::installImplementation(channel_);

  // Exit statuses are collected instead of ending the process, which would take the whole test run
  // with it. The list is shared with the callback for the same reason as the timeline.
  exits_ = std::make_shared<std::vector<int>>();
  setProcessExitForTesting([exits = exits_](int status) { exits->push_back(status); });

  core_ = JHLCoreEntity::sharedInstance();
  core_->zrjh_setStartLoginListener(host_);

  // The demo scenario answers these routes itself; replies scripted here would take their place.
  if (usesDemoScenario()) return;
  // What the servers answer unless a test says otherwise.
  scenario()
      .on("sdk", "POST", "/init")
      .replyJson({{"code", 200}, {"msg", "success"}, {"data", {{"extend_status", "0"}}}});
  scenario()
      .on("sdk", "POST", "/login/index")
      .replyJson({{"code", 200},
                  {"msg", "登录成功"},
                  {"data", {{"super_user_id", "10001"}, {"token", "5f2b8c1d9e0a4b7c"}}}});
  scenario()
      .on("sdk", "POST", "/role/index")
      .replyJson({{"code", 200}, {"msg", "success"}, {"data", {{"role_id", "50001"}}}});
  scenario()
      .on("sdk", "POST", "/order/index")
      .replyJson({{"code", 200},
                  {"msg", "success"},
                  {"data", {{"order_id", "SDK-1"}, {"extend_status", "0"}}}});
  scenario()
      .on("operations", "GET", "/notice/index")
      .replyJson({{"code", 200},
                  {"msg", "success"},
                  {"data", {{"title", "健康游戏忠告"}, {"content", "适度游戏益脑"}}}});
}

void CoreEntityTest::TearDown() {
  // The core, the adapter, the facades and the seams end with the test's
  // application context (the UI harness's), after the servers: whatever is
  // still on its way then finds nobody.
  core_.reset();
  environment_.reset();
  devServer_.stop();
}

// Runs the main queue while it waits. Replies are delivered there, so a plain sleep on this thread
// would hold up the very work it is waiting for. Gives false when the limit passes first.
bool CoreEntityTest::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return platform::mainQueue()->runUntil(done, limit);
}

std::vector<devserver::JournalEntry> CoreEntityTest::requests(const std::string& path,
                                                              const std::string& server) {
  return journal().withPath(server, path);
}

// The count starts at 1 and selects that request, not the newest: 2 waits for two entries and
// returns the second, even if a third has arrived. Gives nullopt when the wait runs out.
std::optional<devserver::JournalEntry> CoreEntityTest::waitForRequest(const std::string& path,
                                                                      std::size_t count,
                                                                      const std::string& server) {
  if (!waitUntil([&] { return requests(path, server).size() >= count; })) return std::nullopt;
  return requests(path, server)[count - 1];
}

// Ends when the images have been updated, which follows a successful /init answer; a test whose
// /init fails has to call didFinishLaunching itself. The condition is met at once if an earlier
// launch already updated them.
void CoreEntityTest::launch() {
  EXPECT_TRUE(
      core().didFinishLaunching(platform::Application::shared(), platform::LaunchOptions{}));
  EXPECT_TRUE(waitUntil([&] { return popups().count("updateSourceImages(1)") > 0; }));
}

// Scripts the reply, starts the login, lets the channel report success and waits for the host to
// hear of it. Because it waits for one more callback than before, it can be used repeatedly in a
// test, but not for a login that the server refuses.
void CoreEntityTest::logIn(const std::string& serverToken) {
  scenario()
      .on("sdk", "POST", "/login/index")
      .replyJson({{"code", 200},
                  {"msg", "登录成功"},
                  {"data", {{"super_user_id", "10001"}, {"token", serverToken}}}});
  const std::size_t logins = host().count("zrjh_LightGetChannelLoginCallBack");
  core().zrjh_lightLoginStart();
  // Brings the login start as far as the channel, which must be waiting before it can be told to
  // succeed.
  platform::mainQueue()->runPending();
  ASSERT_TRUE(channel().succeedLogin("1714528800", "demo_player", "sign-7c4a8d09ca37"));
  ASSERT_TRUE(
      waitUntil([&] { return host().count("zrjh_LightGetChannelLoginCallBack") > logins; }));
}

// Waits for the host's callback, so it suits accepted roles. For a refused role no callback comes
// and the wait would run out; such tests call zrjh_superRoleUpdate directly.
void CoreEntityTest::reportRole(const std::string& roleJson) {
  const std::size_t before = host().count("getUpdateRoleCallBack");
  core().zrjh_superRoleUpdate(roleJson);
  ASSERT_TRUE(waitUntil([&] { return host().count("getUpdateRoleCallBack") > before; }));
}

// Each step builds on the one before. A fatal assertion in a helper returns only from that helper,
// so after a failed login the role report is still tried and may add failures of its own; the
// first one reported is the one to read.
void CoreEntityTest::launchLogInAndReportRole() {
  launch();
  logIn();
  reportRole();
}

// Reads the key from the current settings and gives an empty text when it is not set.
std::string CoreEntityTest::sdkSigningKey() const {
  return platform::Settings::shared().string("SDKSigningKey").value_or("");
}

}  // namespace gamesdk::testing
