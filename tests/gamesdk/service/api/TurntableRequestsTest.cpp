// The turntable draws and claims against the stand-in operations server.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "gamesdk/service/api/ZREventHandleViewModel.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"

namespace gamesdk::activity_testing {
namespace {

using platform::Json;
using TT = ZREventHandleViewModel;

std::string describeDrawFailure(const DrawFailure& failure) {
  switch (failure.reason) {
    // The "?" marks a refusal that came without any text. That differs from an empty msg, which
    // gives "refused:", and from a reply without msg, for which the rows below expect
    // "refused:(null)".
    case DrawFailure::Reason::Refused: return "refused:" + failure.text.value_or("?");
    // NoPrizes is expected to carry no text, so a text that did come along changes the description
    // and fails the row.
    case DrawFailure::Reason::NoPrizes: return failure.text ? "no prizes with text" : "no prizes";
    case DrawFailure::Reason::Transport: return "transport";
  }
  // Reached only by a value that none of the cases names.
  return "?";
}

class TurntableRequestsTest : public ActivityApiTest {
 protected:
  // Draws once on `path` with the given reply; what the callbacks got.
  std::vector<std::string> draw(const std::string& path,
                                const std::function<void(TT::DrawSuccess, TT::DrawFailed)>& call) {
    auto record = std::make_shared<CallRecord>();
    // The caller's function starts the draw with these two callbacks, so the same recording serves
    // both kinds of draw.
    call(
        [record](const std::vector<Items>& prizes) {
          std::string text = "prizes:";
          for (const auto& prize : prizes)
            text += prize.mid + "x" + std::to_string(prize.amount) + ";";
          record->record(text);
        },
        [record](const DrawFailure& failure) { record->record(describeDrawFailure(failure)); });
    EXPECT_TRUE(waitForCalls(*record, 1)) << path;
    // The wait above ends at the first callback. Settling the replies gives a wrong second one
    // time to show up in the returned list.
    settleReplies();
    // A draw's callbacks run on the session queue, so a caller that touches views has to move to
    // the main queue itself.
    EXPECT_EQ(record->onSessionQueue(), std::vector<bool>(record->size(), true));
    return record->calls();
  }
};

// In the two-prize row the bare 7 is skipped and the entry without an amount counts as 0, which
// gives "1x1;9x0;". An empty list and missing data both end as no prizes, not as a refusal.
TEST_F(TurntableRequestsTest, ADrawEndsOnceWithPrizesARefusalOrNoPrizes) {
  const struct {
    const char* name;
    Json reply;
    std::vector<std::string> calls;
  } rows[] = {
      {"one prize",
       {{"code", "200"}, {"data", {{"list", {{{"mid", 3}, {"amount", 2}}}}}}},
       {"prizes:3x2;"}},
      {"number code, two prizes",
       {{"code", 200}, {"data", {{"list", {{{"mid", "1"}, {"amount", 1}}, 7, {{"mid", "9"}}}}}}},
       {"prizes:1x1;9x0;"}},
      {"empty list", {{"code", "200"}, {"data", {{"list", Json::array()}}}}, {"no prizes"}},
      {"no data", {{"code", "200"}}, {"no prizes"}},
      {"500 with msg", {{"code", "500"}, {"msg", "次数不足"}}, {"refused:次数不足"}},
      {"500 without msg", {{"code", 500}}, {"refused:(null)"}},
      {"300", {{"code", "300"}, {"msg", ""}}, {"refused:"}},
  };
  const auto role = testRole();
  TT turntable;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row registers a new reply for the same two paths and relies on it taking over from the
    // row before.
    scenario().on("operations", "POST", "/getprop/welfare").replyJson(row.reply);
    scenario().on("operations", "POST", "/getprop/bug").replyJson(row.reply);
    EXPECT_EQ(draw("/getprop/welfare",
                   [&](auto success, auto failure) {
                     turntable.getpropWelfareWithMenuID("12", "1", role, "/getprop/welfare",
                                                        success, failure);
                   }),
              row.calls);
    EXPECT_EQ(draw("/getprop/bug",
                   [&](auto success, auto failure) {
                     turntable.getpropBugWelfareWithMenuID("15", role, success, failure);
                   }),
              row.calls);
  }
  // Checked once after the loop, this covers all fourteen draws, the refused ones included.
  // Showing a refusal is left to the caller, unlike with the claims further down.
  EXPECT_TRUE(hud().events().empty()) << "a draw shows nothing itself";
}

TEST_F(TurntableRequestsTest, DrawsAndClaimsSendTheirSignedForms) {
  scenario().on("operations", "POST", "/getprop/*").replyJson({{"code", "201"}, {"msg", "m"}});
  const auto role = testRole();
  TT turntable;
  auto record = std::make_shared<CallRecord>();
  // The three draws share this callback and one record, so the count of three below means that
  // each has ended.
  auto drawFailed = [record](const DrawFailure& f) { record->record(describeDrawFailure(f)); };
  turntable.getpropWelfareWithMenuID("12", "5", role, "/getprop/welfare", nullptr, drawFailed);
  turntable.getpropWelfareWithMenuID("13", "1", role, "/getprop/superwelfare", nullptr, drawFailed);
  turntable.getpropBugWelfareWithMenuID("15", role, nullptr, drawFailed);
  turntable.getsuperpropWelfareWithMID("88", role, nullptr, nullptr);
  turntable.getpropBugsnumWithID("6", role, nullptr, nullptr);
  ASSERT_TRUE(waitForCalls(*record, 3));
  // The two claims are sent without callbacks, so the server's journal is the only sign that their
  // requests have arrived.
  ASSERT_TRUE(waitForRequest("/getprop/bugsnum"));
  ASSERT_TRUE(waitForRequest("/getprop/superprop"));

  const struct {
    const char* path;
    const char* menuId;
    const char* goodId;
    const char* remarks;
  } rows[] = {
      {"/getprop/welfare", "12", "1", "5"}, {"/getprop/superwelfare", "13", "1", "1"},
      {"/getprop/bug", "15", "1", "1"},     {"/getprop/superprop", "13", "1", "88"},
      {"/getprop/bugsnum", "15", "6", "1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    const auto sent = journal().withPath("operations", row.path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sign, devserver::SignCheck::Valid) << sent[0].signNote;
    EXPECT_EQ(sent[0].formField("menu_id"), row.menuId);
    EXPECT_EQ(sent[0].formField("good_id"), row.goodId);
    EXPECT_EQ(sent[0].formField("remarks"), row.remarks);
    EXPECT_EQ(sent[0].formField("role_id"), role.superrole_id);
    // The two ids are easily swapped: role_id carries the superrole_id, and player_id carries the
    // role's own role_id.
    EXPECT_EQ(sent[0].formField("player_id"), role.role_id);
    EXPECT_EQ(sent[0].formField("game_id"), kBundleGameId);
  }
}

TEST_F(TurntableRequestsTest, AClaimShowsItsTextOnTheMainQueueAndCallsBackOnlyOnSuccess) {
  const struct {
    const char* name;
    Json reply;
    std::vector<std::string> calls;
    std::vector<std::string> hudTexts;
  } rows[] = {
      {"200", {{"code", 200}, {"msg", "ok"}}, {R"(claimed:{"code":200,"msg":"ok"})"}, {"领取成功"}},
      {"500", {{"code", "500"}, {"msg", "已领取"}}, {}, {"已领取"}},
      {"500 without msg", {{"code", "500"}}, {}, {"(null)"}},
      // The HTTP client shows a post's "400" too.
      {"400", {{"code", "400"}, {"msg", "bad"}}, {}, {"bad", "bad"}},
  };
  const auto role = testRole();
  TT turntable;
  for (const auto& row : rows) {
    // Both claims go through the same rows, since they are expected to treat a reply alike.
    for (const bool superProp : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (superProp ? " superprop" : " bugsnum"));
      // Texts or requests left from the round before would satisfy the waits below too early and
      // spoil the exact comparison of the texts.
      hud().clear();
      journal().clear();
      const std::string path = superProp ? "/getprop/superprop" : "/getprop/bugsnum";
      scenario().on("operations", "POST", path).replyJson(row.reply);
      auto record = std::make_shared<CallRecord>();
      auto success = [record](const Json& reply) { record->record("claimed:" + reply.dump()); };
      // The failure callback records as well, so the empty call lists of the "500" and "400" rows
      // prove that a refused claim runs neither callback.
      auto failure = [record](const auto&) { record->record("failure"); };
      if (superProp)
        turntable.getsuperpropWelfareWithMID("88", role, success, failure);
      else
        turntable.getpropBugsnumWithID("6", role, success, failure);
      ASSERT_TRUE(waitForRequest(path));
      // The text appears some time after the request has arrived. The result of this wait is not
      // checked, because a text that never comes fails the comparison below, which also prints
      // what was shown. The "400" row waits for two texts.
      platform::mainQueue()->runUntil(
          [&] { return hud().errorTexts().size() >= row.hudTexts.size(); }, 10s);
      EXPECT_EQ(record->calls(), row.calls);
      EXPECT_EQ(hud().errorTexts(), row.hudTexts);
      for (const auto& event : hud().events()) EXPECT_TRUE(event.onMainThread);
    }
  }
}

TEST_F(TurntableRequestsTest, ATransportFailureReachesDrawsAndClaims) {
  // The server drops the connection without an answer, so there is no reply code to judge and both
  // calls must take their failure path.
  scenario().on("operations", "POST", "/getprop/*").reply(devserver::Reply::drop());
  const auto role = testRole();
  TT turntable;
  auto record = std::make_shared<CallRecord>();
  turntable.getpropWelfareWithMenuID(
      "12", "1", role, "/getprop/welfare", nullptr,
      [record](const DrawFailure& f) { record->record(describeDrawFailure(f)); });
  turntable.getsuperpropWelfareWithMID("88", role, nullptr,
                                       [record](const auto&) { record->record("claim failure"); });
  ASSERT_TRUE(waitForCalls(*record, 2));
  auto calls = record->calls();
  // Two requests are under way at once and may fail in either order, so the calls are sorted
  // before they are compared.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"claim failure", "transport"}));
}

}  // namespace
}  // namespace gamesdk::activity_testing
