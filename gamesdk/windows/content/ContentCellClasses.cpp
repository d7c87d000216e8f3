/*
 * Maps menu ids to the names of the cell classes that show them, with one name per orientation.
 * Single lookups turn the id text into a number, search a fixed table and fall back to a base
 * class. Menu nine is decided separately from a stored menu list, and the list functions return
 * the names the matching lookups can produce.
 */
#include "gamesdk/windows/content/ContentCellClasses.h"

#include <array>
#include <nlohmann/json.hpp>

#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextNumbers.h"

namespace gamesdk {
namespace {

struct ClassPair {
  long menu;
  const char* landscape;
  const char* portrait;
};

constexpr std::array<ClassPair, 11> kGiftsActivityClasses{{
    {2, "ZRLimiltTimeGiftCell", "ZRPorLimiltTimeGiftCell"},
    {3, "ZRJHPrivilegeCell", "ZRPorPrivilegeCell"},
    {6, "ZRTotalChargeCell", "ZRPorTotalChargeCell"},
    {7, "ZRJHLimitBuyCell", "ZRPorJHLimitBuyCell"},
    {8, "ZROnlineWelfareCell", "ZRPorOnlineWelfareCell"},
    {9, "ZRDayWelfareCell", "ZRPorDayWelfareCell"},
    {10, "ZRHolidayWelfareCell", "ZRPorHolidayWelfareCell"},
    {18, "ZRJHLargeBillCell", "ZRJHPorLargeBillCell"},
    {19, "ZRJHLuckyCardCell", "ZRJHPorLuckyCardCell"},
    {20, "ZRJHInfiniteRechargeCell", "ZRJHPorInfiniteRechargeCell"},
    {22, "ZRKefuCenterCell", "ZRPorKefuCenterCell"},
}};
// The 0 in the base pairs is a filler: these pairs stand outside the tables and their menu is
// never compared.
constexpr ClassPair kGiftsBaseClass{0, "ZRRightViewCell", "ZRPorContentGiftCell"};
// Kept out of the table, so giftsCellClassName gives the base class for menu 21; this pair is
// reached through menuNineCellClassName.
constexpr ClassPair kQuestionnaireClass{21, "ZRQuestionnAireCell", "ZRPorQuestionnAireCell"};

constexpr std::array<ClassPair, 5> kMallActivityClasses{{
    {11, "ZRResourceCabinetCell", "ZRPorResourceCabinetCell"},
    {12, "ZRWelfareTurnTableCell", "ZRPorWelfareTurnTableCell"},
    {13, "ZRSuperTurnTableCell", "ZRPorSuperTurnTableCell"},
    {14, "ZRSponsorVIPPropsCell", "ZRPorSponsorVIPPropsCell"},
    {15, "ZRBugTurnTableCell", "ZRPorBugTurnTableCell"},
}};
constexpr ClassPair kMallBaseClass{0, "ZRPropsRightBaseCell", "ZRPorContentMallCell"};

std::string classOf(const ClassPair& pair, platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Landscape ? pair.landscape : pair.portrait;
}

}  // namespace

std::string giftsCellClassName(std::string_view menuId, platform::DesignOrientation orientation) {
  // Menu "5" becomes 5, then 3, and gives "ZRJHPrivilegeCell" in landscape. An id with no row,
  // such as "16", gives the base class.
  long menu = static_cast<long>(platform::integerValue(menuId));
  // The privilege menus share one class.
  if (menu == 4 || menu == 5) menu = 3;
  for (const auto& pair : kGiftsActivityClasses)
    if (pair.menu == menu) return classOf(pair, orientation);
  return classOf(kGiftsBaseClass, orientation);
}

std::string menuNineCellClassName(long indexRow, platform::DesignOrientation orientation) {
  // Index 5 is the row of menu 9. The position is fixed here, so adding or moving rows above it
  // would silently pick another class.
  const std::string coinShop = classOf(kGiftsActivityClasses[5], orientation);
  const std::string questionnaire = classOf(kQuestionnaireClass, orientation);
  const auto stored = platform::UserDefaults::standardUserDefaults().arrayForKey("kextraMenuArray");
  // A missing, mistyped or empty list counts as having no questionnaire.
  if (!stored || !stored->is_array() || stored->empty()) return coinShop;
  bool hasCoinShop = false;
  bool hasQuestionnaire = false;
  for (const auto& element : *stored) {
    // Elements that are not objects are skipped, so one bad entry does not hide the others.
    if (!element.is_object()) continue;
    const auto entry = platform::recordFrom<List>(element);
    if (entry.ID == "211") hasCoinShop = true;
    if (entry.ID == "21") hasQuestionnaire = true;
  }
  // With "21" alone, each row is the questionnaire. With both "21" and "211", row 1 is the
  // questionnaire and row 0 or 2 the coin shop. Without "21" the row does not matter.
  if (hasQuestionnaire && !hasCoinShop) return questionnaire;
  if (hasQuestionnaire && hasCoinShop && indexRow == 1) return questionnaire;
  return coinShop;
}

// Includes the questionnaire as well as the table and base classes, so it also covers the names
// menuNineCellClassName returns.
std::vector<std::string> giftsCellClassNames(platform::DesignOrientation orientation) {
  std::vector<std::string> names;
  for (const auto& pair : kGiftsActivityClasses) names.push_back(classOf(pair, orientation));
  names.push_back(classOf(kGiftsBaseClass, orientation));
  names.push_back(classOf(kQuestionnaireClass, orientation));
  return names;
}

// Unlike the gifts lookup, no ids are merged here: "12" in portrait gives
// "ZRPorWelfareTurnTableCell", and an id outside 11 to 15 gives the base class.
std::string mallCellClassName(std::string_view menuId, platform::DesignOrientation orientation) {
  const long menu = static_cast<long>(platform::integerValue(menuId));
  for (const auto& pair : kMallActivityClasses)
    if (pair.menu == menu) return classOf(pair, orientation);
  return classOf(kMallBaseClass, orientation);
}

// The base class comes first here, whereas giftsCellClassNames puts it after the table rows.
std::vector<std::string> mallCellClassNames(platform::DesignOrientation orientation) {
  std::vector<std::string> names{classOf(kMallBaseClass, orientation)};
  for (const auto& pair : kMallActivityClasses) names.push_back(classOf(pair, orientation));
  return names;
}

std::string privilegeRightCellClassName(long type) {
  // Both ends count: 3, 4 and 5 give the privilege cell, 2 and 6 the total-charge cell. There is
  // no orientation choice; both names are fixed.
  return type >= 3 && type <= 5 ? "ZRPorPrivilegeRightCell" : "ZRPorTotalChargeRightCell";
}

}  // namespace gamesdk
