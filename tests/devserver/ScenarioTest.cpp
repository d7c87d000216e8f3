/*
 * Exercises route choice, reply order and scenario loading directly, with hand-built journal
 * entries in place of a running server. Routes come from chained calls or from JSON; an entry then
 * goes to replyFor, which picks the matching route and takes its next reply. Serving changes the
 * scenario, as it moves reply lists and sets flags, so the order of calls within a test matters.
 * Peeking reads the same answer without that change, and rewinding brings back the starting state.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/dispatch/Clock.h"

using namespace devserver;
using namespace std::chrono_literals;

namespace {

// Query, form, headers and JSON fields stay at their defaults; tests fill in just what a condition
// should see.
JournalEntry request(std::string server, std::string method, std::string path) {
  JournalEntry entry;
  entry.server = std::move(server);
  entry.method = std::move(method);
  entry.path = std::move(path);
  return entry;
}

// The body of the reply the scenario gives, or "404" when none.
std::string bodyFor(Scenario& scenario, const JournalEntry& entry) {
  // This serves the reply, so calling it twice can give two different bodies.
  const auto reply = scenario.replyFor(entry);
  return reply ? reply->body : "404";
}

}  // namespace

TEST(Scenario, RepliesComeInOrderAndTheLastRepeats) {
  Scenario scenario;
  // Chained replies go to the same route and form its list.
  scenario.on("sdk", "POST", "/init").replyText("first").replyText("second");
  const auto init = request("sdk", "POST", "/init");
  std::vector<std::string> bodies;
  // Four requests against two replies: the list moves once, then stays on "second".
  for (int i = 0; i < 4; ++i) bodies.push_back(bodyFor(scenario, init));
  EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second", "second", "second"}));

  // Rewinding keeps the route and only resets its place in the list.
  scenario.rewind();
  EXPECT_EQ(bodyFor(scenario, init), "first");
}

// A peek tells what the route would answer now, without using it up or
// setting its flags.
TEST(Scenario, APeekLeavesTheRoutesAsTheyWere) {
  Scenario scenario;
  // The first reply sets the flag the second route waits on, so serving it would change which
  // route answers next.
  scenario.on("sdk", "POST", "/init")
      .reply(Reply::text("first").setting("started"))
      .replyText("second");
  scenario.on("sdk", "POST", "/init").whenSet("started").replyText("after the start");
  const auto init = request("sdk", "POST", "/init");
  // Two peeks in a row give "first", so neither used it up. The real request then serves it and
  // sets "started", and the next peek finds the waiting route, which outranks the plain one with
  // its reply "second" still unused.
  EXPECT_EQ(scenario.peekReplyFor(init)->body, "first");
  EXPECT_EQ(scenario.peekReplyFor(init)->body, "first");
  EXPECT_EQ(bodyFor(scenario, init), "first");
  EXPECT_EQ(scenario.peekReplyFor(init)->body, "after the start");
  // With no matching route a peek gives an empty result, as replyFor does.
  EXPECT_FALSE(scenario.peekReplyFor(request("sdk", "GET", "/none")).has_value());
}

// A countdown in a reply runs down from one end time, fixed when the route
// was added, on the clock in force; a token without a number is served as
// written.
TEST(Scenario, SecondsLeftCountDownFromTheRoutesEndTime) {
  // Has to exist before the load, because the end times are taken from the clock when the routes
  // are added.
  platform::ScopedManualClock clock;
  Scenario scenario;
  ASSERT_TRUE(scenario
                  .loadText(R"({"routes": [{"path": "/offer", "reply": {"json": {
                      "left": "${secondsLeft:100}", "again": "${secondsLeft:5}",
                      "kept": "${secondsLeft:x} ${secondsLeft:}"}}}]})")
                  .has_value());
  const auto offer = request("operations", "GET", "/offer");
  // "after" is a step added to the clock, not a total: the rows stand at 0, 3, 3, 100 and 160
  // seconds. After 3 seconds 100 has become 97 and 5 has become 2; after 100 seconds both are 0,
  // and they stay there instead of going negative.
  const struct {
    std::chrono::seconds after;
    const char* left;
    const char* again;
  } rows[] = {{0s, "100", "5"}, {3s, "97", "2"}, {0s, "97", "2"}, {97s, "0", "0"}, {60s, "0", "0"}};
  for (const auto& row : rows) {
    clock.advance(row.after);
    const auto body = nlohmann::json::parse(bodyFor(scenario, offer));
    // The number replaces the token inside the JSON string, so the value is still text.
    EXPECT_EQ(body["left"], row.left);
    EXPECT_EQ(body["again"], row.again);
    EXPECT_EQ(body["kept"], "${secondsLeft:x} ${secondsLeft:}");
  }
  // A peeked reply has its countdown filled in too.
  EXPECT_EQ(nlohmann::json::parse(scenario.peekReplyFor(offer)->body)["left"], "0");
}

TEST(Scenario, ServerMethodAndPathSelectTheRoute) {
  Scenario scenario;
  scenario.on("sdk", "POST", "/init").replyText("sdk init");
  // An empty server name matches any server.
  scenario.on("", "GET", "/ping").replyText("any server");
  // "*" as method takes any method, and a trailing "*" in the path takes any rest, including none:
  // "/api/v1/" itself matches, "/api/v2/x" does not.
  scenario.on("operations", "*", "/api/v1/*").replyText("encrypted api");
  scenario.on("operations", "", "/empty");  // no replies: takes nothing

  struct Case {
    JournalEntry entry;
    std::string body;
  };
  // "/init/more" gets no answer because a path without a star must match in full.
  const Case cases[] = {
      {request("sdk", "POST", "/init"), "sdk init"},
      {request("sdk", "GET", "/init"), "404"},
      {request("operations", "POST", "/init"), "404"},
      {request("sdk", "POST", "/init/more"), "404"},
      {request("channel", "GET", "/ping"), "any server"},
      {request("operations", "POST", "/api/v1/Game/OpenService/list"), "encrypted api"},
      {request("operations", "GET", "/api/v1/"), "encrypted api"},
      {request("operations", "GET", "/api/v2/x"), "404"},
      {request("operations", "GET", "/empty"), "404"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bodyFor(scenario, c.entry), c.body)
        << c.entry.server << " " << c.entry.method << " " << c.entry.path;
  }
}

TEST(Scenario, FieldConditionsReadTheirSource) {
  Scenario scenario;
  // The route with the most conditions met wins; among equals, the one added last. This one has
  // none and catches what the others leave.
  scenario.on("sdk", "POST", "/login/index").replyText("generic");
  // when() accepts the field from more than one source: below it is met once by the form and once
  // by the query.
  scenario.on("sdk", "POST", "/login/index").when("game_id", "101996").replyText("any source");
  scenario.on("sdk", "POST", "/login/index").whenQuery("debug", "1").replyText("query");
  // Both conditions must hold for this route to answer.
  scenario.on("sdk", "POST", "/login/index")
      .whenHeader("osType", "2")
      .whenForm("game_id", "7")
      .replyText("header+form");
  // Added before the plain route on the same path, yet it still wins when met: the number of
  // conditions counts before the order of adding.
  scenario.on("operations", "POST", "/api/v1/x").whenBody("menu_id", "12").replyText("body");
  scenario.on("operations", "POST", "/api/v1/x").replyText("body generic");

  auto form = request("sdk", "POST", "/login/index");
  form.form = {{"game_id", "101996"}};
  auto query = request("sdk", "POST", "/login/index");
  query.query = {{"game_id", "101996"}, {"debug", "1"}};
  // The header matches, but game_id 7 sits in the query, where whenForm does not look. The
  // two-condition route drops out and the debug=1 route answers.
  auto formOnlyInQuery = request("sdk", "POST", "/login/index");
  formOnlyInQuery.query = {{"debug", "1"}, {"game_id", "7"}};
  formOnlyInQuery.headers = {{"OSTYPE", "2"}};
  auto both = request("sdk", "POST", "/login/index");
  both.form = {{"game_id", "7"}};
  // Written "ostype" here and "osType" in the route: header names match whatever their case.
  both.headers = {{"ostype", "2"}};
  auto other = request("sdk", "POST", "/login/index");
  other.form = {{"game_id", "5"}};
  auto decrypted = request("operations", "POST", "/api/v1/x");
  // The body holds the number 12 while the route asks for the text "12"; the number is compared as
  // text.
  decrypted.decryptedJson = std::make_shared<platform::Json>(platform::Json{{"menu_id", 12}});
  auto channel = request("operations", "POST", "/api/v1/x");
  // whenBody also reads the channel fields, so an entry without decrypted JSON can meet it.
  channel.channelFields = std::make_shared<platform::Json>(platform::Json{{"menu_id", "12"}});
  auto otherMenu = request("operations", "POST", "/api/v1/x");
  otherMenu.decryptedJson = std::make_shared<platform::Json>(platform::Json{{"menu_id", 13}});

  // Refers to the entries above instead of copying them; they live until the end of the test.
  struct Case {
    const char* what;
    const JournalEntry& entry;
    std::string body;
  };
  const Case cases[] = {
      {"form field", form, "any source"},
      // Two routes with one condition match: the one added last wins.
      {"query field, later route of equal weight", query, "query"},
      {"form condition not met by a query field", formOnlyInQuery, "query"},
      {"two conditions beat one", both, "header+form"},
      {"no condition met", other, "generic"},
      {"decrypted JSON number taken as text", decrypted, "body"},
      {"channel dictionary", channel, "body"},
      {"other value", otherMenu, "body generic"},
  };
  for (const auto& c : cases) EXPECT_EQ(bodyFor(scenario, c.entry), c.body) << c.what;
}

TEST(Scenario, LoadsTheFileFormat) {
  Scenario scenario;
  // The match value is a number here, while the form below carries the text "101996"; loading
  // turns it into text for the comparison. A route takes either one "reply" or a list of
  // "replies".
  auto loaded = scenario.loadText(R"({"routes": [
    {"server": "sdk", "method": "POST", "path": "/init", "match": {"game_id": 101996},
     "replies": [{"status": 200, "json": {"code": 200, "msg": "ok", "data": {}}},
                 {"status": 500, "text": "<html>down</html>", "contentType": "text/html",
                  "headers": {"X-B": "2", "X-A": "1"}, "delay": 0.25}]},
    {"path": "/drop", "reply": {"action": "drop"}},
    {"path": "/half", "reply": {"action": "dropMidBody", "text": "0123456789"}},
    {"path": "/hold", "matchHeader": {"gameId": "1"}, "reply": {"action": "never"}},
    {"path": "/pairs", "reply": {"headers": [["Set-Cookie", "a=1"], ["Set-Cookie", "b=2"]]}},
    {"path": "/slow", "reply": {"action": "trickle", "text": "abc", "interval": 0.5}}
  ]})");
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  EXPECT_EQ(scenario.routeCount(), 6u);

  auto init = request("sdk", "POST", "/init");
  init.form = {{"game_id", "101996"}};
  const auto first = scenario.replyFor(init);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->status, 200);
  // The JSON is written out compactly with its keys in file order: "msg" stays ahead of "data".
  EXPECT_EQ(first->body, R"({"code":200,"msg":"ok","data":{}})");
  // A "json" reply gets this content type when the file names none.
  EXPECT_EQ(first->contentType, "application/json; charset=utf-8");
  const auto second = scenario.replyFor(init);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->status, 500);
  EXPECT_EQ(second->contentType, "text/html");
  // Headers given as an object keep their file order as well, X-B before X-A.
  EXPECT_EQ(second->headers, (FieldList{{"X-B", "2"}, {"X-A", "1"}}));
  EXPECT_DOUBLE_EQ(second->delaySeconds, 0.25);

  // The route names neither server nor method, so a GET to a server called "x" matches.
  EXPECT_EQ(scenario.replyFor(request("x", "GET", "/drop"))->action, Reply::Action::Drop);
  const auto half = scenario.replyFor(request("x", "GET", "/half"));
  EXPECT_EQ(half->action, Reply::Action::DropMidBody);
  EXPECT_EQ(half->body, "0123456789");
  auto hold = request("x", "GET", "/hold");
  // Without the gameId header the condition fails, and no other route covers this path.
  EXPECT_FALSE(scenario.replyFor(hold).has_value());
  hold.headers = {{"gameId", "1"}};
  EXPECT_EQ(scenario.replyFor(hold)->action, Reply::Action::Never);
  // The list-of-pairs form allows the same header name twice, which a JSON object could not
  // express reliably.
  EXPECT_EQ(scenario.replyFor(request("x", "GET", "/pairs"))->headers,
            (FieldList{{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}}));
  // "interval" in the file becomes trickleSeconds in the reply.
  const auto slow = scenario.replyFor(request("x", "GET", "/slow"));
  EXPECT_EQ(slow->action, Reply::Action::Trickle);
  EXPECT_EQ(slow->body, "abc");
  EXPECT_DOUBLE_EQ(slow->trickleSeconds, 0.5);
}

TEST(Scenario, BadFilesAreRefusedWholeWithAClearError) {
  struct Case {
    const char* text;
    int code;
  };
  // Text that does not parse has its own code; everything else is valid JSON of the wrong shape.
  // That covers a missing path, no replies or an empty list, an unknown action, a status given as
  // text, both "json" and "text", a negative delay, and a trickle whose interval is missing or
  // zero.
  const Case cases[] = {
      {"{not json", kScenarioNotJson},
      {"[]", kScenarioBadShape},
      {R"({"routes": {}})", kScenarioBadShape},
      {R"({"routes": [{"replies": [{}]}]})", kScenarioBadShape},
      {R"({"routes": [{"path": "/a"}]})", kScenarioBadShape},
      {R"({"routes": [{"path": "/a", "replies": []}]})", kScenarioBadShape},
      {R"({"routes": [{"path": "/a", "reply": {"action": "explode"}}]})", kScenarioBadShape},
      {R"({"routes": [{"path": "/a", "reply": {"status": "200"}}]})", kScenarioBadShape},
      {R"({"routes": [{"path": "/a", "reply": {"json": 1, "text": "x"}}]})", kScenarioBadShape},
      {R"({"routes": [{"path": "/a", "reply": {"delay": -1}}]})", kScenarioBadShape},
      {R"({"routes": [{"path": "/a", "reply": {"action": "trickle"}}]})", kScenarioBadShape},
      {R"({"routes": [{"path": "/a", "reply": {"action": "trickle", "interval": 0}}]})",
       kScenarioBadShape},
      {R"({"routes": [{"path": "/a", "reply": {"headers": "X: 1"}}]})", kScenarioBadShape},
      {R"({"routes": [{"path": "/a", "match": ["x"], "reply": {}}]})", kScenarioBadShape},
      {R"({"routes": [{"path": "/ok", "reply": {}}, {"path": 5, "reply": {}}]})",
       kScenarioBadShape},
  };
  for (const auto& c : cases) {
    Scenario scenario;
    const auto loaded = scenario.loadText(c.text);
    ASSERT_FALSE(loaded.has_value()) << c.text;
    EXPECT_EQ(loaded.error().code, c.code) << c.text;
    EXPECT_FALSE(loaded.error().message.empty());
    // Matters most for the last row, where a route for "/ok" comes before the bad one: it must not
    // stay behind from a refused load.
    EXPECT_EQ(scenario.routeCount(), 0u) << c.text;
  }

  Scenario scenario;
  // A file that cannot be read has its own code, apart from the two for bad content.
  const auto missing = scenario.loadFile("/nonexistent/scenario.json");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().code, kScenarioFileUnreadable);
}

TEST(Scenario, LoadsFromAFile) {
  // The process id keeps test runs at the same time from sharing one file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("scenario-test-" + std::to_string(::getpid()) + ".json");
  {
    // The inner block closes the stream, so the text is written out before the file is loaded.
    std::ofstream out(file);
    out << R"({"routes": [{"server": "sdk", "path": "/init", "reply": {"json": {"code": 200}}}]})";
  }
  Scenario scenario;
  const auto loaded = scenario.loadFile(file);
  // Removed before the check, so a failed load leaves no file behind. The request below is
  // answered from the loaded routes, with the file already gone.
  std::filesystem::remove(file);
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  EXPECT_EQ(bodyFor(scenario, request("sdk", "POST", "/init")), R"({"code":200})");
  // Clearing drops the routes themselves, where rewinding would keep them.
  scenario.clear();
  EXPECT_EQ(scenario.routeCount(), 0u);
}
