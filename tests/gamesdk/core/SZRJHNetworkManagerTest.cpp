#include "gamesdk/core/SZRJHNetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>

#include "devserver/lib/DevServerTest.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/OperationsServer.h"
#include "devserver/lib/Scenario.h"
#include "devserver/lib/SilentListener.h"
#include "devserver/lib/StandInServers.h"
#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/common/SignedForm.h"
#include "gamesdk/core/ZRJHUUID.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/TripleDesCbc.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/CaptureForTesting.h"
#include "tests/gamesdk/core/CoreTestEnvironment.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk {
namespace {

using namespace std::chrono_literals;
using devserver::JournalEntry;
using devserver::Reply;
using platform::Json;

// The order matters: the form post test compares the received headers with this list position by
// position.
constexpr std::string_view kCommonHeaders[] = {"gameId",     "platformId", "packageName", "osType",
                                               "deviceName", "sdkVersion", "devicesInfo"};

// Compares the exact spelling, so a header sent in other letter case is not counted as a common
// one.
bool isCommonHeader(std::string_view name) {
  for (const auto common : kCommonHeaders)
    if (common == name) return true;
  return false;
}

// The common headers a request carried, in the order they came.
devserver::FieldList commonHeadersOf(const JournalEntry& entry) {
  // Repeated headers are kept as well, so one sent twice makes the comparison with the expected
  // list fail.
  devserver::FieldList found;
  for (const auto& header : entry.headers)
    if (isCommonHeader(header.first)) found.push_back(header);
  return found;
}

// How one request ended, recorded from whichever thread it ended on.
class Outcome : public std::enable_shared_from_this<Outcome> {
 public:
  // The callback holds a shared pointer to the Outcome, so a late reply finds it alive even if the
  // test has dropped its own pointer. For this the object has to be owned by a shared_ptr already,
  // as send() arranges.
  SZRJHNetworkManager::Success success() {
    return
        [self = shared_from_this()](const Json& reply) { self->finish(reply, std::nullopt, true); };
  }
  SZRJHNetworkManager::Failure failure() {
    // A failure leaves the reply null. The text is optional and is kept as it came, so a missing
    // text can be told from an empty one.
    return [self = shared_from_this()](const std::optional<std::string>& text) {
      self->finish(Json(), text, false);
    };
  }

  // Runs the main queue until the request has ended.
  bool wait(platform::Duration limit = 10s) {
    // Returns false when the limit passes first. The main queue has to run meanwhile, because a
    // GET's callback is delivered there and would otherwise never arrive.
    return platform::mainQueue()->runUntil([this] { return ended(); }, limit);
  }

  // The getters lock because a post's callback writes these fields on the session queue while the
  // test thread polls them.
  bool ended() const {
    std::lock_guard lock(mutex_);
    return calls_ > 0;
  }
  int calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  bool succeeded() const {
    std::lock_guard lock(mutex_);
    return succeeded_;
  }
  Json reply() const {
    std::lock_guard lock(mutex_);
    return reply_;
  }
  std::optional<std::string> failureText() const {
    std::lock_guard lock(mutex_);
    return failureText_;
  }
  bool onMainThread() const {
    std::lock_guard lock(mutex_);
    return onMain_;
  }
  bool onSessionQueue() const {
    std::lock_guard lock(mutex_);
    return onSession_;
  }

 private:
  // The inner block ends before the wake-up is queued, so the lock is free when the waiting thread
  // looks at ended(). All fields change under one lock, and a reader that sees calls_ above zero
  // finds the others filled.
  void finish(const Json& reply, std::optional<std::string> text, bool succeeded) {
    {
      std::lock_guard lock(mutex_);
      // A count instead of a flag, so a request that ends twice, say in success and then failure,
      // can be noticed.
      ++calls_;
      reply_ = reply;
      failureText_ = std::move(text);
      succeeded_ = succeeded;
      // The queue is noted inside the callback, as it can't be found out later from the test
      // thread.
      onMain_ = platform::isMainThread();
      onSession_ = SZRJHNetworkManager::sessionQueue()->isCurrent();
    }
    platform::mainQueue()->async([] {});  // wakes a waiting runUntil
  }

  mutable std::mutex mutex_;
  int calls_ = 0;
  bool succeeded_ = false;
  Json reply_;
  std::optional<std::string> failureText_;
  bool onMain_ = false;
  bool onSession_ = false;
};

enum class Kind { Get, Post, CryptPost };

// Returns as soon as the request is handed over; the caller waits on the Outcome. Both callbacks
// are made from the same Outcome, so it ends whichever one is called.
std::shared_ptr<Outcome> send(Kind kind, const std::string& url, const Json& params) {
  auto outcome = std::make_shared<Outcome>();
  switch (kind) {
    case Kind::Get:
      SZRJHNetworkManager::getWithURL(url, params, outcome->success(), outcome->failure());
      break;
    case Kind::Post:
      SZRJHNetworkManager::PostWithURL(url, params, outcome->success(), outcome->failure());
      break;
    case Kind::CryptPost:
      SZRJHNetworkManager::cryptPostWithURL(url, params, outcome->success(), outcome->failure());
      break;
  }
  return outcome;
}

class CoreHttpTest : public devserver::DevServerTest {
 protected:
  void SetUp() override {
    // Makes the test's thread the main one before the servers and the environment are set up. The
    // waits in these tests run the main queue from this thread.
    platform::mainQueue()->bindToCurrentThread();
    DevServerTest::SetUp();
    // options() is virtual and called here rather than in a constructor, so a derived fixture's
    // answer is the one used.
    environment_ = std::make_unique<testing::CoreTestEnvironment>(options());
  }
  void TearDown() override {
    // Taken down in the reverse order of the set-up, the environment before the servers.
    environment_.reset();
    DevServerTest::TearDown();
  }
  virtual testing::CoreTestOptions options() const { return testing::defaultCoreTestOptions(); }

  testing::CoreTestEnvironment& environment() { return *environment_; }
  devserver::Scenario& scenario() { return devServer().scenario(); }

  // Uses EXPECT because ASSERT can't be used in a function that returns a value. With no entry it
  // returns an empty one, as front() of an empty list is undefined, and the test goes on to fail
  // on the contents.
  JournalEntry onlyEntry(std::string_view server, std::string_view path) {
    const auto entries = devServer().journal().withPath(server, path);
    EXPECT_EQ(entries.size(), 1u) << path;
    return entries.empty() ? JournalEntry{} : entries.front();
  }

  // Runs the main queue until the HUD has shown `count` texts.
  std::vector<std::string> hudTexts(std::size_t count) {
    // Reaching the limit is no failure here: the texts shown so far are returned and the caller's
    // comparison fails. With a count of 0 it does not wait at all, so a test that expects no text
    // must let the queue go quiet first.
    platform::mainQueue()->runUntil(
        [&] { return environment().hud().errorTexts().size() >= count; },
        ::test_support::kSettleLimit);
    return environment().hud().errorTexts();
  }

 private:
  // A fresh application context for each test (made before SetUp).
  platform::ScopedApplicationContext context_;
  std::unique_ptr<testing::CoreTestEnvironment> environment_;
};

TEST_F(CoreHttpTest, GetCarriesTheCommonHeadersAndItsQueryAndAnswersOnTheMainQueue) {
  scenario()
      .on("sdk", "GET", "/checkorder/index")
      .replyJson({{"code", 200}, {"msg", "ok"}, {"data", {{"status", 1}}}});

  auto outcome =
      send(Kind::Get, sdkServerUrl("/checkorder/index"), Json{{"order_id", "O-1"}, {"n", 5}});
  ASSERT_TRUE(outcome->wait());

  EXPECT_TRUE(outcome->succeeded());
  EXPECT_TRUE(outcome->onMainThread());
  EXPECT_EQ(outcome->reply()["data"]["status"], 1);

  const auto entry = onlyEntry("sdk", "/checkorder/index");
  EXPECT_EQ(entry.method, "GET");
  // The query keeps the order in which the parameters were given, order_id before n, and writes
  // the number 5 as plain text.
  EXPECT_EQ(entry.target, "/checkorder/index?order_id=O-1&n=5");
  // deviceName is the readable name for the machine iPhone12,1 from the options. devicesInfo is
  // the same identifier that uuidForDevice returns to the test.
  const devserver::FieldList expected = {
      {"gameId", "101996"},
      {"platformId", "256"},
      {"packageName", "com.example.webgame"},
      {"osType", "2"},
      {"deviceName", "iPhone 11"},
      {"sdkVersion", "2.3.4"},
      {"devicesInfo", ZRJHUUID::uuidForDevice()},
  };
  EXPECT_EQ(commonHeadersOf(entry), expected);
}

TEST_F(CoreHttpTest, FormPostCarriesTheCommonHeadersAndAnswersOnTheSessionQueue) {
  scenario()
      .on("sdk", "POST", "/init")
      .replyJson({{"code", 200}, {"msg", "ok"}, {"data", Json::object()}});

  auto outcome =
      send(Kind::Post, sdkServerUrl("/init"), Json{{"game_id", "101996"}, {"platform_id", "256"}});
  ASSERT_TRUE(outcome->wait());

  EXPECT_TRUE(outcome->succeeded());
  EXPECT_FALSE(outcome->onMainThread());
  EXPECT_TRUE(outcome->onSessionQueue());
  EXPECT_EQ(outcome->reply()["code"], 200);

  const auto entry = onlyEntry("sdk", "/init");
  EXPECT_EQ(entry.body, "game_id=101996&platform_id=256");
  EXPECT_EQ(entry.header("Content-Type"), "application/x-www-form-urlencoded");
  // The length counts the bytes of the encoded body, which is what the journal holds.
  EXPECT_EQ(entry.header("Content-Length"), std::to_string(entry.body.size()));
  const auto headers = commonHeadersOf(entry);
  // Stops the test on a wrong count, because the loop below indexes kCommonHeaders, which has
  // seven names.
  ASSERT_EQ(headers.size(), 7u);
  for (std::size_t i = 0; i < headers.size(); ++i) EXPECT_EQ(headers[i].first, kCommonHeaders[i]);
}

TEST_F(CoreHttpTest, EncryptedPostCarriesNoCommonHeaderAndTheServerDecryptsIt) {
  const std::string path = "/api/v1/Game/OpenService/list";
  scenario()
      .on("operations", "POST", path)
      .replyJson({{"code", 200}, {"msg", "ok"}, {"data", Json::array()}});

  // The values contain non-ASCII text and the form separators &, = and +. In an encrypted JSON
  // body they need no form escaping and must come back unchanged.
  const Json params = {{"gameId", "101996"}, {"role_name", "龙傲天"}, {"note", "a&b=c+d"}};
  auto outcome = send(Kind::CryptPost, operationsServerUrl(path), params);
  ASSERT_TRUE(outcome->wait());
  EXPECT_TRUE(outcome->succeeded());
  EXPECT_TRUE(outcome->onSessionQueue());

  const auto entry = onlyEntry("operations", path);
  EXPECT_TRUE(commonHeadersOf(entry).empty());
  EXPECT_EQ(entry.header("Content-Type"), "application/json");
  // decryptedJson is unset when the server couldn't read the body, so it is tested before it is
  // dereferenced; signNote then goes into the failure message.
  ASSERT_TRUE(entry.decryptedJson) << entry.signNote;
  EXPECT_EQ(*entry.decryptedJson, params);

  // The core sends indented JSON (the service sends it on one line).
  const auto settings = platform::Settings::shared();
  // The body is decrypted a second time here, because the parsed JSON of the journal no longer
  // shows how the text was laid out.
  auto cipher = platform::TripleDesCbc::create(*settings.string(platform::settings_keys::CryptKey),
                                               *settings.string(platform::settings_keys::CryptIV));
  // The body is the Base64 text of the encrypted bytes. If decoding fails, an empty text goes to
  // decrypt, and the check of `plain` follows before it is read.
  const auto plain = cipher->decrypt(platform::base64Decode(entry.body).value_or(""));
  ASSERT_TRUE(plain.has_value());
  // A line break and two spaces before the key appear in indented JSON, not in the one-line form.
  EXPECT_NE(plain->find("\n  \"gameId\""), std::string::npos) << *plain;
}

TEST_F(CoreHttpTest, EncryptedPostWithoutParametersSendsAnEmptyObject) {
  const std::string path = "/api/v1/Game/OpenService/list";
  scenario().on("operations", "POST", path).replyJson({{"code", 200}});
  // A null parameter object must arrive as {}, so the server still gets a body it can decrypt and
  // parse.
  ASSERT_TRUE(send(Kind::CryptPost, operationsServerUrl(path), Json())->wait());
  const auto entry = onlyEntry("operations", path);
  ASSERT_TRUE(entry.decryptedJson) << entry.signNote;
  EXPECT_EQ(*entry.decryptedJson, Json::object());
}

// A reply of code 400 to a post shows its msg in the HUD (on the main queue)
// and still reaches success; GET replies and other codes show nothing.
TEST_F(CoreHttpTest, CodeFourHundredOfAPostShowsItsMessage) {
  // The code counts as 400 both as a number and as a text. A reply without msg shows "(null)", and
  // 4000 shows nothing, so the whole value is compared and not its beginning.
  const struct {
    Kind kind;
    Json reply;
    std::vector<std::string> shown;
  } rows[] = {
      {Kind::Post, {{"code", 400}, {"msg", "参数错误"}}, {"参数错误"}},
      {Kind::Post, {{"code", "400"}, {"msg", "区服不存在"}}, {"区服不存在"}},
      {Kind::Post, {{"code", 400}}, {"(null)"}},
      {Kind::CryptPost, {{"code", "400"}, {"msg", "加密参数错误"}}, {"加密参数错误"}},
      {Kind::Post, {{"code", 200}, {"msg", "成功"}}, {}},
      {Kind::Post, {{"code", 4000}, {"msg", "不是400"}}, {}},
      {Kind::Get, {{"code", 400}, {"msg", "GET不显示"}}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reply.dump());
    // Rules and HUD texts of the row before are removed, or its message would count for this one.
    scenario().clear();
    environment().hud().clear();
    // One rule without a fixed server or method serves all the rows, which go to two servers by
    // GET and POST.
    scenario().on("", "*", "/reply").replyJson(row.reply);
    const std::string url =
        row.kind == Kind::CryptPost ? operationsServerUrl("/reply") : sdkServerUrl("/reply");

    auto outcome = send(row.kind, url, Json{{"a", "1"}});
    ASSERT_TRUE(outcome->wait());
    EXPECT_TRUE(outcome->succeeded());
    EXPECT_EQ(outcome->reply(), row.reply);

    // A HUD hop is queued before the request stops counting as in flight.
    ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(10s));
    // For rows that show nothing this asks for 0 texts and returns at once. The quiet queue above
    // is what gives an unwanted message the time to appear.
    EXPECT_EQ(hudTexts(row.shown.size()), row.shown);
    for (const auto& event : environment().hud().events()) EXPECT_TRUE(event.onMainThread);
  }
}

TEST_F(CoreHttpTest, AReplyWithAnErrorStatusAndABodyGoesToSuccess) {
  // Neither status 500 nor 503 counts as a failure for these calls: once a body has arrived,
  // success is called, and the caller has to look into the reply.
  for (const Kind kind : {Kind::Get, Kind::Post}) {
    scenario().clear();
    scenario()
        .on("sdk", "*", "/init")
        .reply(Reply::text("<html>Internal Server Error</html>", 500, "text/html"));
    auto outcome = send(kind, sdkServerUrl("/init"), Json{{"a", "1"}});
    ASSERT_TRUE(outcome->wait());
    EXPECT_TRUE(outcome->succeeded());
    // A body that isn't JSON arrives as a null reply, so a success callback must be ready for
    // null.
    EXPECT_TRUE(outcome->reply().is_null());

    scenario().clear();
    scenario().on("sdk", "*", "/init").replyJson({{"code", 503}, {"msg", "维护中"}}, 503);
    auto json = send(kind, sdkServerUrl("/init"), Json{{"a", "1"}});
    ASSERT_TRUE(json->wait());
    EXPECT_TRUE(json->succeeded());
    EXPECT_EQ(json->reply()["msg"], "维护中");

    // Leaves time for a second callback to arrive before the calls are counted.
    ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(10s));
    EXPECT_EQ(outcome->calls(), 1);  // never failure as well
  }
}

// No reply at all: the failure text of the transport error, on the queue of
// the request's kind.
TEST_F(CoreHttpTest, RefusedAndDroppedRequestsFailWithTheirTexts) {
  // No server listens on this port, so the connection is refused at once.
  const std::string refusedUrl =
      "http://127.0.0.1:" + std::to_string(devserver::unusedLoopbackPort()) + "/init";
  const struct {
    const char* what;
    std::function<void(devserver::Scenario&)> arrange;
    std::string url;
    std::string text;
  } rows[] = {
      {"refused", [](devserver::Scenario&) {}, refusedUrl, "服务器连接失败！"},
      {"dropped", [](devserver::Scenario& s) { s.on("sdk", "*", "/init").reply(Reply::drop()); },
       sdkServerUrl("/init"), "连接丢失，请稍后重试！"},
      {"dropped mid-body",
       [](devserver::Scenario& s) {
         s.on("sdk", "*", "/init").reply(Reply::dropMidBody(R"({"code":200,"msg":"ok"})"));
       },
       sdkServerUrl("/init"), "连接丢失，请稍后重试！"},
  };
  for (const auto& row : rows) {
    // All three kinds go to the same address, the encrypted post too: the connection fails before
    // the contents could matter.
    for (const Kind kind : {Kind::Get, Kind::Post, Kind::CryptPost}) {
      SCOPED_TRACE(std::string(row.what) + " kind " + std::to_string(static_cast<int>(kind)));
      scenario().clear();
      row.arrange(scenario());
      auto outcome = send(kind, row.url, Json{{"a", "1"}});
      ASSERT_TRUE(outcome->wait());
      EXPECT_FALSE(outcome->succeeded());
      // A connection lost in the middle of the body gives the same text as one lost before it, so
      // a partial reply is not handed to success.
      EXPECT_EQ(outcome->failureText(), row.text);
      // A failure follows the same rule as a success: GET on the main queue, both posts on the
      // session queue.
      if (kind == Kind::Get) {
        EXPECT_TRUE(outcome->onMainThread());
      } else {
        EXPECT_TRUE(outcome->onSessionQueue());
      }
    }
  }
  // Checked once after all nine requests: a transport failure shows nothing in the HUD by itself,
  // so telling the player is left to the caller.
  EXPECT_TRUE(environment().hud().events().empty());
}

// Three seconds of real time: the time-out is the transport's own.
TEST_F(CoreHttpTest, ARequestWithoutAnswerTimesOutAfterThreeSeconds) {
  scenario().on("sdk", "POST", "/init").reply(Reply::never());
  // The steady clock is used because a change of the system time can't disturb it.
  const auto started = std::chrono::steady_clock::now();
  auto outcome = send(Kind::Post, sdkServerUrl("/init"), Json{{"a", "1"}});
  // The wait may last longer than the 10 seconds allowed below, so a time-out that comes too late,
  // say after 12 seconds, fails on the measured time.
  ASSERT_TRUE(outcome->wait(15s));
  const auto elapsed = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(outcome->failureText(), "网络请求超时，请稍后重试！");
  EXPECT_TRUE(outcome->onSessionQueue());
  // The lower bound leaves 100 ms for timer inaccuracy, the upper one leaves room for a busy
  // machine.
  EXPECT_GE(elapsed, 2900ms);
  EXPECT_LT(elapsed, 10s);
}

// Values that need escaping reach the server as they were, and the sign the
// core computed over them is the one the server computes over what it read.
TEST_F(CoreHttpTest, SignedFormWithAwkwardValuesArrivesIntactAndVerifies) {
  scenario()
      .on("sdk", "POST", "/role/index")
      .replyJson({{"code", 200}, {"msg", "ok"}, {"data", {{"role_id", "R9"}}}});

  // The awkward values include separators that would split the form if sent as they are: "a&b=c+d"
  // unescaped would be read as two fields, with the plus as a space.
  const Json fields = {{"super_user_id", "u&1=2"}, {"game_id", "101996"},
                       {"service_id", "a&b=c+d"},  {"service_name", "九区 龙腾"},
                       {"role_name", "龙傲天"},    {"role_level", 12}};
  constexpr std::string_view order[] = {"super_user_id", "game_id", "service_id"};
  auto form = signedForm(fields, order, SigningServer::Sdk);
  // The form is dereferenced below, so the test must stop here if signing failed.
  ASSERT_TRUE(form.has_value()) << form.error().message;

  auto outcome = send(Kind::Post, sdkServerUrl("/role/index"), *form);
  ASSERT_TRUE(outcome->wait());
  EXPECT_EQ(outcome->reply()["data"]["role_id"], "R9");  // the scenario answered: the sign passed

  const auto entry = onlyEntry("sdk", "/role/index");
  EXPECT_EQ(entry.sign, devserver::SignCheck::Valid) << entry.signNote;
  EXPECT_EQ(entry.formField("super_user_id"), "u&1=2");
  EXPECT_EQ(entry.formField("service_id"), "a&b=c+d");
  EXPECT_EQ(entry.formField("service_name"), "九区 龙腾");
  EXPECT_EQ(entry.formField("role_name"), "龙傲天");
  // The number 12 arrives as text, since a form has no number type.
  EXPECT_EQ(entry.formField("role_level"), "12");
  // The six given fields come first, then random at index 6 and sign at index 7, which makes
  // eight. The sign therefore stands last in the body.
  ASSERT_EQ(entry.form.size(), 8u);
  EXPECT_EQ(entry.form[6].first, "random");
  EXPECT_EQ(entry.form[7].first, "sign");
}

TEST_F(CoreHttpTest, GetQueryValuesArriveIntact) {
  scenario().on("operations", "GET", "/notice/index").replyJson({{"code", 200}});
  auto outcome = send(Kind::Get, operationsServerUrl("/notice/index"),
                      Json{{"game_id", "a&b=c+d"}, {"platform_id", "龙傲天 50%"}});
  ASSERT_TRUE(outcome->wait());
  EXPECT_TRUE(outcome->succeeded());
  const auto entry = onlyEntry("operations", "/notice/index");
  // Unescaped, the & would end the value, the + would turn into a space, and the % of the second
  // value would begin an escape.
  EXPECT_EQ(entry.queryField("game_id"), "a&b=c+d");
  EXPECT_EQ(entry.queryField("platform_id"), "龙傲天 50%");
}

TEST_F(CoreHttpTest, LogsShowNoValueSignOrKey) {
  // Capturing starts before the form is signed, and at Debug level, so the more detailed lines of
  // signing and sending are searched too.
  platform::log::CaptureForTesting capture(platform::log::Level::Debug);
  // Code 400 also takes the request through the HUD message, so whatever that path logs is
  // searched as well.
  scenario().on("sdk", "POST", "/role/index").replyJson({{"code", 400}, {"msg", "bad"}});

  const Json fields = {{"super_user_id", "player-secret-7"},
                       {"game_id", "101996"},
                       {"service_id", "zone-9"},
                       {"token", "tok-abcdef"}};
  constexpr std::string_view order[] = {"super_user_id", "game_id", "service_id"};
  auto form = signedForm(fields, order, SigningServer::Sdk);
  ASSERT_TRUE(form.has_value());
  ASSERT_TRUE(send(Kind::Post, sdkServerUrl("/role/index?from=test"), *form)->wait());
  // Only the end of this request matters, not its result: it adds the log lines of an encrypted
  // post.
  ASSERT_TRUE(send(Kind::CryptPost, operationsServerUrl("/api/v1/x"), fields)->wait());
  // Waits for the HUD text, so that its lines are in the capture before the search; the returned
  // texts aren't needed.
  hudTexts(1);

  const std::string key =
      *platform::Settings::shared().string(platform::settings_keys::SDKSigningKey);
  const std::string sign = (*form)["sign"];
  // With nothing captured the search below would pass without having tested anything.
  EXPECT_FALSE(capture.lines().empty());
  for (const auto& text : capture.texts()) {
    // The list holds the signing key, the sign of this form, three field values and the query of
    // the address. A field added to the test with a private value belongs here too.
    for (const std::string& secret :
         {key, sign, std::string("player-secret-7"), std::string("tok-abcdef"),
          std::string("zone-9"), std::string("from=test")}) {
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
  }
}

// Runs the same fixture with gaps in the device and bundle facts, to pin down which header is sent
// empty and which is left out.
class CoreHttpHeaderGapsTest : public CoreHttpTest {
 protected:
  testing::CoreTestOptions options() const override {
    // A default CoreTestOptions has a null game id, which leaves the key out of the game list;
    // defaultCoreTestOptions would have filled it.
    testing::CoreTestOptions options;  // no game id
    options.platformId = std::nullopt;
    options.bundleIdentifier = std::nullopt;
    options.machine = "iPhone99,9";
    return options;
  }
};

// A missing game id is sent as an empty header; a missing platform id or
// bundle identifier leaves its header out; an unknown model goes unchanged.
TEST_F(CoreHttpHeaderGapsTest, EmptyValuesAreSentAndAbsentOnesLeftOut) {
  scenario().on("sdk", "POST", "/init").replyJson({{"code", 200}});
  ASSERT_TRUE(send(Kind::Post, sdkServerUrl("/init"), Json{{"a", "1"}})->wait());
  const auto headers = commonHeadersOf(onlyEntry("sdk", "/init"));
  // platformId and packageName are absent, not empty, and the remaining five keep their usual
  // order. The machine name has no readable counterpart and is sent as it is.
  const devserver::FieldList expected = {
      {"gameId", ""},
      {"osType", "2"},
      {"deviceName", "iPhone99,9"},
      {"sdkVersion", "2.3.4"},
      {"devicesInfo", ZRJHUUID::uuidForDevice()},
  };
  EXPECT_EQ(headers, expected);
}

}  // namespace
}  // namespace gamesdk
