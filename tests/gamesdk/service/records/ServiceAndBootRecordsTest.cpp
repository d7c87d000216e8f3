// The customer-service, questionnaire, coin-shop, boot-index and push
// message records read from small replies.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/CoinShopRecords.h"
#include "gamesdk/service/records/QuestionnaireRecords.h"
#include "gamesdk/service/records/ZRJHKefuModel.h"
#include "gamesdk/service/records/ZRJHSuperMessageModel.h"
#include "platform/values/RecordMapper.h"
#include "tests/gamesdk/service/records/RecordParsing.h"

namespace gamesdk {
namespace {

using platform::Json;

using records_test::parse;

// Reads small replies into the service, shop, boot and message records and checks each field's
// conversion. The same JSON value may become text in one record and an integer in another, so the
// expectations document each record's own choice. Two tests also go the other way and write a
// record back to JSON, checking which keys appear. Some members are expected to keep their
// defaults even though the reply carries a value for them; those checks guard against mapping them
// by accident. Each test stands alone.
TEST(ServiceRecordsTest, CustomerServiceHeadAndGenericBody) {
  const auto model = parse<ZRJHKefuModel>(R"({"id":22,"menu_id":22,"open_time":"9:00",
      "open_time_type":1,"super_user_id":5,"day_gift_get":0,
      "menu_info":{"list":[{"id":"g","items":[{"amount":1}]}]}})");
  EXPECT_EQ(model.ID, "22");
  EXPECT_EQ(model.open_time_type, "1");
  EXPECT_EQ(model.super_user_id, "5");
  ASSERT_TRUE(model.menu_info);
  EXPECT_EQ(model.menu_info->list.at(0).ID, "g");
  // Writing back must give every key listed below, including rule_1 and others that the reply
  // never had.
  Json written;
  platform::writeRecord(model, written);
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  // The shared head comes first, then this record's own fields, with menu_info last. The order is
  // not alphabetical, so the check relies on Json keeping keys in the order they were written.
  const std::vector<std::string> order = {
      "rule_1",    "rule_2",         "rule_3",        "id",       "game_id",
      "title",     "role_id",        "day_gift_get",  "menu_id",  "server_id",
      "open_time", "open_time_type", "super_user_id", "menu_info"};
  EXPECT_EQ(keys, order);
}

TEST(ServiceRecordsTest, QuestionGiftKeepsTextsUnlikeTheRewardItem) {
  struct Case {
    const char* json;
    std::string amount, bind, type;
  };
  // Texts pass through unchanged, so "03 " keeps its zero and its space. Other scalars are turned
  // into text: 3 gives "3", true gives "1" and 2.5 keeps its fraction. Missing keys give "".
  const Case cases[] = {
      {R"({"amount":"3","bind":"1","type":"2"})", "3", "1", "2"},
      {R"({"amount":3,"bind":true,"type":2.5})", "3", "1", "2.5"},
      {R"({"amount":"03 "})", "03 ", "", ""},
  };
  for (const auto& c : cases) {
    const auto gift = parse<QuestionGift>(c.json);
    EXPECT_EQ(gift.amount, c.amount) << c.json;
    EXPECT_EQ(gift.bind, c.bind) << c.json;
    EXPECT_EQ(gift.type, c.type) << c.json;
  }
  // The contrast: the same amount "3" read as a reward item becomes the integer 3.
  EXPECT_EQ(parse<ZRJHQGitems>(R"({"amount":"3"})").amount, 3);
}

TEST(ServiceRecordsTest, QuestionnaireTheme) {
  const auto theme = parse<ZRJHQuestionAireModel>(R"({"themeId":2,"steps":1,
      "questionGiftList":[{"amount":"1"}],
      "list":[{"id":5,"contents":"[\"a\",\"b\"]","answerArr":["a"],"types":"2",
               "options":[{"isSelected":"1","content":"a"},{"content":"b"}]},7]})");
  EXPECT_EQ(theme.themeId, "2");
  EXPECT_EQ(theme.steps, "1");
  // The reply does hold a gift in questionGiftList, but the mapper leaves this member empty.
  EXPECT_TRUE(theme.questionGiftList.empty());
  ASSERT_EQ(theme.list.size(), 1u);
  const QuestionModel& question = theme.list[0];
  EXPECT_EQ(question.ID, "5");
  // contents is a string that happens to hold JSON; it stays text and is not decoded.
  EXPECT_EQ(question.contents, R"(["a","b"])");
  // answerArr keeps the raw JSON value, reached through a dereference, instead of being converted
  // to a typed list.
  EXPECT_EQ(*question.answerArr, Json::parse(R"(["a"])"));
  ASSERT_EQ(question.options.size(), 2u);
  // The text "1" reads as true, and the second option's missing key as false.
  EXPECT_TRUE(question.options[0].isSelected);
  EXPECT_FALSE(question.options[1].isSelected);
}

TEST(ServiceRecordsTest, CoinShopAndRecommendations) {
  const auto gift = parse<ZRJHShopGiftModel>(R"({"id":3,"status":"1","coins":50,"menuId":9,
      "items":[{"amount":2}],"itemArray":[{"mid":"x"},[]]})");
  EXPECT_EQ(gift.ID, "3");
  EXPECT_EQ(gift.status, 1);
  EXPECT_EQ(gift.coins, "50");
  EXPECT_EQ(gift.menuId, "9");
  EXPECT_EQ(gift.items.at(0).amount, 2);
  // The empty array after the object is not an item and is dropped, so one of the two elements
  // remains.
  ASSERT_EQ(gift.itemArray.size(), 1u);

  const auto game = parse<ZRJHVoucherListModel>(
      R"({"id":8,"gameName":"g","isBooking":1,"openTime":1700000000,"lanIsShoufa":true})");
  EXPECT_EQ(game.ID, "8");
  // isBooking is text, so 1 becomes "1", while lanIsShoufa below is a real bool.
  EXPECT_EQ(game.isBooking, "1");
  EXPECT_EQ(game.openTime, "1700000000");
  EXPECT_TRUE(game.lanIsShoufa);
  EXPECT_FALSE(game.lanIsYugaoShoufa);

  const auto section =
      parse<ZRJHGameRecommendListModel>(R"({"voucherList":[{"id":1}],"sectionType":"2"})");
  // Like questionGiftList, voucherList stays empty although the reply has an entry for it.
  EXPECT_TRUE(section.voucherList.empty());
  EXPECT_EQ(section.sectionType, 2);

  const auto coin = parse<ZRJHShopCoinModel>(R"({"gift_id":1,"gift_status":"2"})");
  EXPECT_EQ(coin.gift_id, "1");
  EXPECT_EQ(coin.gift_status, 2);
}

TEST(BootRecordsTest, BootIndex) {
  const auto boot = parse<ZRJHBootIndex>(R"({"menu_list":[{"menu_id":1,"first_times":"30"},
      "7",{"menu_id":"2","first_times":600,"extend_time":1}],"level_list":["1,10",5,{"a":"1,2"}]})");
  // The text "7" between the two menus is dropped; the entries around it keep their order.
  ASSERT_EQ(boot.menu_list.size(), 2u);
  EXPECT_EQ(boot.menu_list[0].menu_id, "1");
  EXPECT_EQ(boot.menu_list[0].first_times, 30);
  EXPECT_EQ(boot.menu_list[1].first_times, 600);
  // level_list holds texts, so the number 5 is kept as "5", while an object has no text form and
  // is dropped.
  EXPECT_EQ(boot.level_list, (std::vector<std::string>{"1,10", "5"}));
}

TEST(BootRecordsTest, MenuCatalogueWrittenBackWithIdOnly) {
  auto catalogue = parse<ZRJHMenuInfo>(R"({"extraSubmenuInfo":[{"id":211,"title":"商城",
      "menu_id":"9","menu_name":"m","touchRect":"x","isExpand":true}],"menuGiftInfo":[]})");
  ASSERT_EQ(catalogue.extraSubmenuInfo.size(), 1u);
  ZRJHMenuItem& item = catalogue.extraSubmenuInfo[0];
  EXPECT_EQ(item.ID, "211");
  // The reply says true, but isExpand is not read from it.
  EXPECT_FALSE(item.isExpand);
  // Gives both members non-default values by hand, so that the written JSON shows they are left
  // out whatever they hold.
  item.touchRect = platform::Rect(1, 2, 3, 4);
  item.isExpand = true;
  EXPECT_EQ(platform::toJson(item),
            Json::parse(R"({"id":"211","title":"商城","menu_id":"9","menu_name":"m"})"));
}

TEST(BootRecordsTest, PopChecksAndRedDots) {
  const auto pop = parse<ZRJHPopItem>(R"({"menu_id":21,"is_status":"1","theme_id":2})");
  EXPECT_EQ(pop.menu_id, "21");
  EXPECT_EQ(pop.is_status, 1);
  EXPECT_EQ(pop.theme_id, "2");

  const auto level = parse<ZRJHTimeLevelModel>(R"({"money":6,"items":[{"amount":"2","bind":1}]})");
  EXPECT_EQ(level.money, "6");
  EXPECT_EQ(level.items.at(0).amount, 2);

  const auto question = parse<ZRJHQuestionGiftModel>(R"({"theme_id":1,"list":[{"mid":"q"}]})");
  EXPECT_EQ(question.theme_id, "1");
  EXPECT_EQ(question.list.at(0).mid, "q");

  struct Case {
    const char* json;
    std::size_t dots;
  };
  // An entry without red_status still counts and null does not, hence 2 dots from three elements.
  // Wrong kinds or a missing data give an empty list, and data itself can be read in each row
  // because it is not an optional.
  const Case cases[] = {
      {R"({"data":{"list":[{"menu_id":2,"red_status":1},{"menu_id":"3"},null]}})", 2},
      {R"({"data":{"list":{}}})", 0},
      {R"({"data":[]})", 0},
      {R"({})", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse<ZRRedlistData>(c.json).data.list.size(), c.dots) << c.json;
  }
  // Copies the list out of the temporary record, so it remains valid after this statement.
  const auto red = parse<ZRRedlistData>(cases[0].json).data.list;
  EXPECT_EQ(red[0].menu_id, "2");
  EXPECT_EQ(red[0].red_status, 1);
  EXPECT_EQ(red[1].red_status, 0);
}

TEST(BootRecordsTest, BookedGameMessage) {
  const auto message = parse<ZRJHSuperMessageModel>(R"({"messageId":91,"messageTypeId":1100,
      "params":{"gameName":"g","openTime":1},"superUserId":"u","addTime":null})");
  EXPECT_EQ(message.messageId, "91");
  EXPECT_EQ(message.messageTypeId, "1100");
  // params stays raw JSON, so openTime is still the number 1, where the voucher record would turn
  // it into text.
  EXPECT_EQ(*message.params, Json::parse(R"({"gameName":"g","openTime":1})"));
  EXPECT_EQ(message.addTime, "");
  // Without params in the reply the member still points to a value, a JSON null, so it can be
  // dereferenced without a check.
  EXPECT_TRUE(parse<ZRJHSuperMessageModel>("{}").params->is_null());
}

}  // namespace
}  // namespace gamesdk
