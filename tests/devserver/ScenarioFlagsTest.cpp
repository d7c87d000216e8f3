// A claim changes what later fetches show: a reply sets named flags when it
// is served, and a route that waits on flags answers only while they are
// set, ahead of the routes that wait on fewer.
#include <gtest/gtest.h>

#include <string>

#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"

using namespace devserver;

namespace {

// The server is fixed to "operations", which the routes loaded from text below match without
// naming any server.
JournalEntry shopRequest(std::string method, std::string path, FieldList form = {}) {
  JournalEntry entry;
  entry.server = "operations";
  entry.method = std::move(method);
  entry.path = std::move(path);
  entry.form = std::move(form);
  return entry;
}

// Asks through replyFor, so each call counts as a served request: it can move a reply list forward
// and set flags. "404" stands for no matching route.
std::string answerTo(Scenario& scenario, const JournalEntry& entry) {
  const auto reply = scenario.replyFor(entry);
  return reply ? reply->body : "404";
}

// No reply here sets "refunded", so that route must stay silent although it is added last.
// "whenSet" and "sets" take one name or a list of names. Only the first /claim reply sets a flag,
// and /spend sets one only for good_id 7.
constexpr const char* kShopScenario = R"({"routes": [
  {"path": "/info", "reply": {"text": "open"}},
  {"path": "/info", "whenSet": "claimed", "reply": {"text": "claimed"}},
  {"path": "/info", "whenSet": ["claimed", "spent"], "reply": {"text": "claimed, spent"}},
  {"path": "/info", "whenSet": ["refunded"], "reply": {"text": "refunded"}},
  {"method": "POST", "path": "/claim", "replies": [{"text": "ok", "sets": "claimed"},
                                                   {"text": "twice"}]},
  {"method": "POST", "path": "/spend", "match": {"good_id": "7"},
   "reply": {"text": "spent", "sets": ["spent"]}},
  {"method": "POST", "path": "/spend", "reply": {"text": "nothing to spend"}}
]})";

}  // namespace

TEST(ScenarioFlags, AServedReplySetsItsFlagsAndFlaggedRoutesAnswerFromThen) {
  Scenario scenario;
  const auto loaded = scenario.loadText(kShopScenario);
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  const auto info = shopRequest("GET", "/info");

  EXPECT_EQ(answerTo(scenario, info), "open");
  EXPECT_EQ(answerTo(scenario, info), "open");  // asking again changes nothing
  // A request no flag-setting reply answers sets nothing.
  EXPECT_EQ(answerTo(scenario, shopRequest("POST", "/spend", {{"good_id", "8"}})),
            "nothing to spend");
  EXPECT_EQ(answerTo(scenario, info), "open");

  // The first claim serves "ok" and sets "claimed", so /info moves from the open route to the one
  // waiting on that flag.
  EXPECT_EQ(answerTo(scenario, shopRequest("POST", "/claim")), "ok");
  EXPECT_EQ(answerTo(scenario, info), "claimed");
  // The second reply names no flags, and serving it leaves "claimed" set.
  EXPECT_EQ(answerTo(scenario, shopRequest("POST", "/claim")), "twice");
  EXPECT_EQ(answerTo(scenario, info), "claimed");

  // The route waiting on both flags outranks the one waiting on one.
  EXPECT_EQ(answerTo(scenario, shopRequest("POST", "/spend", {{"good_id", "7"}})), "spent");
  EXPECT_EQ(answerTo(scenario, info), "claimed, spent");

  // Starting over clears the flags with the reply lists.
  scenario.rewind();
  EXPECT_EQ(answerTo(scenario, info), "open");
  // The claim list is back at its first reply, which sets the flag again.
  EXPECT_EQ(answerTo(scenario, shopRequest("POST", "/claim")), "ok");
  EXPECT_EQ(answerTo(scenario, info), "claimed");
}

// The same rules without JSON: setting() ties the flag to one reply, whenSet() makes the route
// wait for it. The waiting route wins over the plain one once the flag is set.
TEST(ScenarioFlags, RoutesAndRepliesBuiltInCodeUseFlagsToo) {
  Scenario scenario;
  scenario.on("operations", "GET", "/info").replyText("open");
  scenario.on("operations", "GET", "/info").whenSet("claimed").replyText("claimed");
  scenario.on("operations", "POST", "/claim").reply(Reply::text("ok").setting("claimed"));

  const auto info = shopRequest("GET", "/info");
  EXPECT_EQ(answerTo(scenario, info), "open");
  EXPECT_EQ(answerTo(scenario, shopRequest("POST", "/claim")), "ok");
  EXPECT_EQ(answerTo(scenario, info), "claimed");
}

TEST(ScenarioFlags, FlagNamesAreTextsOrListsOfTexts) {
  // In turn: a number, a list with a number in it, an empty name, an object, and a list holding an
  // empty name. The last two concern "sets", the others "whenSet".
  const char* bad[] = {
      R"({"routes": [{"path": "/a", "whenSet": 1, "reply": {}}]})",
      R"({"routes": [{"path": "/a", "whenSet": ["x", 2], "reply": {}}]})",
      R"({"routes": [{"path": "/a", "whenSet": "", "reply": {}}]})",
      R"({"routes": [{"path": "/a", "reply": {"sets": {"x": 1}}}]})",
      R"({"routes": [{"path": "/a", "reply": {"sets": [""]}}]})",
  };
  for (const char* text : bad) {
    // A new scenario for each text, so the route count below speaks of this load alone.
    Scenario scenario;
    const auto loaded = scenario.loadText(text);
    // Stops here on an unexpected success, since error() is read next.
    ASSERT_FALSE(loaded.has_value()) << text;
    EXPECT_EQ(loaded.error().code, kScenarioBadShape) << text;
    EXPECT_EQ(scenario.routeCount(), 0u) << text;
  }
}
