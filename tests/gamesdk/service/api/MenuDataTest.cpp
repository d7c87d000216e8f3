// Menu data and red dots against the activity scenario of the stand-in
// operations server.
#include <nlohmann/json.hpp>
#include <string>

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/values/RecordMapper.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"

namespace gamesdk::activity_testing {
namespace {

using platform::Json;
using VM = ZRJHPropsGiftsViewModel;

// The record class names, in the order of ActivityRecord's alternatives.
const char* const kMenuRecordNames[] = {"ZRTimeLimitGiftModel",      "ZRJHPropsModel",
                                        "ZRTotalChargeModel",        "ZROnlineTimeModel",
                                        "ZRHolidayGiftModel",        "ZRResourcesPropsModel",
                                        "ZRTurnTablePropsModel",     "ZRSuperTurnTableModel",
                                        "ZRBugTurnTableModel",       "ZRJHLuckFlopModel",
                                        "ZRJHInfiniteRechargeModel", "ZRJHKefuModel"};

// "id:Class" for each entry of the map, in key order.
std::string describeMap(const ActivityMenuMap& map) {
  std::string text;
  for (const auto& [id, record] : map) {
    if (!text.empty()) text += ",";
    // The name is looked up by the variant's index, so kMenuRecordNames must keep the order and
    // the length of ActivityRecord's alternatives. An alternative inserted in the middle would
    // shift the names after it, and one appended without a name here would read past the end of
    // the array.
    text += id + ":" + kMenuRecordNames[record.index()];
  }
  return text;
}

class MenuDataTest : public ActivityApiTest {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so a scenario file that cannot
  // be loaded shows up as the loader's message and not as a row of wrong menu maps.
  void SetUp() override {
    ActivityApiTest::SetUp();
    auto loaded = scenario().loadFile(devserver::activityScenarioFile());
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  }

  // The query's role_id is the role's superrole_id and its server_id is the service_id. The client
  // is expected to send this query as the caller built it.
  static Json menuQuery(const std::string& menuId) {
    const auto role = testRole();
    return {{"game_id", role.game_id},
            {"server_id", role.service_id},
            {"role_id", role.superrole_id},
            {"menu_id", menuId},
            {"super_user_id", role.super_user_id}};
  }

  // Loads one menu; the map's description after the success callback, or
  // "no callback" once the reply has been answered and handled without one.
  std::string load(VM& vm, const std::string& menuId) {
    // Both callbacks share ownership of the record, so one that comes after load has returned
    // still writes to a live object.
    auto record = std::make_shared<CallRecord>();
    vm.loadMenuDataWithDic(
        menuQuery(menuId),
        [record](const ActivityMenuMap* map) {
          record->record(map ? describeMap(*map) : "null map");
        },
        [record](const auto&) { record->record("failure"); });
    // Waiting for a callback would not do here, since some ids end without one. Only after the
    // replies have settled does an empty record mean that none came.
    settleReplies();
    if (record->size() == 0) return "no callback";
    // The one-element vector checks two things at once: exactly one callback ran, and it ran on
    // the main queue.
    EXPECT_EQ(record->onMain(), std::vector<bool>{true});
    return record->calls().front();
  }
};

// Each row gets a client of its own, so the map can hold no more than the id just loaded.
TEST_F(MenuDataTest, EachMenuIdLoadsIntoTheRecordClassOfItsNumber) {
  const struct {
    const char* menuId;
    const char* entry;  // what the map holds for it afterwards; "" for nothing
  } rows[] = {
      {"2", "ZRTimeLimitGiftModel"},
      {"3", "ZRJHPropsModel"},
      {"4", "ZRJHPropsModel"},
      {"5", "ZRJHPropsModel"},
      {"6", "ZRTotalChargeModel"},
      {"7", "ZRJHPropsModel"},
      {"8", "ZROnlineTimeModel"},
      {"9", "ZRJHPropsModel"},
      {"10", "ZRHolidayGiftModel"},
      {"11", "ZRResourcesPropsModel"},
      {"12", "ZRTurnTablePropsModel"},
      {"13", "ZRSuperTurnTableModel"},
      {"14", "ZRResourcesPropsModel"},
      {"15", "ZRBugTurnTableModel"},
      {"16", ""},
      {"17", ""},
      {"18", "ZRJHPropsModel"},
      {"19", "ZRJHLuckFlopModel"},
      {"20", "ZRJHInfiniteRechargeModel"},
      {"21", ""},
      {"22", "ZRJHKefuModel"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.menuId);
    auto vm = std::make_shared<VM>();
    // Id "6" expects "6:ZRTotalChargeModel". Id "16" expects an empty text, which still demands a
    // success callback with an empty map, because a load without a callback would return "no
    // callback".
    const std::string expected =
        std::string(row.entry).empty() ? "" : std::string(row.menuId) + ":" + row.entry;
    EXPECT_EQ(load(*vm, row.menuId), expected);
    // The journal is not cleared between rows, so the latest request is the one this row sent. The
    // assert before it keeps back() off an empty list.
    const auto sent = journal().withPath("operations", "/newmenu/index");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().queryField("game_id"), "555") << "the caller's query, the role's game";
    EXPECT_EQ(sent.back().sign, devserver::SignCheck::NotSigned);
  }
}

// A single client runs through all the loads, so each expectation is the whole map so far. The key
// keeps the caller's spelling: "07" picks the class of menu 7 but is stored as "07".
TEST_F(MenuDataTest, OneClientKeepsEarlierMenusAndOddIdsLeaveTheMapAsItWas) {
  scenario()
      .on("operations", "GET", "/newmenu/index")
      .whenQuery("menu_id", "07")
      .replyJson({{"code", 200}, {"data", {{"title", "x"}}}});
  // These replies are successful and carry data, so it is the id alone that keeps "abc" and "-3"
  // out of the map.
  for (const char* odd : {"abc", "-3"})
    scenario()
        .on("operations", "GET", "/newmenu/index")
        .whenQuery("menu_id", odd)
        .replyJson({{"code", 200}, {"data", {{"title", "x"}}}});
  auto vm = std::make_shared<VM>();
  EXPECT_EQ(load(*vm, "13"), "13:ZRSuperTurnTableModel");
  EXPECT_EQ(load(*vm, "07"), "07:ZRJHPropsModel,13:ZRSuperTurnTableModel");
  // An id that stores nothing still reports success and passes the map with its earlier entries.
  EXPECT_EQ(load(*vm, "21"), "07:ZRJHPropsModel,13:ZRSuperTurnTableModel");
  EXPECT_EQ(load(*vm, "16"), "07:ZRJHPropsModel,13:ZRSuperTurnTableModel");
  EXPECT_EQ(load(*vm, "abc"), "07:ZRJHPropsModel,13:ZRSuperTurnTableModel");
  EXPECT_EQ(load(*vm, "-3"), "07:ZRJHPropsModel,13:ZRSuperTurnTableModel");
  EXPECT_EQ(load(*vm, "500"), "no callback");
  // The load of "500" gave no map to describe, so the client's own map is read to show that it
  // kept both entries.
  EXPECT_EQ(describeMap(vm->mDict()), "07:ZRJHPropsModel,13:ZRSuperTurnTableModel");
}

TEST_F(MenuDataTest, MenuSixWithNullDataStoresAnEmptyRecord) {
  auto vm = std::make_shared<VM>();
  EXPECT_EQ(load(*vm, "6"), "6:ZRTotalChargeModel");
  // The records are compared through their JSON form. The at and get calls also throw if the entry
  // is missing or holds another class.
  EXPECT_EQ(platform::toJson(std::get<ZRTotalChargeModel>(vm->mDict().at("6"))),
            platform::toJson(ZRTotalChargeModel{}));
}

TEST_F(MenuDataTest, MenuNineTakesTheStoredSubMenusOnlyWhenThereAreAny) {
  const struct {
    const char* name;
    Json stored;  // null: nothing stored
    std::vector<std::string> ids;
  } rows[] = {
      {"none stored", nullptr, {"301"}},
      {"empty", Json::array(), {"301"}},
      {"two entries",
       {{{"id", "211"}, {"title", "金币商城"}}, {{"id", 21}, {"title", "问卷"}}},
       {"211", "21"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The standard defaults outlive a row, so each row sets or removes the key itself and does not
    // depend on what the row before left there.
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    if (row.stored.is_null())
      defaults.removeObjectForKey("kextraMenuArray");
    else
      defaults.setObject(row.stored, "kextraMenuArray");
    auto vm = std::make_shared<VM>();
    // The assert has to come before std::get, which would throw on a record of another class.
    ASSERT_EQ(load(*vm, "9"), "9:ZRJHPropsModel");
    const auto& record = std::get<ZRJHPropsModel>(vm->mDict().at("9"));
    ASSERT_TRUE(record.menu_info.has_value());
    // Without stored entries the list is the reply's own, with id 301. Stored entries take its
    // place, and the numeric id 21 comes out as the string "21".
    std::vector<std::string> ids;
    for (const auto& entry : record.menu_info->list) ids.push_back(entry.ID);
    EXPECT_EQ(ids, row.ids);
  }
}

TEST_F(MenuDataTest, MenuNineWithoutMenuInfoKeepsNoList) {
  platform::UserDefaults::standardUserDefaults().setObject(Json{{{"id", "211"}}},
                                                           "kextraMenuArray");
  auto vm = std::make_shared<VM>();
  // The data goes straight into the client without a request. It has no menu_info, and the stored
  // sub menus must not bring one into being.
  vm->setEventDataModelWithID("9", Json{{"title", "x"}});
  EXPECT_FALSE(std::get<ZRJHPropsModel>(vm->mDict().at("9")).menu_info.has_value());
}

TEST_F(MenuDataTest, AReplyAfterTheClientWasReleasedPassesANullMap) {
  // The gate holds the reply back on the server, which fixes the order the test needs: the client
  // is gone before its answer can arrive.
  auto gate = std::make_shared<devserver::ReplyGate>();
  scenario()
      .on("operations", "GET", "/newmenu/index")
      .whenQuery("menu_id", "12")
      .reply(devserver::Reply::json({{"code", "200"}, {"data", Json::object()}}).heldBy(gate));
  auto vm = std::make_shared<VM>();
  auto record = std::make_shared<CallRecord>();
  vm->loadMenuDataWithDic(
      menuQuery("12"),
      [record](const ActivityMenuMap* map) { record->record(map ? describeMap(*map) : "null"); },
      [record](const auto&) { record->record("failure"); });
  // The test holds the only strong reference it knows of, so the weak pointer expires on reset
  // only if the pending load holds none.
  std::weak_ptr<VM> released = vm;
  vm.reset();
  EXPECT_TRUE(released.expired()) << "a load does not keep its client";
  // Once the server holds one reply, the request is known to have arrived, and opening the gate
  // then lets that very reply go.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return gate->holding() == 1; }, 10s));
  gate->open();
  ASSERT_TRUE(waitForCalls(*record, 1));
  // A vanished client is reported through the success callback with a null map, not through the
  // failure callback.
  EXPECT_EQ(record->calls(), std::vector<std::string>{"null"});
}

TEST_F(MenuDataTest, RedDotsGiveTheListOrNoneWithoutData) {
  const struct {
    const char* roleId;
    std::string calls;
  } rows[] = {
      {"S-77", "list:2=1,12=0,"},
      {"no-data", "none"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.roleId);
    // The journal is emptied for each row so that the count of one below covers this row's request
    // alone.
    journal().clear();
    auto role = testRole();
    role.superrole_id = row.roleId;
    auto vm = std::make_shared<VM>();
    auto record = std::make_shared<CallRecord>();
    vm->getBootRedlistStatusWithInfoModel(
        role,
        [record](const std::optional<std::vector<ZRRedlistItem>>& list) {
          // A missing list and an empty one stay apart: the first records "none", the second would
          // record "list:" with nothing after it.
          if (!list) return record->record("none");
          std::string text = "list:";
          for (const auto& item : *list)
            text += item.menu_id + "=" + std::to_string(item.red_status) + ",";
          record->record(text);
        },
        [record](const auto&) { record->record("failure"); });
    ASSERT_TRUE(waitForCalls(*record, 1));
    EXPECT_EQ(record->calls(), std::vector<std::string>{row.calls});
    EXPECT_EQ(record->onMain(), std::vector<bool>{true});
    const auto sent = journal().withPath("operations", "/boot/redlist");
    ASSERT_EQ(sent.size(), 1u);
    // The whole query is compared, so an added or missing field fails too. Its role_id follows the
    // superrole_id replaced above.
    EXPECT_EQ(sent[0].query, (devserver::FieldList{{"game_id", kBundleGameId},
                                                   {"role_id", row.roleId},
                                                   {"server_id", "12"},
                                                   {"player_id", "G-55"}}));
  }
}

}  // namespace
}  // namespace gamesdk::activity_testing
