// The come-back privilege requests: nothing sent without the optional
// settings; with them, against the operations stand-in playing that server.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "devserver/lib/StandInServers.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/records/CoinShopRecords.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/values/RecordMapper.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::activity_testing {
namespace {

using platform::Json;
using VM = ZRJHPropsGiftsViewModel;

// Starts without the come-back settings, so a test that expects traffic must call
// configureComeBackServer before its first request.
class ComeBackRequestsTest : public ActivityApiTest {
 protected:
  void configureComeBackServer() {
    auto values = devServer().servers().settingsValues();
    values[std::string(platform::settings_keys::ComeBackServerBaseURL)] =
        values[std::string(platform::settings_keys::OperationsServerBaseURL)];
    // The request bodies below must carry this 900 as their user.
    values[std::string(platform::settings_keys::ComeBackUserId)] = "900";
    platform::Settings::install(platform::Settings(values));
  }

  // `whileInFlight` runs once both requests are sent, before the wait.
  std::shared_ptr<CallRecord> loadList(const std::function<void()>& whileInFlight = {}) {
    // The test keeps no reference to the view model after the call, so the two requests have to
    // finish without the caller holding it.
    auto record = std::make_shared<CallRecord>();
    std::make_shared<VM>()->getZuliListWithUserInfo(
        testRole(), [record](const std::vector<ZRJHShopGiftModel>& gifts) {
          // An empty result is recorded as "list:", which differs from a callback that never ran.
          std::string text = "list:";
          for (const auto& gift : gifts) text += gift.ID + ";";
          record->record(text);
        });
    // An empty std::function must not be called, as that would throw.
    if (whileInFlight) whileInFlight();
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(waitForCalls(*record, 1));
    return record;
  }
};

// Without the settings the list callback still runs, with no gifts, while the claim stays silent.
TEST_F(ComeBackRequestsTest, WithoutTheSettingsNothingIsSentAndTheListIsEmpty) {
  auto record = loadList();
  EXPECT_EQ(record->calls(), std::vector<std::string>{"list:"});
  // Had this callback run, "drawn" would be a second entry in the record.
  std::make_shared<VM>()->drawZuliWithUserInfo(testRole(), ZRJHShopGiftModel{},
                                               [record](const Json&) { record->record("drawn"); });
  // Gives a request sent by mistake time to reach the journal before it is checked to be empty.
  settleReplies();
  EXPECT_EQ(journal().size(), 0u);
  EXPECT_EQ(record->size(), 1u);
}

// The two results are joined in a fixed order, and a request that fails or is refused just adds
// nothing: with the list refused, "P1" alone is left.
TEST_F(ComeBackRequestsTest, TheListGivesTheResultsThatCameBackListFirst) {
  configureComeBackServer();
  // The list's reply leaves after the privilege request has been answered.
  auto listGate = std::make_shared<devserver::ReplyGate>();
  // Only the first row holds its list reply at the gate. It expects "L1;P1;" although the
  // privilege answer comes first, so the order cannot come from arrival.
  const struct {
    const char* name;
    devserver::Reply list;
    devserver::Reply privilege;
    const char* calls;
  } rows[] = {
      {"both", devserver::Reply::json({{"code", 200}, {"data", {{"id", "L1"}}}}).heldBy(listGate),
       devserver::Reply::json({{"code", "200"}, {"data", {{"id", "P1"}}}}), "list:L1;P1;"},
      {"list refused", devserver::Reply::json({{"code", "500"}}),
       devserver::Reply::json({{"code", "200"}, {"data", {{"id", "P1"}}}}), "list:P1;"},
      {"both failed", devserver::Reply::drop(), devserver::Reply::json({{"code", "300"}}), "list:"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row must find exactly one request per path.
    journal().clear();
    scenario().on("operations", "POST", "/comBackPrivileges/api/findComeBackList").reply(row.list);
    scenario()
        .on("operations", "POST", "/comBackPrivileges/api/getComeBackPrivilege")
        .reply(row.privilege);
    // Capturing by reference is fine here, since the lambda runs inside loadList, before the row
    // goes out of scope.
    auto record = loadList([&] {
      if (!row.list.gate) return;
      // Waits until the list reply is held and the privilege request has been logged. Opening the
      // gate earlier could let the list answer first, and the row would no longer show that the
      // order is fixed.
      EXPECT_TRUE(platform::mainQueue()->runUntil(
          [&] {
            return row.list.gate->holding() == 1 &&
                   !journal()
                        .withPath("operations", "/comBackPrivileges/api/getComeBackPrivilege")
                        .empty();
          },
          10s));
      // Must happen before loadList waits for the callback, which cannot come while the list reply
      // is held.
      row.list.gate->open();
    });
    EXPECT_EQ(record->calls(), std::vector<std::string>{row.calls});
    const auto list = journal().withPath("operations", "/comBackPrivileges/api/findComeBackList");
    const auto privilege =
        journal().withPath("operations", "/comBackPrivileges/api/getComeBackPrivilege");
    // Both requests go out in every row, whatever the other one is answered.
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(privilege.size(), 1u);
    ASSERT_TRUE(list[0].decryptedJson && privilege[0].decryptedJson);
    // The list request names a server, the privilege request below does not; both send the user
    // from the settings.
    EXPECT_EQ(*list[0].decryptedJson,
              (Json{{"gameId", kBundleGameId}, {"userId", "900"}, {"serverId", "1"}}));
    EXPECT_EQ(*privilege[0].decryptedJson, (Json{{"gameId", kBundleGameId}, {"userId", "900"}}));
  }
}

// Claims the same row twice: the first claim is granted and the second refused.
TEST_F(ComeBackRequestsTest, TheClaimSendsTheRowsItemsAsJsonText) {
  configureComeBackServer();
  scenario()
      .on("operations", "POST", "/SendItems/sendProp")
      .replyJson({{"code", "200"}, {"data", {{"ok", 1}}}});
  ZRJHShopGiftModel row;
  // The row's menuId is sent as funcType.
  row.menuId = "23";
  ZRJHGiftItems item;
  item.mid = "5";
  item.amount = 2;
  row.itemArray = {item};
  auto record = std::make_shared<CallRecord>();
  std::make_shared<VM>()->drawZuliWithUserInfo(
      testRole(), row, [record](const Json& data) { record->record(data.dump()); });
  ASSERT_TRUE(waitForCalls(*record, 1));
  EXPECT_EQ(record->calls(), std::vector<std::string>{R"({"ok":1})"});
  const auto sent = journal().withPath("operations", "/SendItems/sendProp");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(sent[0].decryptedJson);
  const Json& body = *sent[0].decryptedJson;
  // "item" is a text that contains JSON, not a nested array, so it is compared with the dumped
  // form of the items.
  EXPECT_EQ(body["item"], platform::toJson(row.itemArray).dump());
  EXPECT_EQ(body["funcType"], "23");
  EXPECT_EQ(body["superUserId"], "900");
  EXPECT_EQ(body["roleId"], "S-77");
  EXPECT_EQ(body["platformId"], "9");

  // From here on the same path refuses the claim.
  scenario()
      .on("operations", "POST", "/SendItems/sendProp")
      .replyJson({{"code", "500"}, {"msg", "已领"}});
  std::make_shared<VM>()->drawZuliWithUserInfo(testRole(), row,
                                               [record](const Json&) { record->record("again"); });
  // A refusal runs no callback, so the HUD text is the only thing to wait for.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return !hud().errorTexts().empty(); },
                                              ::test_support::kSettleLimit));
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"已领"});
  // Still the one entry of the first claim; "again" was not recorded.
  EXPECT_EQ(record->size(), 1u);
}

}  // namespace
}  // namespace gamesdk::activity_testing
