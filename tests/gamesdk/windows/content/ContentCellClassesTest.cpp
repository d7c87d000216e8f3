// Which class a content table shows for a menu id, in both families and
// orientations, and the menu-9 switch between the coin shop and the
// questionnaire.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "gamesdk/windows/content/ContentCellClasses.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/ContextTest.h"

namespace gamesdk {
namespace {

using platform::Json;

class ContentCellClassesTest : public platform::testing::ContextTest {};

// The menu id is a text of which the leading number counts: "9abc" gives the class of 9 and "07"
// that of 7. With no leading number, as in "abc" or the empty text, the base cell is chosen, as it
// is for numbers without a class of their own.
TEST_F(ContentCellClassesTest, GiftsClassesByMenuId) {
  const struct {
    const char* menu;
    const char* landscape;
    const char* portrait;
  } rows[] = {
      {"0", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"1", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"2", "ZRLimiltTimeGiftCell", "ZRPorLimiltTimeGiftCell"},
      {"3", "ZRJHPrivilegeCell", "ZRPorPrivilegeCell"},
      {"4", "ZRJHPrivilegeCell", "ZRPorPrivilegeCell"},
      {"5", "ZRJHPrivilegeCell", "ZRPorPrivilegeCell"},
      {"6", "ZRTotalChargeCell", "ZRPorTotalChargeCell"},
      {"7", "ZRJHLimitBuyCell", "ZRPorJHLimitBuyCell"},
      {"8", "ZROnlineWelfareCell", "ZRPorOnlineWelfareCell"},
      {"9", "ZRDayWelfareCell", "ZRPorDayWelfareCell"},
      {"10", "ZRHolidayWelfareCell", "ZRPorHolidayWelfareCell"},
      {"11", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"12", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"13", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"14", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"15", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"16", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"17", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"18", "ZRJHLargeBillCell", "ZRJHPorLargeBillCell"},
      {"19", "ZRJHLuckyCardCell", "ZRJHPorLuckyCardCell"},
      {"20", "ZRJHInfiniteRechargeCell", "ZRJHPorInfiniteRechargeCell"},
      // The questionnaire comes only through menu 9.
      {"21", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"22", "ZRKefuCenterCell", "ZRPorKefuCenterCell"},
      {"23", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"-2", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"abc", "ZRRightViewCell", "ZRPorContentGiftCell"},
      {"9abc", "ZRDayWelfareCell", "ZRPorDayWelfareCell"},
      {"07", "ZRJHLimitBuyCell", "ZRPorJHLimitBuyCell"},
      {"", "ZRRightViewCell", "ZRPorContentGiftCell"},
  };
  // Both orientations are checked from the same row, so a menu id added for one needs its
  // counterpart for the other.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.menu);
    EXPECT_EQ(giftsCellClassName(row.menu, platform::DesignOrientation::Landscape), row.landscape);
    EXPECT_EQ(giftsCellClassName(row.menu, platform::DesignOrientation::Portrait), row.portrait);
  }
}

// The mall has its own numbering: "7" and "10" have special cells in the gifts table but give the
// base cell here, while "11" to "15" do the opposite. An id must therefore go to the function of
// its own family.
TEST_F(ContentCellClassesTest, MallClassesByMenuId) {
  const struct {
    const char* menu;
    const char* landscape;
    const char* portrait;
  } rows[] = {
      {"", "ZRPropsRightBaseCell", "ZRPorContentMallCell"},
      {"0", "ZRPropsRightBaseCell", "ZRPorContentMallCell"},
      {"7", "ZRPropsRightBaseCell", "ZRPorContentMallCell"},
      {"10", "ZRPropsRightBaseCell", "ZRPorContentMallCell"},
      {"11", "ZRResourceCabinetCell", "ZRPorResourceCabinetCell"},
      {"12", "ZRWelfareTurnTableCell", "ZRPorWelfareTurnTableCell"},
      {"13", "ZRSuperTurnTableCell", "ZRPorSuperTurnTableCell"},
      {"14", "ZRSponsorVIPPropsCell", "ZRPorSponsorVIPPropsCell"},
      {"15", "ZRBugTurnTableCell", "ZRPorBugTurnTableCell"},
      {"16", "ZRPropsRightBaseCell", "ZRPorContentMallCell"},
      {"13x", "ZRSuperTurnTableCell", "ZRPorSuperTurnTableCell"},
      {"abc", "ZRPropsRightBaseCell", "ZRPorContentMallCell"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.menu);
    EXPECT_EQ(mallCellClassName(row.menu, platform::DesignOrientation::Landscape), row.landscape);
    EXPECT_EQ(mallCellClassName(row.menu, platform::DesignOrientation::Portrait), row.portrait);
  }
}

// The counts follow from the tables above: the gifts ids lead to 12 different classes, base cell
// included, and the questionnaire makes 13. The mall has its base cell and five others. A new
// class has to raise the count here too.
TEST_F(ContentCellClassesTest, RegisteredClassListsHoldEveryClassOnce) {
  for (const auto orientation :
       {platform::DesignOrientation::Landscape, platform::DesignOrientation::Portrait}) {
    const auto gifts = giftsCellClassNames(orientation);
    EXPECT_EQ(gifts.size(), 13u);
    // A set drops repeats, so the same size as the list means that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(gifts.begin(), gifts.end()).size(), 13u);
    const auto mall = mallCellClassNames(orientation);
    EXPECT_EQ(mall.size(), 6u);
  }
  const auto portrait = giftsCellClassNames(platform::DesignOrientation::Portrait);
  // The questionnaire can't be reached through giftsCellClassName, so the tests by id would not
  // notice if it were left out of the list. The menu-9 switch returns it, which makes it necessary
  // there.
  EXPECT_NE(std::find(portrait.begin(), portrait.end(), "ZRPorQuestionnAireCell"), portrait.end());
}

// The choice depends on which entries are stored and on the row index. With both stored, index 1
// gives the questionnaire and 0 and 2 the coin shop, whatever their order in the array. With only
// one stored, it is used for each index; anything else gives day welfare.
TEST_F(ContentCellClassesTest, MenuNineSwitch) {
  const Json coinShop = {{"id", "211"}, {"title", "金币商城"}};
  const Json questionnaire = {{"id", "21"}, {"title", "问卷调查"}};
  // This id begins with both "211" and "21", so a comparison by prefix would wrongly find an
  // entry. The ids must match as a whole.
  const Json other = {{"id", "2111"}, {"title", "x"}};
  const Json numericQuestionnaire = {{"id", 21}};
  // D: day welfare (coin shop), Q: questionnaire; for indexRow 0, 1, 2.
  const struct {
    const char* name;
    // An empty optional means the key is absent, which differs from a stored empty array. Both
    // must give day welfare.
    std::optional<Json> stored;
    const char* expected;
  } rows[] = {
      {"both entries", Json::array({coinShop, questionnaire}), "DQD"},
      {"both entries, questionnaire first", Json::array({questionnaire, coinShop}), "DQD"},
      {"only the coin shop", Json::array({coinShop}), "DDD"},
      {"only the questionnaire", Json::array({questionnaire}), "QQQ"},
      {"neither", Json::array({other}), "DDD"},
      {"empty array", Json::array(), "DDD"},
      {"no key", std::nullopt, "DDD"},
      {"a text, not an array", Json("211,21"), "DDD"},
      {"an object, not an array", Json{{"id", "21"}}, "DDD"},
      {"elements that are not objects", Json::array({"21", 21, nullptr}), "DDD"},
      // A number id maps to the text "21" by the record mapper's rule.
      {"numeric id", Json::array({numericQuestionnaire}), "QQQ"},
  };
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The defaults are shared by all rows, so each row first writes or removes the key. Without
    // the removal, "no key" would still find the empty array stored by the row before it.
    if (row.stored)
      defaults.setObject(*row.stored, "kextraMenuArray");
    else
      defaults.removeObjectForKey("kextraMenuArray");
    for (long index = 0; index < 3; ++index) {
      SCOPED_TRACE(index);
      // One letter per index, so expected must be as long as the loop runs: "DQD" asks for the
      // questionnaire at index 1 only.
      const bool wantQuestionnaire = row.expected[index] == 'Q';
      EXPECT_EQ(menuNineCellClassName(index, platform::DesignOrientation::Landscape),
                wantQuestionnaire ? "ZRQuestionnAireCell" : "ZRDayWelfareCell");
      EXPECT_EQ(menuNineCellClassName(index, platform::DesignOrientation::Portrait),
                wantQuestionnaire ? "ZRPorQuestionnAireCell" : "ZRPorDayWelfareCell");
    }
  }
}

// Types 3, 4 and 5 share the privilege cell, and the other types tried get the total charge cell,
// so the latter acts as the default and not as the cell of type 6 alone. The same numbers pick the
// privilege cells in the gifts table.
TEST_F(ContentCellClassesTest, PrivilegeRightCellByType) {
  const struct {
    long type;
    const char* expected;
  } rows[] = {{3, "ZRPorPrivilegeRightCell"},   {4, "ZRPorPrivilegeRightCell"},
              {5, "ZRPorPrivilegeRightCell"},   {6, "ZRPorTotalChargeRightCell"},
              {2, "ZRPorTotalChargeRightCell"}, {0, "ZRPorTotalChargeRightCell"}};
  for (const auto& row : rows) EXPECT_EQ(privilegeRightCellClassName(row.type), row.expected);
}

}  // namespace
}  // namespace gamesdk
