// The welfare and offer menu records read from small replies: single
// objects where a list might be expected, fields the cells own, amounts kept
// as sent.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "gamesdk/service/records/InfiniteRechargeRecords.h"
#include "gamesdk/service/records/OfferRecords.h"
#include "gamesdk/service/records/TimeLimitGiftRecords.h"
#include "gamesdk/service/records/WelfareRecords.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {
namespace {

using platform::Json;

// Json's brace list becomes an object because each element is a pair that starts with a string.
// The id goes in as the number 1, so a test that expects the text "1" also covers the
// number-to-text rule.
template <typename R>
R withMenuInfo(const char* menuInfo) {
  return platform::recordFrom<R>(Json{{"id", 1}, {"menu_info", Json::parse(menuInfo)}});
}

// The holiday reply's list has to be an object. An array or a missing key leaves the optional
// empty, while menu_info itself is still present, so a cell must test both levels separately.
TEST(WelfareRecordsTest, HolidayListIsOneObject) {
  struct Case {
    const char* menuInfo;
    bool present;
  };
  // In the first case the prop_list holds three elements, and the middle one is the text "x". It
  // is dropped instead of becoming an empty record, so two entries remain and "b" moves up to
  // index 1.
  const Case cases[] = {
      {R"({"list":{"id":10,"title":"t","start_time":"1.1","end_time":"1.7",
                   "prop_list":[{"id":"a","is_open":"1","items":[{"amount":2}]},"x",
                                {"id":"b","total_money":30}]}})",
       true},
      {R"({"list":[{"id":10}]})", false},
      {R"({})", false},
  };
  for (const auto& c : cases) {
    const auto model = withMenuInfo<ZRHolidayGiftModel>(c.menuInfo);
    EXPECT_EQ(model.ID, "1");
    ASSERT_TRUE(model.menu_info) << c.menuInfo;
    ASSERT_EQ(model.menu_info->list.has_value(), c.present) << c.menuInfo;
  }
  // A copy, not a reference: the model is a temporary that ends with this statement, and a
  // reference into its menu_info would dangle.
  const HGList list = *withMenuInfo<ZRHolidayGiftModel>(cases[0].menuInfo).menu_info->list;
  EXPECT_EQ(list.ID, "10");
  EXPECT_EQ(list.start_time, "1.1");
  ASSERT_EQ(list.prop_list.size(), 2u);
  EXPECT_EQ(list.prop_list[0].ID, "a");
  // Conversion runs both ways: the text "1" is read into a number here, and the number 30 of the
  // second entry is read into the text "30" below.
  EXPECT_EQ(list.prop_list[0].is_open, 1);
  EXPECT_EQ(list.prop_list[0].items.at(0).amount, 2);
  EXPECT_EQ(list.prop_list[1].total_money, "30");
}

// Here items is a single object, unlike the items lists of the other records. An array, a missing
// key and a JSON null all leave it empty, and the rest of the rule is still read.
TEST(WelfareRecordsTest, OnlineTimePayRuleItemIsOneObject) {
  struct Case {
    const char* items;  // nullptr: missing
    bool present;
  };
  const Case cases[] = {{R"({"mid":"m","amount":"5"})", true},
                        {R"([{"mid":"m"}])", false},
                        {nullptr, false},
                        {"null", false}};
  for (const auto& c : cases) {
    Json rule = Json{{"pid", 4}, {"is_get", "1"}};
    // A null pointer leaves the key out altogether, while the text "null" stores a JSON null under
    // it. They are separate cases with the same expected result.
    if (c.items) rule["items"] = Json::parse(c.items);
    // Json::array forces a list. A plain brace list could be taken for an object or for the single
    // value inside it.
    Json menuInfo = {{"online_times", 90},
                     {"list", Json::array({Json{{"tid", 2}, {"pay_rules", Json::array({rule})}}})},
                     {"horizontal_title", Json::array({Json{{"id", 3}, {"title", "h"}}})}};
    const auto model = platform::recordFrom<ZROnlineTimeModel>(Json{{"menu_info", menuInfo}});
    const char* label = c.items ? c.items : "(missing)";
    ASSERT_TRUE(model.menu_info) << label;
    const auto& info = *model.menu_info;
    EXPECT_EQ(info.online_times, "90");
    EXPECT_EQ(info.horizontal_title.at(0).ID, "3");
    const OTPay_Rules& payRule = info.list.at(0).pay_rules.at(0);
    EXPECT_EQ(info.list[0].tid, "2");
    EXPECT_EQ(payRule.pid, "4");
    EXPECT_EQ(payRule.is_get, 1);
    ASSERT_EQ(payRule.items.has_value(), c.present) << label;
    // Only the first case holds an item, so the optional may be dereferenced only under this
    // condition. The text "5" must then read as the number 5.
    if (c.present) {
      EXPECT_EQ(payRule.items->mid, "m");
      EXPECT_EQ(payRule.items->amount, 5);
    }
  }
}

// Walks three levels of nested lists, from tier to row to item, with one element in each. Both
// outer levels use the key "list", so a mapping attached to the wrong level would show up here.
TEST(WelfareRecordsTest, CumulativeRechargeTiers) {
  const auto model = withMenuInfo<ZRTotalChargeModel>(R"({"total_money":12.5,"list":[
      {"id":"t1","refresh_time":"3600","day_nums":2,
       "list":[{"full_id":77,"is_get":0,"is_open":1,"items":[{"mid":"p","state":3,"itemW":9}]}]}]})");
  ASSERT_TRUE(model.menu_info);
  EXPECT_EQ(model.menu_info->total_money, "12.5");
  const TCList& tier = model.menu_info->list.at(0);
  EXPECT_EQ(tier.ID, "t1");
  EXPECT_EQ(tier.refresh_time, 3600);
  const TCSBList& row = tier.list.at(0);
  EXPECT_EQ(row.full_id, "77");
  EXPECT_EQ(row.is_open, 1);
  const TCItems& item = row.items.at(0);
  EXPECT_EQ(item.mid, "p");
  // The reply sends state 3 and itemW 9, yet both stay 0: these two fields are not filled from the
  // reply, although mid in the same object is.
  EXPECT_EQ(item.state, 0);
  EXPECT_EQ(item.itemW, 0);
}

TEST(OfferRecordsTest, TimeLimitedGiftNeverFillsTheCellsFields) {
  const auto model = withMenuInfo<ZRTimeLimitGiftModel>(R"({"gift_no":3,"refresh_time":60,
      "list":[{"good_id":1,"is_buy":"0","optional_num":"2","is_all_fixed":1,
               "temporaryDic":{"1":{"mid":"x"}},
               "fixed_gift":[{"mid":"f","state":1,"itemW":20.5,"margin":4}],
               "optional_gift":[{"mid":"o","state":"2"},{"mid":"o2"}]}]})");
  ASSERT_TRUE(model.menu_info);
  EXPECT_EQ(model.menu_info->gift_no, "3");
  EXPECT_EQ(model.menu_info->refresh_time, "60");
  const TLList& gift = model.menu_info->list.at(0);
  EXPECT_EQ(gift.good_id, "1");
  EXPECT_EQ(gift.optional_num, 2);
  // The reply carries an entry under "1", but the record keeps an empty object. It is an object
  // and not null, so a cell can add keys to it straight away.
  EXPECT_EQ(*gift.temporaryDic, Json::object());
  ASSERT_EQ(gift.fixed_gift.size(), 1u);
  ASSERT_EQ(gift.optional_gift.size(), 2u);
  // The casts give both elements one type, which a braced list in a range-for needs. The list
  // holds copies of the SlotRewardItem part, enough for the three fields checked.
  for (const SlotRewardItem& item : {static_cast<const SlotRewardItem&>(gift.fixed_gift[0]),
                                     static_cast<const SlotRewardItem&>(gift.optional_gift[0])}) {
    EXPECT_EQ(item.state, 0);
    EXPECT_EQ(item.itemW, 0);
    EXPECT_EQ(item.margin, 0);
  }
  EXPECT_EQ(gift.fixed_gift[0].mid, "f");
}

// The free and the paid items are separate lists, sent with one and two elements so that a swap of
// the two would fail the size checks.
TEST(OfferRecordsTest, ResourceCabinetEntries) {
  const auto model = withMenuInfo<ZRResourcesPropsModel>(R"({"list":[
      {"id":14,"is_open":"1","free_times":2,"money":"6","game_coin":600,"is_buy":1,
       "free_items":[{"mid":"f"}],"items":[{"mid":"a"},{"mid":"b"}]}]})");
  ASSERT_TRUE(model.menu_info);
  const RPList& entry = model.menu_info->list.at(0);
  EXPECT_EQ(entry.ID, "14");
  EXPECT_EQ(entry.is_open, 1);
  EXPECT_EQ(entry.game_coin, "600");
  EXPECT_EQ(entry.free_items.size(), 1u);
  EXPECT_EQ(entry.items.size(), 2u);
}

TEST(OfferRecordsTest, InfiniteRechargeKeepsMoneyListAsSent) {
  struct Case {
    const char* config;
    bool present;
    const char* moneyList;
  };
  // Presence and content are separate questions: an empty config object counts as present and its
  // money_list is JSON null, while an array in place of the object gives no config at all.
  const Case cases[] = {
      {R"({"money_list":[6,"30",98.0],"select_money":"30","nums":2,
           "online_time_rules":[{"online_times":"10","get_nums":1}],
           "pay_rules":[{"total_money":"100","is_get":1}]})",
       true, R"([6,"30",98.0])"},
      {R"({"money_list":[]})", true, "[]"},
      {R"({})", true, "null"},
      {R"([])", false, nullptr},
  };
  for (const auto& c : cases) {
    const auto model = platform::recordFrom<ZRJHInfiniteRechargeModel>(
        Json::parse(std::string(R"({"menu_info":{"config":)") + c.config + "}}"));
    ASSERT_TRUE(model.menu_info) << c.config;
    ASSERT_EQ(model.menu_info->config.has_value(), c.present) << c.config;
    // The last case has no config to dereference, and its moneyList is a null pointer that must
    // not reach Json::parse.
    if (!c.present) continue;
    // JSON equality tells the number 30 from the text "30", so an element converted on the way
    // would fail here. It does not tell 98 from 98.0.
    EXPECT_EQ(*model.menu_info->config->money_list, Json::parse(c.moneyList)) << c.config;
  }
  // The model needs a name here, because the config reference below points into it for the rest of
  // the test.
  const auto full = platform::recordFrom<ZRJHInfiniteRechargeModel>(
      Json::parse(std::string(R"({"menu_info":{"config":)") + cases[0].config + "}}"));
  const IRConfig& config = *full.menu_info->config;
  EXPECT_EQ(config.select_money, 30);
  EXPECT_EQ(config.nums, 2);
  EXPECT_EQ(config.online_time_rules.at(0).online_times, 10);
  EXPECT_EQ(config.pay_rules.at(0).total_money, 100);
}

}  // namespace
}  // namespace gamesdk
