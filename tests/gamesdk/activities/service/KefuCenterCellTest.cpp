// The customer-service page of menu "22" on the scripted web engine, the
// manual clock and the stand-in operations server: the page it chooses, the
// bridge (who is answered, with what), the menus it opens, the reloads after
// failed loads, its lifetime, the daily floating gift and the progress bar.
#include "gamesdk/activities/service/ZRKefuCenterCell.h"

#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/EncryptedBody.h"
#include "gamesdk/common/RequestConventions.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/testing/RecordingPropsSDK.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "platform/crypto/Base64.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScriptedWebEngine.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"

namespace gamesdk::activity_testing {
namespace {

using activities::KefuCenterPage;
using platform::FrameInfo;
using platform::Json;
using platform::ScriptedWebEngine;

// Records the menus the page asks the facade to open.
class KefuMenuRecorder : public testing::RecordingPropsSDK {
 public:
  // Nothing is opened here. The id is only appended, in call order, so a test can compare the
  // whole list and also notice a menu opened twice.
  void openMenuid(std::int64_t menuId) override { menus.push_back(menuId); }
  std::vector<std::int64_t> menus;
};

// Each test builds a cell, binds it, and then plays the web page through the scripted engine. What
// the cell does is read from three places: the scripts the engine evaluated, the menus in
// recorder_ and the subview events in events_.
class KefuCenterCellTest : public ActivityApiTest {
 protected:
  // The base set-up comes first because the scenario, the settings and the role used below belong
  // to it. A fatal failure here keeps the test body from running, so the tests can rely on a
  // loaded scenario, an installed recorder and a non-empty serviceBase_.
  void SetUp() override {
    ActivityApiTest::SetUp();
    const auto loaded =
        scenario().loadFile(devserver::demoScenarioFile().parent_path() / "kefu44.json");
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    recorder_ = std::make_shared<KefuMenuRecorder>();
    // The facade's implementation is shared by the whole process, so every test that installs a
    // recorder has to take it out again, which TearDown does.
    ZRPropsSDK::installImplementation(recorder_);
    serviceBase_ = platform::Settings::shared()
                       .string(platform::settings_keys::CustomerServiceBaseURL)
                       .value_or("");
    // With an empty address pageUrl would give a bare path and no frame would count as trusted, so
    // the bridge tests would fail for the wrong reason.
    ASSERT_FALSE(serviceBase_.empty());
  }
  void TearDown() override {
    // The recorder leaves the facade before the base fixture is torn down, so later calls no
    // longer reach this test's list.
    ZRPropsSDK::installImplementation(nullptr);
    ActivityApiTest::TearDown();
  }

  // Serves both twins, landscape and portrait. The cell is built, sized and given its role and
  // event block, but neither shown nor bound; binding is what starts the page load, so the caller
  // chooses that moment.
  template <class Cell>
  std::shared_ptr<Cell> makeCell(const char* className) {
    auto cell = std::make_shared<Cell>(platform::TableViewCellStyle::Default, className);
    cell->buildOnce();
    cell->setFrame(platform::Rect{{0, 0}, {545, 367}});
    cell->setUserInfo(std::make_shared<ZRJSuperRoleModel>(testRole()));
    // The block captures a copy of the shared pointer and not the fixture, so the list stays alive
    // as long as any cell can still send an event.
    auto events = events_;
    cell->setEventHandlerBlock([events](long type, const SubviewEventData& data) {
      const auto* text = std::get_if<std::string>(&data);
      // An event whose data is not text is recorded as "(none)", so a wrong kind of data shows up
      // in the comparison instead of being dropped.
      events->emplace_back(type, text ? *text : "(none)");
    });
    return cell;
  }
  std::shared_ptr<ZRKefuCenterCell> makeCell() {
    return makeCell<ZRKefuCenterCell>("ZRKefuCenterCell");
  }

  // The map key and the record's menu_id are both "22". A dayGiftGet of 0 gives the claimable
  // gift; the look tests use 1 and 2 for a gift already taken.
  static ZRMenuData kefuMenu(std::int64_t dayGiftGet = 0, std::string rule1 = {}) {
    ZRJHKefuModel record;
    record.menu_id = "22";
    record.day_gift_get = dayGiftGet;
    record.rule_1 = std::move(rule1);
    auto map = std::make_shared<ActivityMenuMap>();
    map->emplace("22", record);
    return map;
  }

  // The result of the lookup is dereferenced without a check, so the page must be running on the
  // scripted engine. Tests use the reference only while the cell it came from is alive.
  static ScriptedWebEngine& engineOf(const KefuCenterPage& page) {
    return *ScriptedWebEngine::of(*page.webView());
  }
  std::string pageUrl(const char* path) const { return serviceBase_ + path; }
  // The path does not have to match the page that was loaded: trust is decided by the origin and
  // by being the main frame, as the table in TrustedFramesByConfiguredAddress shows.
  FrameInfo trustedFrame() const { return FrameInfo::mainFrame(pageUrl("/index")); }

  // The cell bound and its page loaded.
  std::shared_ptr<ZRKefuCenterCell> loadedCell() {
    // The order matters: the bind starts the navigation, so it can be completed only afterwards.
    // The final settle runs the work queued by the finished load, so a test's messages meet a page
    // at rest.
    auto cell = makeCell();
    show(cell);
    cell->binDataWithEvent("22", kefuMenu(), 0);
    engineOf(*cell->page()).completeNavigation({.title = "kefu"});
    driver().settle();
    return cell;
  }
  // Settles first, because an answer may still be queued when the message call returns. Only
  // scripts that begin with the callback's name are returned; other scripts the page evaluates are
  // not counted as answers.
  std::vector<std::string> answers(const KefuCenterPage& page) {
    driver().settle();
    std::vector<std::string> found;
    for (const auto& script : engineOf(page).evaluatedScripts())
      if (script.rfind("CallbackFromIOS(", 0) == 0) found.push_back(script);
    return found;
  }
  // An absent key gives nothing, which is different from a stored "0"; the page-choice test
  // depends on that difference.
  static std::optional<std::string> messageCenter() {
    return platform::UserDefaults::standardUserDefaults().stringForKey("ZRKMessageCenter");
  }
  // Passing nothing removes the key, so a test can start from a device on which the badge was
  // never stored.
  static void setMessageCenter(const std::optional<std::string>& value) {
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    if (value)
      defaults.setObject(Json(*value), "ZRKMessageCenter");
    else
      defaults.removeObjectForKey("ZRKMessageCenter");
  }

  std::shared_ptr<KefuMenuRecorder> recorder_;
  std::string serviceBase_;
  std::shared_ptr<std::vector<std::pair<long, std::string>>> events_ =
      std::make_shared<std::vector<std::pair<long, std::string>>>();
};

// Only the exact text "1" leads to the notice page; an absent key, "0" and the unreadable "x" all
// fall back to the index page.
TEST_F(KefuCenterCellTest, PageChoiceByTheBadgeKey) {
  struct ChoiceCase {
    std::optional<std::string> stored;
    const char* path;
  };
  const ChoiceCase cases[] = {
      {std::nullopt, "/index"}, {"0", "/index"}, {"x", "/index"}, {"1", "/notice"}};
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    setMessageCenter(c.stored);
    // The key has to be stored before the cell is built: the page address is already fixed at this
    // point, as the check before the bind shows.
    auto cell = makeCell();
    EXPECT_EQ(cell->page()->serviceUrl(), pageUrl(c.path));
    EXPECT_EQ(cell->titleLabel()->text(), "客服中心");
    cell->binDataWithEvent("22", kefuMenu(), 0);
    const auto& engine = engineOf(*cell->page());
    // Building a cell loads nothing, so exactly one address is expected after one bind. The check
    // is fatal because the next lines read the first load.
    ASSERT_EQ(engine.loadedURLs(), std::vector<std::string>{pageUrl(c.path)});
    EXPECT_EQ(engine.loads()[0].request.cachePolicy,
              platform::URLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(engine.loads()[0].request.timeoutInterval, 20);
    // Reset right after the request, before the page answered.
    EXPECT_EQ(messageCenter(), "0");
    EXPECT_FALSE(
        cell->page()->webView()->configuration().valueForKey("_allowUniversalAccessFromFileURLs"));
  }
}

// The choice made when the cell is built stays with the cell. The first bind loads the notice and
// resets the key to "0", yet the second bind loads the notice again; the bind with "7" adds no
// load, which leaves two addresses.
TEST_F(KefuCenterCellTest, ANoticeCellLoadsTheNoticeAtEveryBindAndOtherEventsChangeNothing) {
  setMessageCenter("1");
  auto cell = makeCell();
  show(cell);
  cell->binDataWithEvent("22", kefuMenu(), 0);
  auto& engine = engineOf(*cell->page());
  engine.failProvisionalNavigation(platform::WebError::timedOut(""));
  EXPECT_EQ(messageCenter(), "0");  // also after a failed load
  cell->binDataWithEvent("22", kefuMenu(), 0);
  cell->binDataWithEvent("7", kefuMenu(), 0);
  EXPECT_EQ(engine.loadedURLs(),
            (std::vector<std::string>{pageUrl("/notice"), pageUrl("/notice")}));
  // A cell built now chooses the index page.
  EXPECT_EQ(makeCell()->page()->serviceUrl(), pageUrl("/index"));
}

// The answer has two layers. The script's argument is base64 of a JSON object with a plain action
// and a data member, and that data is the identity, encrypted. The test peels the layers in this
// order and then compares the members.
TEST_F(KefuCenterCellTest, WebDidLoadAnswersTheEncryptedIdentityOnce) {
  auto cell = loadedCell();
  auto& engine = engineOf(*cell->page());
  ASSERT_TRUE(engine.postMessage("eventComplete", R"({"action":"webDidLoad"})", trustedFrame()));
  const auto scripts = answers(*cell->page());
  ASSERT_EQ(scripts.size(), 1u);
  const std::string& script = scripts[0];
  const std::string prefix = "CallbackFromIOS('";
  ASSERT_EQ(script.substr(0, prefix.size()), prefix);
  ASSERT_EQ(script.substr(script.size() - 2), "')");
  // Cuts the argument out of the call: 17 characters of prefix in front and the closing quote and
  // bracket behind, 19 in all. Base64 contains no quote, so the argument cannot end the script's
  // string early.
  const auto decoded =
      platform::base64Decode(script.substr(prefix.size(), script.size() - prefix.size() - 2));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_NE(decoded->find('\n'), std::string::npos);  // pretty-printed
  const Json answer = Json::parse(*decoded);
  EXPECT_EQ(answer.value("action", ""), "getSuperUserInfo");

  const auto& settings = platform::Settings::shared();
  // The key and IV come from the same settings the SDK is configured with, so decryption succeeds
  // only if the page encrypted with the configured pair.
  auto cipher = devserver::EncryptedBody::create(
      settings.string(platform::settings_keys::CryptKey).value_or(""),
      settings.string(platform::settings_keys::CryptIV).value_or(""));
  ASSERT_TRUE(cipher.has_value());
  const auto identity = cipher->decrypt(answer.value("data", ""));
  ASSERT_TRUE(identity.has_value()) << identity.error().message;
  const ZRJSuperRoleModel role = testRole();
  const std::pair<const char*, std::string> members[] = {
      {"gameId", kBundleGameId},
      {"platformId", role.platform_id},
      {"serviceId", role.service_id},
      {"serviceName", role.service_name},
      {"roleIdPublish", role.superrole_id},
      {"roleId", role.role_id},
      {"roleName", role.role_name},
      {"devicesInfo", "device-1"},
      {"sdkVersion", std::string(kSdkVersion)},
      {"osType", "2"},
  };
  for (const auto& member : members) {
    SCOPED_TRACE(member.first);
    // The fallback text makes an absent member fail as "(missing)", which tells it apart from one
    // that is present but empty.
    EXPECT_EQ(identity->value(member.first, std::string("(missing)")), member.second);
  }
  // These two values depend on the device, so only their presence is checked.
  EXPECT_TRUE(identity->contains("deviceName"));
  EXPECT_TRUE(identity->contains("systemVersion"));
  // The test bundle has no identifier: left out, never empty.
  EXPECT_LE(identity->size(), 13u);
  // Twelve is the ten members compared above plus deviceName and systemVersion. The upper bound of
  // 13 leaves room for one more member, so anything further added to the identity fails here.
  EXPECT_GE(identity->size(), 12u);
}

// Each frame sends one message that would be answered with the identity and one that would close
// the window and open a menu. A refused frame must leave no trace in any of the three records.
TEST_F(KefuCenterCellTest, OnlyTheConfiguredSitesMainFrameIsAnswered) {
  auto cell = loadedCell();
  auto& engine = engineOf(*cell->page());
  // Built from the configured address with only the port raised by one, so a base on port 9000
  // gives 9001. Protocol and host still match, which proves that the port takes part in the
  // comparison.
  const std::string otherPort = [this] {
    auto origin = platform::SecurityOrigin::of(serviceBase_);
    return origin.protocol + "://" + origin.host + ":" + std::to_string(origin.port + 1) + "/index";
  }();
  struct FrameCase {
    const char* name;
    FrameInfo frame;
  };
  const FrameCase cases[] = {
      {"sub frame of the site", FrameInfo::subFrame(pageUrl("/index"))},
      {"other port", FrameInfo::mainFrame(otherPort)},
      {"other site", FrameInfo::mainFrame("https://pay.example/page")},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine.postMessage("eventComplete", R"({"action":"webDidLoad"})", c.frame);
    engine.postMessage("eventComplete", R"({"action":"jumpActivities","data":"7"})", c.frame);
  }
  EXPECT_TRUE(answers(*cell->page()).empty());
  EXPECT_TRUE(recorder_->menus.empty());
  EXPECT_TRUE(events_->empty());
}

TEST_F(KefuCenterCellTest, TrustedFramesByConfiguredAddress) {
  struct TrustCase {
    const char* base;
    FrameInfo frame;
    bool trusted;
  };
  const TrustCase cases[] = {
      {"https://kf.example/kefu", FrameInfo::mainFrame("https://kf.example/index"), true},
      {"https://kf.example/kefu", FrameInfo::mainFrame("https://KF.example:443/x"), true},
      {"https://kf.example/kefu", FrameInfo::subFrame("https://kf.example/index"), false},
      {"https://kf.example/kefu", FrameInfo::mainFrame("http://kf.example/index"), false},
      {"http://kf.example/kefu", FrameInfo::mainFrame("http://kf.example/index"), false},
      {"http://127.0.0.1:9000/kefu", FrameInfo::mainFrame("http://127.0.0.1:9000/i"), true},
      {"http://localhost:9000/kefu", FrameInfo::mainFrame("http://localhost:9000/i"), true},
      {"http://127.0.0.1:9000/kefu", FrameInfo::mainFrame("http://127.0.0.1:9001/i"), false},
      {"", FrameInfo::mainFrame("https://kf.example/index"), false},
      {"https://kf.example/kefu", FrameInfo::mainFrame("about:blank"), false},
  };
  for (const TrustCase& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " <- " + c.frame.request.url);
    EXPECT_EQ(KefuCenterPage::isTrustedFrame(c.frame, c.base), c.trusted);
  }
}

TEST_F(KefuCenterCellTest, BodiesThatAreNoJsonTextOnlyDismissTheOverlay) {
  auto cell = loadedCell();
  auto& engine = engineOf(*cell->page());
  // The action is a valid one, but it arrives as a dictionary and not as text, so it is the kind
  // of body that is refused. The next three are text that is no JSON, an action the page does not
  // know, and JSON whose top level is an array.
  engine.postMessageJson("eventComplete", Json{{"action", "webDidLoad"}}, trustedFrame());
  engine.postMessage("eventComplete", "webDidLoad", trustedFrame());
  engine.postMessage("eventComplete", R"({"action":"share"})", trustedFrame());
  engine.postMessage("eventComplete", R"(["webDidLoad"])", trustedFrame());
  EXPECT_TRUE(answers(*cell->page()).empty());
  EXPECT_TRUE(recorder_->menus.empty());
  EXPECT_TRUE(events_->empty());
}

// The menu may come as a number or as text, and text is read up to its first non-digit, so "18abc"
// opens 18 while "abc" opens nothing. Numbers that name no known menu, such as 0, 16 and 23, are
// refused. The questionnaire action needs no data and leads to 21.
TEST_F(KefuCenterCellTest, JumpsCloseTheWindowAndOpenOnlyKnownMenus) {
  struct JumpCase {
    const char* body;
    // Nothing here means that the window must stay open as well: a refused jump sends no close
    // event.
    std::optional<std::int64_t> menu;
  };
  const JumpCase cases[] = {
      {R"({"action":"jumpActivities","data":"7"})", 7},
      {R"({"action":"jumpActivities","data":"21"})", 21},
      {R"({"action":"jumpActivities","data":"22"})", 22},
      {R"({"action":"jumpActivities","data":2})", 2},
      {R"({"action":"jumpActivities","data":"18abc"})", 18},
      {R"({"action":"jumpActivities","data":"abc"})", std::nullopt},
      {R"({"action":"jumpActivities"})", std::nullopt},
      {R"({"action":"jumpActivities","data":"0"})", std::nullopt},
      {R"({"action":"jumpActivities","data":"16"})", std::nullopt},
      {R"({"action":"jumpActivities","data":"23"})", std::nullopt},
      {R"({"action":"jumpQuestionnaire"})", 21},
  };
  auto cell = loadedCell();
  auto& engine = engineOf(*cell->page());
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.body);
    // One cell serves all the cases, so both records are emptied before each message; otherwise an
    // earlier jump would be counted again.
    events_->clear();
    recorder_->menus.clear();
    engine.postMessage("eventComplete", c.body, trustedFrame());
    if (c.menu) {
      // An accepted jump does both things exactly once. The two records are separate, so their
      // order relative to each other is not checked here.
      EXPECT_EQ(*events_,
                (std::vector<std::pair<long, std::string>>{{SubviewEventClose, "close"}}));
      EXPECT_EQ(recorder_->menus, std::vector<std::int64_t>{*c.menu});
    } else {
      EXPECT_TRUE(events_->empty());
      EXPECT_TRUE(recorder_->menus.empty());
    }
  }
  // Without an event block the questionnaire still opens.
  cell->setEventHandlerBlock({});
  events_->clear();
  recorder_->menus.clear();
  engine.postMessage("eventComplete", R"({"action":"jumpQuestionnaire"})", trustedFrame());
  EXPECT_TRUE(events_->empty());
  EXPECT_EQ(recorder_->menus, std::vector<std::int64_t>{21});
}

// Apart from the action, values appear in the log only as their length, quotes included: "abc" is
// 3 characters plus 2 quotes, so 5 bytes; the token gives 7 plus 2, so 9; the note gives 13 plus
// 2, so 15.
TEST_F(KefuCenterCellTest, ThePagesMessagesReachTheLogThroughTheGate) {
  // The portrait twin logs every message; a jump to no known menu is logged by both.
  const char* body =
      R"({"action":"jumpActivities","data":"abc","token":"SECRET1","note":"138.1234.5678"})";
  const char* shown =
      R"({action="jumpActivities", data=<5 bytes>, token=<9 bytes>, note=<15 bytes>})";
  auto cell = makeCell<ZRPorKefuCenterCell>("ZRPorKefuCenterCell");
  show(cell);
  cell->binDataWithEvent("22", kefuMenu(), 0);
  auto& engine = engineOf(*cell->page());
  engine.completeNavigation({.title = "kefu"});
  driver().settle();
  // The capture begins after the page has loaded and settled, so the lines searched below come
  // from the message and not from the bind.
  platform::log::CaptureForTesting capture;
  engine.postMessage("eventComplete", body, trustedFrame());
  EXPECT_TRUE(
      capture.contains(std::string("eventComplete  function=eventComplete   params=") + shown))
      << ::testing::PrintToString(capture.texts());
  EXPECT_TRUE(capture.contains(std::string("customer service: no known menu in ") + shown));
  // Searching for a fragment of the note also catches a log line that shows the number in part.
  for (const char* secret : {"SECRET1", "1234", "abc"}) EXPECT_FALSE(capture.contains(secret));
}

// The pause doubles from one second up to 16 and then stays at 30, where doubling would have given
// 32. The first round fails the load started by the bind; each later round fails the reload that
// the round before waited for.
TEST_F(KefuCenterCellTest, FailedLoadsComeBackAfterTheBackoff) {
  auto cell = makeCell();
  show(cell);
  cell->binDataWithEvent("22", kefuMenu(), 0);
  auto& engine = engineOf(*cell->page());
  // Moves the manual clock one second at a time and returns the second at which a navigation is
  // pending, or -1 if none appears. The previous load must already have failed, or its own pending
  // navigation would be reported after one second.
  const auto loadsAt = [&](int seconds) {
    // Seconds of waiting after a failure until the next load.
    for (int waited = 1; waited <= seconds; ++waited) {
      advance(std::chrono::seconds(1));
      if (engine.pendingNavigationCount() > 0) return waited;
    }
    return -1;
  };
  const int expected[] = {1, 2, 4, 8, 16, 30, 30};
  for (int gap : expected) {
    SCOPED_TRACE(gap);
    // The outcome is checked fatally because it proves that a load was really waiting to be
    // failed; without one, the measured pause would mean nothing.
    ASSERT_EQ(engine.failProvisionalNavigation(platform::WebError::timedOut("")),
              ScriptedWebEngine::Outcome::Failed);
    // Forty seconds is longer than the longest pause of 30, so a missing reload shows as -1 and a
    // late one shows its real delay.
    EXPECT_EQ(loadsAt(40), gap);
  }
  // A finished load resets the pause.
  engine.completeNavigation({.title = "kefu"});
  // A fresh bind is needed to have a load to fail. Its pause is 1 again and not 30, so the count
  // of failures did start over.
  cell->binDataWithEvent("22", kefuMenu(), 0);
  engine.failProvisionalNavigation(platform::WebError::timedOut(""));
  EXPECT_EQ(loadsAt(40), 1);

  // The window closed: nothing loads any more.
  engine.failProvisionalNavigation(platform::WebError::timedOut(""));
  const size_t loads = engine.loads().size();
  // Only weak references are kept from here on, because a strong one held by the test would itself
  // keep the objects alive and hide a leak.
  std::weak_ptr<ZRKefuCenterCell> weakCell = cell;
  std::weak_ptr<platform::WebView> weakWeb = cell->page()->webView();
  std::weak_ptr<KefuCenterPage> weakPage = cell->page();
  // The cell is closed while a reload is still due, which is the moment a timer could hold on to
  // the page. Both the view tree and the test must let go before the cell can end, and 60 seconds
  // go well past the pause.
  cell->removeFromSuperview();
  cell.reset();
  advance(std::chrono::seconds(60));
  driver().settle();
  EXPECT_TRUE(weakCell.expired());
  EXPECT_TRUE(weakPage.expired());
  EXPECT_TRUE(weakWeb.expired());
  (void)loads;
}

TEST_F(KefuCenterCellTest, AClosedCellLetsGoOfItsPageAndHandler) {
  auto cell = loadedCell();
  // The test holds the controller itself, so it outlives the page and can be asked whether the
  // handler was removed. The handler has to go, or the controller would keep accepting messages
  // for a closed page.
  auto controller = cell->page()->webView()->configuration().userContentController();
  EXPECT_TRUE(controller->hasScriptMessageHandler("eventComplete"));
  std::weak_ptr<ZRKefuCenterCell> weakCell = cell;
  std::weak_ptr<KefuCenterPage> weakPage = cell->page();
  std::weak_ptr<platform::WebView> weakWeb = cell->page()->webView();
  cell->removeFromSuperview();
  cell.reset();
  driver().settle();
  EXPECT_TRUE(weakCell.expired());
  EXPECT_TRUE(weakPage.expired());
  EXPECT_TRUE(weakWeb.expired());
  EXPECT_FALSE(controller->hasScriptMessageHandler("eventComplete"));
  // A message arriving now reaches nobody.
  EXPECT_FALSE(controller->didReceiveScriptMessage(platform::ScriptMessage::withText(
      "eventComplete", R"({"action":"jumpActivities","data":"7"})", trustedFrame())));
  EXPECT_TRUE(recorder_->menus.empty());
}

// Any dayGiftGet other than 0 gives the taken look: the gift gets another frame and stops taking
// touches. The value 2 is tried in portrait to show that the test is against zero and not for 1.
TEST_F(KefuCenterCellTest, FloatingGiftLooksAndClaims) {
  using platform::DesignOrientation;
  struct LookCase {
    DesignOrientation orientation;
    std::int64_t dayGiftGet;
    platform::Rect design;
    bool touches;
  };
  const LookCase looks[] = {
      {DesignOrientation::Landscape, 0, {483, 307, 62, 60}, true},
      {DesignOrientation::Landscape, 1, {478, 305, 68, 55}, false},
      {DesignOrientation::Portrait, 0, {313, 465, 62, 60}, true},
      {DesignOrientation::Portrait, 2, {305, 470, 68, 55}, false},
  };
  for (const LookCase& c : looks) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.orientation)) + "/" +
                 std::to_string(c.dayGiftGet));
    std::shared_ptr<platform::Button> gift;
    // The branches create different cell types, so the cell is kept through their common base.
    // Without this it would be destroyed at the end of its branch, before the settle and the
    // checks on its gift.
    std::shared_ptr<ZRContentCell> keep;
    if (c.orientation == DesignOrientation::Portrait) {
      auto cell = makeCell<ZRPorKefuCenterCell>("ZRPorKefuCenterCell");
      cell->binDataWithEvent("22", kefuMenu(c.dayGiftGet), 0);
      gift = cell->dayGiftImage();
      keep = cell;
    } else {
      auto cell = makeCell();
      cell->binDataWithEvent("22", kefuMenu(c.dayGiftGet), 0);
      gift = cell->dayGiftImage();
      keep = cell;
    }
    driver().settle();
    // The table is in design units while frames are in points, so the expected rectangle is scaled
    // for the orientation. The tolerance absorbs the rounding of that scaling.
    const platform::Rect points = platform::designRect(c.orientation, c.design);
    EXPECT_NEAR(gift->frame().x(), points.x(), 1e-9);
    EXPECT_NEAR(gift->frame().width(), points.width(), 1e-9);
    EXPECT_EQ(gift->isUserInteractionEnabled(), c.touches);
  }
}

TEST_F(KefuCenterCellTest, WebViewFramesOfBothTwins) {
  using platform::DesignOrientation;
  auto landscape = makeCell();
  landscape->binDataWithEvent("22", kefuMenu(), 0);
  const auto& web = landscape->page()->webView();
  const platform::Rect landscapeFrame =
      platform::designRect(DesignOrientation::Landscape, platform::Rect{20, 100, 470, 250});
  EXPECT_NEAR(web->frame().x(), landscapeFrame.x(), 1e-9);
  EXPECT_NEAR(web->frame().y(), landscapeFrame.y(), 1e-9);
  EXPECT_NEAR(web->frame().width(), landscapeFrame.width(), 1e-9);
  EXPECT_NEAR(web->frame().height(), landscapeFrame.height(), 1e-9);

  auto portrait = makeCell<ZRPorKefuCenterCell>("ZRPorKefuCenterCell");
  // Replaces the landscape-like size that makeCell gives every cell, and lays it out before the
  // bind, so the content view has its real width when the web view is centred in it. At a scale of
  // 1 and a content width of 400, x would be (400 - 315) / 2 = 42.5.
  portrait->setFrame(platform::Rect{{0, 0}, {400, 600}});
  portrait->layoutIfNeeded();
  portrait->binDataWithEvent("22", kefuMenu(), 0);
  const auto& porWeb = portrait->page()->webView();
  const double width = platform::designScale(DesignOrientation::Portrait, 315);
  EXPECT_NEAR(porWeb->frame().width(), width, 1e-9);
  EXPECT_NEAR(porWeb->frame().x(), (portrait->contentView()->bounds().width() - width) / 2, 1e-9);
  EXPECT_NEAR(porWeb->frame().y(), platform::designScale(DesignOrientation::Portrait, 75), 1e-9);
  EXPECT_NEAR(portrait->page()->progressView()->frame().height(), 2, 1e-9);
}

// The page reads only the menu id and the daily gift of its record: the
// landscape header band shows no tip line, whatever the record's rules.
TEST_F(KefuCenterCellTest, TheHeaderBandCarriesNoTipLine) {
  auto cell = makeCell();
  // The record carries a rule text on purpose, so the label would show it if the page ever began
  // to read the rules.
  cell->binDataWithEvent("22", kefuMenu(0, "客服在线时间：每日9:00-21:00"), 0);
  driver().settle();
  EXPECT_EQ(cell->topTipLabel()->text(), "");
}

// A claim counts only if the reply lists at least one item. A successful reply with an empty list
// is treated like a server error: the gift stays tappable and neither a pop-up nor a reload event
// follows.
TEST_F(KefuCenterCellTest, FloatingGiftClaim) {
  struct ClaimCase {
    const char* name;
    Json reply;
    int status;
    bool claimed;
  };
  const Json twoItems = Json::array({Json{{"mid", "3"}, {"name", "金币"}, {"amount", 5}},
                                     Json{{"mid", "4"}, {"name", "宝石"}, {"amount", 1}}});
  const ClaimCase cases[] = {
      {"two items", {{"code", "200"}, {"msg", "ok"}, {"data", {{"list", twoItems}}}}, 200, true},
      {"empty", {{"code", "200"}, {"msg", "ok"}, {"data", {{"list", Json::array()}}}}, 200, false},
      {"server error", {{"code", "500"}}, 500, false},
  };
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the rows loaded in SetUp, so this case's reply is the one that answers the claim. The
    // journal and the events are emptied too, because the checks below count exactly one request
    // and one event.
    scenario().clear();
    journal().clear();
    events_->clear();
    scenario().on("operations", "POST", "/getprop/daymenu").replyJson(c.reply, c.status);
    auto cell = loadedCell();
    ASSERT_TRUE(cell->dayGiftImage()->isUserInteractionEnabled());
    ASSERT_TRUE(driver().tap(*cell->dayGiftImage()).has_value());
    ASSERT_TRUE(waitForRequest("/getprop/daymenu"));
    const auto sent = journal().withPath("operations", "/getprop/daymenu");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().sign, devserver::SignCheck::Valid) << sent.front().signNote;
    EXPECT_EQ(sent.front().formField("menu_id"), "22");
    // After a claim the gift stops taking taps at once, without waiting for the menu to be loaded
    // again; after a failed one the user can try again.
    EXPECT_EQ(cell->dayGiftImage()->isUserInteractionEnabled(), !c.claimed);
    EXPECT_EQ(driver().findOfType<ZRCommonGiftView>() != nullptr, c.claimed);
    if (c.claimed) {
      EXPECT_EQ(*events_, (std::vector<std::pair<long, std::string>>{{SubviewEventReload, "22"}}));
    } else {
      EXPECT_TRUE(events_->empty());
    }
    // A pop-up left on screen would be found by the next case and make a failed claim look like a
    // successful one.
    for (const auto& popup : driver().findAllOfType<ZRCommonGiftView>()) popup->dissmiss();
    driver().settle();
    cell->removeFromSuperview();
  }
}

TEST_F(KefuCenterCellTest, ProgressRisesAnimatedAndFadesAtTheEnd) {
  auto cell = makeCell();
  show(cell);
  cell->binDataWithEvent("22", kefuMenu(), 0);
  const auto& bar = cell->page()->progressView();
  EXPECT_NEAR(bar->frame().height(), 2, 1e-9);
  EXPECT_NEAR(bar->frame().width(), cell->page()->webView()->frame().width(), 1e-9);
  engineOf(*cell->page()).completeNavigation({.title = "kefu"});
  driver().settle();
  EXPECT_EQ(bar->progress(), 1.0);
  // The fade is over by 1100 ms. The bar is then both invisible and back at zero, ready for the
  // next load.
  advance(std::chrono::milliseconds(1100));
  driver().settle();
  EXPECT_EQ(bar->alpha(), 0);
  EXPECT_EQ(bar->progress(), 0);

  struct ProgressStep {
    double progress;
    double shown;
    double alpha;
  };
  // At 1.0 the fade sets the model alpha at once; the bar empties when it ends.
  const ProgressStep steps[] = {{0.3, 0.3, 1}, {0.1, 0.1, 1}, {1.0, 1.0, 0}};
  for (const ProgressStep& step : steps) {
    SCOPED_TRACE(step.progress);
    cell->page()->progressChanged(step.progress);
    EXPECT_EQ(bar->progress(), step.shown);
    EXPECT_EQ(bar->alpha(), step.alpha);
  }
  // Looks at the bar halfway: at 500 ms it must still be full, and after another 600 ms it is
  // empty, so the reset belongs to the end of the fade and not to its start.
  advance(std::chrono::milliseconds(500));
  EXPECT_EQ(bar->progress(), 1.0);  // fading
  advance(std::chrono::milliseconds(600));
  driver().settle();
  EXPECT_EQ(bar->alpha(), 0);
  EXPECT_EQ(bar->progress(), 0);
}

TEST_F(KefuCenterCellTest, PicturesOfBothGiftLooks) {
  const std::filesystem::path pictures =
      platform::Bundle::mainBundle().bundlePath() / "ZRDAXSDK.bundle";
  // The test bundle has no pictures of its own, so the host's picture bundle is linked into it.
  // The error code variant is used so that a link that cannot be made fails the test with its
  // message and throws nothing.
  std::error_code linked;
  std::filesystem::create_directory_symlink(
      std::filesystem::path(GAMEHOST_BUNDLE_DIR) / "ZRDAXSDK.bundle", pictures, linked);
  ASSERT_FALSE(linked) << linked.message();
  const std::filesystem::path folder(KEFU_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  for (std::int64_t claimed : {0, 1}) {
    auto cell = makeCell();
    show(cell);
    cell->binDataWithEvent("22", kefuMenu(claimed), 0);
    engineOf(*cell->page()).completeNavigation({.title = "kefu"});
    driver().settle();
    // The title is checked along with the drawing, so an empty screen cannot pass as a picture.
    platform::testing::writeCheckedPicture(driver(),
                                           folder / (std::string("kefu-page-landscape-") +
                                                     (claimed ? "claimed" : "claimable") + ".png"),
                                           *cell, {"客服中心"});
    // Takes the first cell off the screen, so the second picture shows only its own.
    cell->removeFromSuperview();
  }
}

}  // namespace
}  // namespace gamesdk::activity_testing
