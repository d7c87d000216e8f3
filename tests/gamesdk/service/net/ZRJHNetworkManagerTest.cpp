// The service's client where it differs from the core's: its header values,
// its one-line encrypted JSON and the loading overlay. The conventions it
// shares with the core's client are tested there.
#include "gamesdk/service/net/ZRJHNetworkManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "devserver/lib/SilentListener.h"
#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/testing/RecordingHudPresenter.h"
#include "gamesdk/service/progress/ZRJHProgressView.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/TripleDesCbc.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

using namespace std::chrono_literals;
using devserver::Reply;
using platform::Json;

constexpr const char* kTimedOut = "网络请求超时，请稍后重试！";

// How one request ended, recorded from whichever thread it ended on.
class Outcome : public std::enable_shared_from_this<Outcome> {
 public:
  ZRJHNetworkManager::Success success() {
    // The handler holds a shared pointer to the outcome, so a late reply still finds it alive.
    // shared_from_this works only on an object already owned by a shared pointer, which send
    // provides.
    return [self = shared_from_this()](const Json& reply) { self->finish(reply, std::nullopt); };
  }
  ZRJHNetworkManager::Failure failure() {
    return [self = shared_from_this()](const std::optional<std::string>& text) {
      // A failure without text is stored as "(no text)", because an empty optional has to stay the
      // mark of success.
      self->finish(Json(), text ? *text : "(no text)");
    };
  }
  bool ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
  }
  // The failure text; nothing after a success.
  std::optional<std::string> failureText() const {
    // Also empty while the request is still running, so it says something only after waitFor has
    // returned true.
    std::lock_guard lock(mutex_);
    return failureText_;
  }

 private:
  void finish(const Json& reply, std::optional<std::string> text) {
    {
      // The inner block releases the lock before the main queue is woken, so the waiter calling
      // ended() does not have to wait for it.
      std::lock_guard lock(mutex_);
      ended_ = true;
      reply_ = reply;
      failureText_ = std::move(text);
    }
    platform::mainQueue()->async([] {});  // wakes a waiting runUntil
  }

  // Mutable so that the const readers can lock it too.
  mutable std::mutex mutex_;
  bool ended_ = false;
  Json reply_;
  std::optional<std::string> failureText_;
};

enum class Kind { Get, Post, CryptPost };

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Get: return "GET";
    case Kind::Post: return "POST";
    case Kind::CryptPost: return "encrypted POST";
  }
  return "?";
}

// Returns before the request has ended. Using one signature for the three kinds lets a table row
// choose the kind as plain data.
std::shared_ptr<Outcome> send(Kind kind, const std::string& url, const Json& params) {
  auto outcome = std::make_shared<Outcome>();
  switch (kind) {
    case Kind::Get:
      ZRJHNetworkManager::getWithURL(url, params, outcome->success(), outcome->failure());
      break;
    case Kind::Post:
      ZRJHNetworkManager::PostWithURL(url, params, outcome->success(), outcome->failure());
      break;
    case Kind::CryptPost:
      ZRJHNetworkManager::cryptPostWithURL(url, params, outcome->success(), outcome->failure());
      break;
  }
  return outcome;
}

// A UI world (key window, manual clock) with the stand-in servers, a game
// bundle with ZRJHPLIST.plist and an Info.plist, a recording HUD and a
// known phone.
class ServiceClientTest : public platform::testing::UITest {
 protected:
  void SetUp() override {
    auto started = devServer_.start();
    // A fatal failure in SetUp makes the test framework skip the test body, so no request is sent
    // without servers.
    ASSERT_TRUE(started.has_value()) << started.error().message;

    // The process ID keeps two runs at the same time from sharing a bundle folder.
    bundle_ = std::filesystem::temp_directory_path() /
              ("gamesdk-service-client-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bundle_);
    // The ID is stored as a number, and the header test expects it as the text "101996".
    ASSERT_TRUE(platform::writePropertyList(bundle_ / "ZRJHPLIST.plist", Json{{"game_id", 101996}})
                    .has_value());
    // This identifier is what the header test expects back as "packageName".
    ASSERT_TRUE(platform::writePropertyList(bundle_ / "Info.plist",
                                            Json{{"CFBundleIdentifier", "com.example.webgame"}})
                    .has_value());
    platform::Bundle::setMainBundle(bundle_);
    setHudPresenter(hud_);
    // The machine code fixes the expected "deviceName", "iPhone 11", whatever computer runs the
    // test.
    platform::DeviceInfo::current().setMachine("iPhone12,1");
  }

  void TearDown() override {
    devServer_.stop();
    std::error_code ignored;
    std::filesystem::remove_all(bundle_, ignored);
  }

  devserver::Scenario& scenario() { return devServer_.scenario(); }
  devserver::Journal& journal() { return devServer_.journal(); }
  RecordingHudPresenter& hud() { return *hud_; }

  // Runs the main queue until every request has ended (real time: the
  // time-out is the transport's own).
  bool waitFor(const std::vector<std::shared_ptr<Outcome>>& outcomes,
               platform::Duration limit = 15s) {
    // False means the limit passed first. Callers assert on the result, since an unfinished
    // outcome has no failure text and would look like a success.
    return platform::mainQueue()->runUntil(
        [&] {
          for (const auto& outcome : outcomes)
            if (!outcome->ended()) return false;
          return true;
        },
        limit);
  }

  // Whether an overlay lies on the key window once the queued main-queue
  // work has run.
  bool overlayShown() {
    // Showing and hiding may still be waiting on the main queue; without this the check would see
    // the state before them.
    driver().settle();
    // Only direct subviews of the window are looked at, so an overlay placed inside another view
    // would not count.
    for (const auto& view : window()->subviews())
      if (std::dynamic_pointer_cast<ZRJHProgressView>(view)) return true;
    return false;
  }

 private:
  devserver::DevServerFixture devServer_;
  std::filesystem::path bundle_;
  std::shared_ptr<RecordingHudPresenter> hud_ = std::make_shared<RecordingHudPresenter>();
};

// The quiet texts keep the overlay away; "/boot/redlist" only for a GET,
// whose query counts too. Every request goes to a port that never answers,
// so the overlay can only be the request's own showing.
TEST_F(ServiceClientTest, OverlayShowsForEveryRequestButTheQuietOnes) {
  // A quiet text counts anywhere in the address, not just in the path: "/menu/list" is loud as a
  // post, yet quiet once "?back=/shop/gift" is written into its URL. The same value passed as post
  // parameters changes nothing, while for a GET it does. A nullptr in the parameter column is a
  // JSON null, a request without parameters.
  const struct {
    Kind kind;
    const char* path;
    Json params;
    bool overlay;
  } rows[] = {
      {Kind::Get, "/report/online", nullptr, false},
      {Kind::Post, "/report/online", nullptr, false},
      {Kind::CryptPost, "/report/online", nullptr, false},
      {Kind::Get, "/boot/level", nullptr, false},
      {Kind::Post, "/boot/level", nullptr, false},
      {Kind::CryptPost, "/boot/level", nullptr, false},
      {Kind::Get, "/crash/index", nullptr, false},
      {Kind::Post, "/crash/index", nullptr, false},
      {Kind::CryptPost, "/crash/index", nullptr, false},
      {Kind::Get, "/report/boot", nullptr, false},
      {Kind::Post, "/report/boot", nullptr, false},
      {Kind::CryptPost, "/report/boot", nullptr, false},
      {Kind::Get, "/newmenu/index", nullptr, false},
      {Kind::Post, "/newmenu/index", nullptr, false},
      {Kind::CryptPost, "/newmenu/index", nullptr, false},
      {Kind::Get, "/shop/gift", nullptr, false},
      {Kind::Post, "/shop/gift", nullptr, false},
      {Kind::CryptPost, "/shop/gift", nullptr, false},
      {Kind::Get, "/shop/index", nullptr, false},
      {Kind::Post, "/shop/index", nullptr, false},
      {Kind::CryptPost, "/shop/index", nullptr, false},
      {Kind::Get, "/boot/redlist", nullptr, false},
      {Kind::Post, "/boot/redlist", nullptr, true},
      {Kind::CryptPost, "/boot/redlist", nullptr, true},
      // A GET's query is part of its address; a post's parameters are not.
      {Kind::Get, "/menu/list", Json{{"back", "/shop/gift"}}, false},
      {Kind::Post, "/menu/list", Json{{"back", "/shop/gift"}}, true},
      {Kind::Post, "/menu/list?back=/shop/gift", nullptr, false},
      // Loud ones.
      {Kind::Get, "/question/index", Json{{"game_id", "101996"}}, true},
      {Kind::Post, "/getprop/index", Json{{"menu_id", "2"}}, true},
      {Kind::Post, "/shop/exchange", nullptr, true},
      {Kind::CryptPost, "/api/v1/Game/questionList", Json{{"gameId", "101996"}}, true},
  };

  // Declared outside the loop, so the port stays taken and silent until all the requests have
  // timed out.
  devserver::SilentListener silent;
  const std::string server = "http://127.0.0.1:" + std::to_string(silent.port());
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(kindName(row.kind)) + " " + row.path + " " + row.params.dump());
    // Loud requests from earlier rows are still running, and their overlay would be mistaken for
    // this row's. The assertion after it confirms that each row starts without one.
    ZRJHProgressView::dissmiss();
    ASSERT_FALSE(overlayShown());
    // The requests are collected and not awaited here, so they time out side by side and the test
    // does not spend a full time-out on every row.
    outcomes.push_back(send(row.kind, server + row.path, row.params));
    // Has to run before the first time-out, because any request that ends takes the overlay away.
    EXPECT_EQ(overlayShown(), row.overlay);
  }

  ASSERT_TRUE(waitFor(outcomes));
  // Quiet requests report their time-out to the caller just as the loud ones do.
  for (const auto& outcome : outcomes) EXPECT_EQ(outcome->failureText(), kTimedOut);
  EXPECT_FALSE(overlayShown());
}

TEST_F(ServiceClientTest, ARequestWithoutAnswerHidesTheOverlayAfterThreeSecondsAndShowsNothing) {
  scenario().on("operations", "POST", "/boot/redlist").reply(Reply::never());
  // Taken before sending, so the measured time covers the whole wait.
  const auto started = std::chrono::steady_clock::now();
  auto outcome = send(Kind::Post, operationsServerUrl("/boot/redlist"), Json{{"game_id", "1"}});
  EXPECT_TRUE(overlayShown());

  ASSERT_TRUE(waitFor({outcome}));
  // 2900 ms leaves a tenth of a second of slack below the three seconds; the upper bound is the 15
  // seconds of waitFor.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 2900ms);
  EXPECT_EQ(outcome->failureText(), kTimedOut);
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(hud().events().empty()) << "the caller decides what a failure shows";
}

// No count: the first request to end hides the overlay, even a quiet one
// while a loud one still runs.
TEST_F(ServiceClientTest, AQuietCompletionHidesAnotherRequestsOverlay) {
  // The loud request stays open until its own time-out, which leaves time for the quiet one to be
  // answered in between.
  scenario().on("operations", "POST", "/question/index").reply(Reply::never());
  scenario().on("operations", "GET", "/newmenu/index").replyJson({{"code", 200}, {"data", {}}});

  auto loud = send(Kind::Post, operationsServerUrl("/question/index"), Json{{"game_id", "1"}});
  ASSERT_TRUE(overlayShown());
  auto quiet = send(Kind::Get, operationsServerUrl("/newmenu/index"), Json{{"menu_id", "2"}});
  ASSERT_TRUE(waitFor({quiet}));
  // Shows that the hiding came from the quiet request, as the loud one has not ended yet.
  EXPECT_FALSE(loud->ended());
  EXPECT_FALSE(overlayShown());

  // The late end of the loud request hides an overlay that is already gone, which must do no harm.
  ASSERT_TRUE(waitFor({loud}));
  EXPECT_FALSE(overlayShown());
}

// "platformId" and "devicesInfo" are the facade's, left out before its start;
// encrypted posts carry no common header at all.
TEST_F(ServiceClientTest, HeadersCarryTheFacadesValues) {
  scenario().on("operations", "*", "/menu/list").replyJson({{"code", 200}, {"msg", "ok"}});
  // The order matters: the received headers are collected in the order they arrived and compared
  // as a list, so a swapped or doubled header fails as well.
  const devserver::FieldList common = {
      {"gameId", "101996"},    {"platformId", "256"},       {"packageName", "com.example.webgame"},
      {"osType", "2"},         {"deviceName", "iPhone 11"}, {"sdkVersion", "2.3.4"},
      {"devicesInfo", "D-42"},
  };
  const devserver::FieldList beforeStart = {
      {"gameId", "101996"},    {"packageName", "com.example.webgame"},
      {"osType", "2"},         {"deviceName", "iPhone 11"},
      {"sdkVersion", "2.3.4"},
  };
  // The rows before the start must come first. The values are given to a shared instance and
  // nothing in this test takes them back, so a "before" row placed later would see them.
  const struct {
    bool started;
    Kind kind;
    devserver::FieldList expected;
  } rows[] = {
      {false, Kind::Get, beforeStart}, {false, Kind::Post, beforeStart},
      {false, Kind::CryptPost, {}},    {true, Kind::Get, common},
      {true, Kind::Post, common},      {true, Kind::CryptPost, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(kindName(row.kind)) + (row.started ? " after" : " before"));
    if (row.started) ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("D-42", "256");
    // Leaves only this row's request in the journal, which the count of one below relies on.
    journal().clear();
    auto outcome = send(row.kind, operationsServerUrl("/menu/list"), Json{{"menu_id", "2"}});
    ASSERT_TRUE(waitFor({outcome}));
    // No failure text after a finished wait means the success callback ran.
    EXPECT_EQ(outcome->failureText(), std::nullopt);
    EXPECT_FALSE(overlayShown());

    const auto entries = journal().withPath("operations", "/menu/list");
    // Fatal, because reading the front of an empty list would be undefined.
    ASSERT_EQ(entries.size(), 1u);
    devserver::FieldList found;
    // Only the seven named headers are picked out; those the transport adds itself do not disturb
    // the comparison. For an encrypted post the list must stay empty.
    for (const auto& header : entries.front().headers)
      for (const auto& name : {"gameId", "platformId", "packageName", "osType", "deviceName",
                               "sdkVersion", "devicesInfo"})
        if (header.first == name) found.push_back(header);
    EXPECT_EQ(found, row.expected);
  }
}

TEST_F(ServiceClientTest, EncryptedPostWritesItsJsonOnOneLine) {
  const std::string path = "/api/v1/Game/questionList";
  scenario().on("operations", "POST", path).replyJson({{"code", 200}});
  // The parameters include Chinese text and a nested list, and their order here is the order
  // expected in the written text.
  const Json params = {{"gameId", "101996"}, {"role_name", "龙傲天"}, {"list", {1, 2}}};
  auto outcome = send(Kind::CryptPost, operationsServerUrl(path), params);
  ASSERT_TRUE(waitFor({outcome}));

  const auto entries = journal().withPath("operations", path);
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_TRUE(entries.front().decryptedJson) << entries.front().signNote;
  // Parsed JSON compares equal whatever its spacing, so this proves the content only; the exact
  // text needs the decryption below.
  EXPECT_EQ(*entries.front().decryptedJson, params);

  const auto settings = platform::Settings::shared();
  // Key and initialization vector are read from the shared settings, and both entries must exist
  // because they are dereferenced unchecked.
  auto cipher = platform::TripleDesCbc::create(*settings.string(platform::settings_keys::CryptKey),
                                               *settings.string(platform::settings_keys::CryptIV));
  // A body that is not valid Base64 turns into empty text here and then fails in the checks below.
  const auto plain = cipher->decrypt(platform::base64Decode(entries.front().body).value_or(""));
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(*plain, R"({"gameId":"101996","role_name":"龙傲天","list":[1,2]})");
  // With a fixed key and vector the same text encrypts to the same bytes, so the public function
  // must reproduce the body that was sent.
  EXPECT_EQ(ZRJHNetworkManager::doEncryptStr(*plain).value_or(""), entries.front().body);
}

// A GET's reply is parsed and read off the main queue; only the finished
// result reaches it.
TEST_F(ServiceClientTest, GetReadsItsReplyOffTheMainQueueAndEndsOnIt) {
  scenario().on("operations", "GET", "/newmenu/index").replyJson({{"code", "200"}, {"n", 7}});
  // Both flags start at the value that fails the test, so a callback that never runs cannot pass
  // unnoticed.
  bool readOnMain = true;
  bool stepOnMain = false;
  Json read;
  bool ended = false;
  // The work is split in two: the reader gets the parsed reply on another thread and returns a
  // step, which then runs on the main queue. The callbacks capture local variables by reference,
  // so the test must not leave before the request has ended.
  ZRJHNetworkManager::getReadingWithURL(
      operationsServerUrl("/newmenu/index"), Json{{"menu_id", "7"}},
      [&](const Json& reply) -> SdkHttpClient::MainStep {
        readOnMain = platform::isMainThread();
        read = reply;
        // The step runs after the reader has returned, so it uses only the test's own variables
        // and not the reply passed to the reader.
        return [&] {
          stepOnMain = platform::isMainThread();
          ended = true;
        };
      },
      [&](const std::optional<std::string>&) { ended = true; });
  // The values written on the other thread are looked at only after this wait, when the main step
  // that follows the reader has run.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return ended; }, 15s));
  EXPECT_FALSE(readOnMain);
  EXPECT_TRUE(stepOnMain);
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(read, (Json{{"code", "200"}, {"n", 7}}));
}

}  // namespace
}  // namespace gamesdk
