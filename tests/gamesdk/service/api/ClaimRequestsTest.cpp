// The signed claim, shop and order requests against the stand-in operations
// server: what each sends, what its callbacks get and on which queue, and
// what the other codes do.
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/records/CoinShopRecords.h"
#include "gamesdk/service/records/OfferRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"

namespace gamesdk::activity_testing {
namespace {

using devserver::SignCheck;
using platform::Json;
using VM = ZRJHPropsGiftsViewModel;

// Callbacks that write what they got into a record.
VM::Failure failureInto(const std::shared_ptr<CallRecord>& record) {
  // The lambda holds its own shared pointer, so the record stays alive until the request has let
  // go of the callback. A missing text is written as "(no text)", which keeps it apart from an
  // empty one, recorded as a bare "failure:".
  return [record](const std::optional<std::string>& text) {
    record->record("failure:" + text.value_or("(no text)"));
  };
}
// The payload is dumped as compact text, so a row can pin its whole shape in one string: null
// reads "json:null" and an empty object "json:{}".
VM::JsonSuccess jsonInto(const std::shared_ptr<CallRecord>& record) {
  return [record](const Json& value) { record->record("json:" + value.dump()); };
}

// Compared as an ordered list with the names found in the sent form, so a field that is added,
// dropped, repeated or moved fails the test.
const std::vector<std::string> kFullActivityFields = {
    "game_id",     "role_id",       "role_name", "server_id", "menu_id", "good_id",
    "platform_id", "super_user_id", "player_id", "remarks",   "random",  "sign"};
// The full list without menu_id and good_id, in the same order otherwise.
const std::vector<std::string> kShortActivityFields = {
    "game_id",       "role_id",   "role_name", "server_id", "platform_id",
    "super_user_id", "player_id", "remarks",   "random",    "sign"};

// One request as the table sees it: how to start it, where it must arrive, the reply it is given
// and the text its callback must record. menuId and goodId are null in the short rows and must be
// read only when shortForm is false.
struct SignedRow {
  const char* name;
  // Starts the request and returns without waiting; the record passed in is where its callbacks
  // leave their result.
  std::function<void(VM&, const ZRJSuperRoleModel&, std::shared_ptr<CallRecord>)> call;
  const char* path;
  bool shortForm;
  const char* menuId;
  const char* goodId;
  const char* remarks;
  Json reply;
  const char* expected;  // what the success callback gets
};

// Rows that claim an infinite entry capture it by value, because the lambdas run after this
// function and its locals are gone.
std::vector<SignedRow> signedRows() {
  // Rows with this reply expect {"order_id":"A1"}: the callback gets what is under "data", without
  // the code and msg around it.
  const Json dataReply = {{"code", "200"}, {"msg", "ok"}, {"data", {{"order_id", "A1"}}}};
  RPList entry;
  entry.ID = "44";
  return {
      {"getprop",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // The three texts go out as menu_id 10, good_id 5 and remarks 9, and the caller also
         // chooses the path.
         vm.getpropWithMenuID("10", "5", "9", role, "/getprop/holiday", jsonInto(record),
                              failureInto(record));
       },
       "/getprop/holiday", false, "10", "5", "9", dataReply, R"(json:{"order_id":"A1"})"},
      {"getpropInfinite",
       [entry](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // The ID of the entry, 44, fills both good_id and remarks. The reply pairs a numeric 200
         // with a "data" that is text, and this request then hands over an empty object rather
         // than "odd".
         vm.getpropInfiniteWithMenuID("11", role, entry, "/getprop/infinite", jsonInto(record),
                                      failureInto(record));
       },
       "/getprop/infinite",
       false,
       "11",
       "44",
       "44",
       {{"code", 200}, {"data", "odd"}},
       "json:{}"},
      {"dayGift",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // The caller names only the menu; good_id and remarks are both "1". In the reply the
         // string "junk" is skipped and the numeric mid 3 becomes text, so two items remain in
         // their order: "3x2;4x1;".
         vm.dayGiftImageGetByMenuID(
             "6", role,
             [record](const std::vector<Items>& items) {
               std::string text = "items:";
               for (const auto& item : items)
                 text += item.mid + "x" + std::to_string(item.amount) + ";";
               record->record(text);
             },
             failureInto(record));
       },
       "/getprop/daymenu",
       false,
       "6",
       "1",
       "1",
       {{"code", "200"},
        {"data", {{"list", {{{"mid", 3}, {"amount", 2}}, "junk", {{"mid", "4"}, {"amount", 1}}}}}}},
       "items:3x2;4x1;"},
      {"luckFlop",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // Only the remark comes from the caller, while menu 19 and good 1 are filled in by the
         // method. Success here means that a reply arrived: even code 500 goes to the success
         // callback, whole, with its code and msg.
         vm.luckFlopGetByRemark("2", role, jsonInto(record), failureInto(record));
       },
       "/getprop/luckflop",
       false,
       "19",
       "1",
       "2",
       {{"code", 500}, {"msg", "no"}},
       R"(json:{"code":500,"msg":"no"})"},
      {"getLuckflop",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // Uses the same menu as the request above but lets the caller pick good_id and remarks.
         // It too hands over the whole reply, so the code is part of the expected text.
         vm.getLuckflopWithMenuID("19", "30", "1", role, jsonInto(record), failureInto(record));
       },
       "/luckflop/get",
       false,
       "19",
       "30",
       "1",
       {{"code", "200"}},
       R"(json:{"code":"200"})"},
      {"getAllInfinitebrush",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // The whole reply is handed over here as well, which leaves it to the caller to look at
         // the code.
         vm.getAllInfinitebrushWithMenuID("20", "1", "2", role, jsonInto(record),
                                          failureInto(record));
       },
       "/infinitebrush/getall",
       false,
       "20",
       "1",
       "2",
       {{"code", "200"}},
       R"(json:{"code":"200"})"},
      {"infinitebrushStart",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // The failure callback of this request takes a variant, either a reply or a transport
         // failure, instead of an optional text, so failureInto does not fit and the row brings
         // its own lambda.
         vm.infinitebrushStartWithRemark("1", role, "/infinitebrush/start", jsonInto(record),
                                         [record](const auto&) { record->record("tap failure"); });
       },
       "/infinitebrush/start",
       false,
       "20",
       "1",
       "1",
       {{"code", "200"}, {"msg", "3"}},
       R"(json:{"code":"200","msg":"3"})"},
      {"commonCharge",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // The path is not an argument here: this order and the infinite one below both go to
         // "/neworder/index" and differ in the form fields.
         vm.commonChargeWithMenuID("7", "70", "71", role, jsonInto(record), failureInto(record));
       },
       "/neworder/index", false, "7", "70", "71", dataReply, R"(json:{"order_id":"A1"})"},
      {"postInfiniteOrder",
       [entry](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // As in getpropInfinite, the entry's ID is sent twice, as good_id and as remarks.
         vm.postInfiniteOrderMenuID("14", entry, role, jsonInto(record), failureInto(record));
       },
       "/neworder/index", false, "14", "44", "44", dataReply, R"(json:{"order_id":"A1"})"},
      {"shopCoins",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // A short form: the role is the only input and remarks is "1". A null "data" under code
         // "200" still counts as success and arrives as JSON null.
         vm.getShopCoinsWithUserInfo(role, jsonInto(record), failureInto(record));
       },
       "/shop/coins",
       true,
       nullptr,
       nullptr,
       "1",
       {{"code", "200"}, {"data", nullptr}},
       "json:null"},
      {"shopSignin",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // An array passes through unchanged; this payload is not forced into an object.
         vm.shopSigninWithUserInfo(role, jsonInto(record), failureInto(record));
       },
       "/shop/signin",
       true,
       nullptr,
       nullptr,
       "1",
       {{"code", "200"}, {"data", {1, 2}}},
       "json:[1,2]"},
      {"shopGift",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // The list is mapped to models: the bare 5 is skipped and the numeric id 9 becomes the
         // text "9", which gives "8;9;".
         vm.getShopGiftListWithUserInfo(
             role,
             [record](const std::vector<ZRJHShopGiftModel>& gifts) {
               std::string text = "gifts:";
               for (const auto& gift : gifts) text += gift.ID + ";";
               record->record(text);
             },
             failureInto(record));
       },
       "/shop/gift",
       true,
       nullptr,
       nullptr,
       "1",
       {{"code", "200"}, {"data", {{{"id", "8"}}, 5, {{"id", 9}}}}},
       "gifts:8;9;"},
      {"shopLoopgift",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // Despite its shop path this one uses the full form, with menu 96 and good 1 set by the
         // method. Text under "data" is kept as it is, unlike in getpropInfinite, where it turns
         // into {}.
         vm.shopLoopgiftWithUserInfo(role, jsonInto(record), failureInto(record));
       },
       "/shop/loopgift",
       false,
       "96",
       "1",
       "1",
       {{"code", "200"}, {"data", "x"}},
       R"(json:"x")"},
      {"shopExchange",
       [](VM& vm, const ZRJSuperRoleModel& role, auto record) {
         // The caller's "12" is sent as good_id, next to the fixed menu 97.
         vm.shopExchangeWithUserInfo(role, "12", jsonInto(record), failureInto(record));
       },
       "/shop/exchange",
       false,
       "97",
       "12",
       "1",
       {{"code", "200"}, {"data", {{"a", 1}}}},
       R"(json:{"a":1})"},
  };
}

// Keeps the order and any repeats of the form, which a set or a map of the fields would hide.
std::vector<std::string> fieldNames(const devserver::FieldList& fields) {
  std::vector<std::string> names;
  for (const auto& [name, value] : fields) names.push_back(name);
  return names;
}

class ClaimRequestsTest : public ActivityApiTest {};

// Runs each row against its own scripted reply, then checks the callback first and the form that
// was sent second.
TEST_F(ClaimRequestsTest, EachSignedRequestSendsItsFormAndHandsOverItsPayloadOnTheSessionQueue) {
  const auto role = testRole();
  // The temporary vector lives until the loop ends, so the row references stay valid throughout.
  for (const auto& row : signedRows()) {
    SCOPED_TRACE(row.name);
    // Two rows share "/neworder/index"; without clearing, the second would find two requests where
    // exactly one is expected.
    journal().clear();
    // The reply has to be in place before the request is started.
    scenario().on("operations", "POST", row.path).replyJson(row.reply);
    auto vm = std::make_shared<VM>();
    auto record = std::make_shared<CallRecord>();
    row.call(*vm, role, record);
    // Stops the test if no callback came, since the checks below have nothing to look at in that
    // case.
    ASSERT_TRUE(waitForCalls(*record, 1));

    // Comparing the whole list also shows that the failure callback did not run and that success
    // ran once.
    EXPECT_EQ(record->calls(), std::vector<std::string>{row.expected});
    EXPECT_EQ(record->onSessionQueue(), std::vector<bool>{true});
    const auto sent = journal().withPath("operations", row.path);
    ASSERT_EQ(sent.size(), 1u);
    const auto& request = sent.front();
    EXPECT_EQ(fieldNames(request.form), row.shortForm ? kShortActivityFields : kFullActivityFields);
    EXPECT_EQ(request.sign, SignCheck::Valid) << request.signNote;
    EXPECT_EQ(request.formField("game_id"), kBundleGameId);
    // The names cross over here: role_id carries superrole_id, while the role's own role_id is
    // sent as player_id.
    EXPECT_EQ(request.formField("role_id"), role.superrole_id);
    EXPECT_EQ(request.formField("player_id"), role.role_id);
    EXPECT_EQ(request.formField("role_name"), role.role_name);
    EXPECT_EQ(request.formField("server_id"), role.service_id);
    EXPECT_EQ(request.formField("platform_id"), role.platform_id);
    EXPECT_EQ(request.formField("super_user_id"), role.super_user_id);
    EXPECT_EQ(request.formField("remarks"), row.remarks);
    // A short form must leave both fields out entirely; sending them empty would fail as well.
    if (row.shortForm) {
      EXPECT_FALSE(request.formField("menu_id").has_value());
      EXPECT_FALSE(request.formField("good_id").has_value());
    } else {
      EXPECT_EQ(request.formField("menu_id"), row.menuId);
      EXPECT_EQ(request.formField("good_id"), row.goodId);
    }
    // A missing field turns into an empty text, so the length check of five covers its absence
    // too.
    const auto random = request.formField("random").value_or("");
    EXPECT_EQ(random.size(), 5u);
  }
  // The HUD is not cleared between rows, so this covers all of them, including luckFlop with its
  // code 500.
  EXPECT_TRUE(hud().events().empty());
}

// Codes other than "200": which callback runs and what the HUD shows. The
// HTTP client adds its own "msg" for a "400".
TEST_F(ClaimRequestsTest, OtherCodesCallNothingButWhereTheRequestSaysOtherwise) {
  // An empty list in calls or hudTexts means that nothing may happen there. "exchange 400" expects
  // "bad" twice, once from the HTTP client and once from the exchange itself, whereas "exchange
  // 500" shows its msg once. Without a msg the exchange shows "(null)".
  const struct {
    const char* name;
    const char* path;
    Json reply;
    std::vector<std::string> calls;
    std::vector<std::string> hudTexts;
  } rows[] = {
      {"getprop 300", "/getprop/holiday", {{"code", 300}, {"msg", "late"}}, {}, {}},
      {"getprop 400", "/getprop/holiday", {{"code", "400"}, {"msg", "bad"}}, {}, {"bad"}},
      {"getprop number 200", "/getprop/holiday", {{"code", 200}}, {"json:{}"}, {}},
      {"exchange 500", "/shop/exchange", {{"code", "500"}, {"msg", "售罄"}}, {}, {"售罄"}},
      {"exchange 400", "/shop/exchange", {{"code", "400"}, {"msg", "bad"}}, {}, {"bad", "bad"}},
      {"exchange 500 without msg", "/shop/exchange", {{"code", "500"}}, {}, {"(null)"}},
      {"charge 300", "/neworder/index", {{"code", "300"}, {"msg", "满"}}, {}, {"满"}},
      {"day gift empty list",
       "/getprop/daymenu",
       {{"code", "200"}, {"data", {{"list", Json::array()}}}},
       {},
       {}},
      {"tap game 300",
       "/infinitebrush/end",
       {{"code", "300"}, {"msg", "x"}},
       {R"(tap:{"code":"300","msg":"x"})"},
       {}},
      {"shop gift empty",
       "/shop/gift",
       {{"code", "200"}, {"data", Json::array()}},
       {"gifts:0"},
       {}},
  };
  const auto role = testRole();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    journal().clear();
    // Texts left over from the row before would otherwise be counted as this row's.
    hud().clear();
    scenario().on("operations", "POST", row.path).replyJson(row.reply);
    auto vm = std::make_shared<VM>();
    auto record = std::make_shared<CallRecord>();
    const std::string path = row.path;
    // The path selects the method to call. A new row with a path not named here falls through to
    // the last branch and is sent as a tap game request.
    if (path == "/getprop/holiday") {
      vm->getpropWithMenuID("10", "5", "9", role, path, jsonInto(record), failureInto(record));
    } else if (path == "/shop/exchange") {
      vm->shopExchangeWithUserInfo(role, "12", jsonInto(record), failureInto(record));
    } else if (path == "/neworder/index") {
      vm->commonChargeWithMenuID("7", "1", "1", role, jsonInto(record), failureInto(record));
    } else if (path == "/getprop/daymenu") {
      vm->dayGiftImageGetByMenuID(
          "6", role, [record](const auto&) { record->record("items"); }, failureInto(record));
    } else if (path == "/shop/gift") {
      vm->getShopGiftListWithUserInfo(
          role,
          [record](const auto& gifts) { record->record("gifts:" + std::to_string(gifts.size())); },
          failureInto(record));
    } else {
      // The same method serves the end of the game, since both path and remark come from the
      // caller.
      vm->infinitebrushStartWithRemark(
          "25", role, path, jsonInto(record), [record](const auto& why) {
            // Code 300 arrives as the Json alternative, the complete reply, which sets a refusal
            // apart from a request that got no answer.
            record->record(std::holds_alternative<Json>(why) ? "tap:" + std::get<Json>(why).dump()
                                                             : "tap transport");
          });
    }
    // Many rows expect no callback at all, so the wait is for the request and not for a call.
    ASSERT_TRUE(waitForRequest(row.path));
    EXPECT_EQ(record->calls(), row.calls);
    EXPECT_EQ(hud().errorTexts(), row.hudTexts);
    // Rows without HUD events pass through this loop with nothing to check.
    for (const auto& event : hud().events()) EXPECT_TRUE(event.onMainThread);
  }
}

// Covers both shapes of failure callback: the optional text of the exchange and the variant of the
// tap game.
TEST_F(ClaimRequestsTest, ATransportFailureReachesTheFailureCallbackWithItsText) {
  scenario().on("operations", "POST", "/shop/exchange").reply(devserver::Reply::drop());
  scenario().on("operations", "POST", "/infinitebrush/start").reply(devserver::Reply::drop());
  auto vm = std::make_shared<VM>();
  auto record = std::make_shared<CallRecord>();
  vm->shopExchangeWithUserInfo(testRole(), "12", jsonInto(record), failureInto(record));
  vm->infinitebrushStartWithRemark(
      "1", testRole(), "/infinitebrush/start", jsonInto(record), [record](const auto& why) {
        record->record(std::holds_alternative<Json>(why) ? "tap reply" : "tap transport");
      });
  // Both requests write into one record and may finish in either order, so the calls are looked up
  // by content and not by position.
  ASSERT_TRUE(waitForCalls(*record, 2));
  const auto calls = record->calls();
  EXPECT_EQ(std::set<std::string>(calls.begin(), calls.end()).count("tap transport"), 1u);
  EXPECT_EQ(calls.size(), 2u);
  for (const auto& call : calls)
    if (call != "tap transport") {
      // rfind with position 0 matches only at the start, which makes this a prefix test; the
      // wording after "failure:" is left open.
      EXPECT_EQ(call.rfind("failure:", 0), 0u) << call;
    }
}

}  // namespace
}  // namespace gamesdk::activity_testing
