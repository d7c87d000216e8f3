/*
 * Holds the rules of the privilege menus apart from the cells: looking up records and entries,
 * building coloured texts, and turning package flags into button looks. vipClaimLook and
 * sponsorLook only decide what to show; setPrivilegeButtonState and setPrivilegeBuyTitle put such
 * a decision on a button. sponsorCountdowns picks the packages that still need a timer and gives
 * each its key. Nothing here keeps state between calls.
 */
#include "gamesdk/activities/privilege/PrivilegeLogic.h"

#include <nlohmann/json.hpp>

#include "gamesdk/activities/common/ActivityTexts.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/values/TextOf.h"

namespace gamesdk::activities {

namespace {

constexpr platform::Color kPrivilegeTextColor = platform::Color::rgb255(85, 53, 61);
constexpr platform::Color kPrivilegeMoneyRed = platform::Color::rgb255(242, 66, 66);
constexpr platform::Color kPrivilegeSubtitleRed = platform::Color::rgb255(225, 41, 87);
constexpr platform::Color kPrivilegeTitleBrown = platform::Color::rgb255(121, 94, 24);
constexpr std::string_view kPrivilegeButtonNormal = "ZRDAXSDK.bundle/gifts/time_btn_normal";
constexpr std::string_view kPrivilegeButtonDisabled = "ZRDAXSDK.bundle/gifts/time_btn_disabled";

// Where the amount starts in the money line and the subtitle (UTF-16 units).
constexpr size_t kPrivilegeAmountStart = 5;

// Text ranges count UTF-16 units while a string_view counts UTF-8 bytes, so size() would be too
// long for Chinese text: \"元\" is three bytes but one unit.
size_t privilegeUtf16Length(std::string_view text) {
  return platform::AttributedString(text).length();
}

}  // namespace

std::shared_ptr<platform::Label> privilegeLabel(const char* font, double size,
                                                platform::Color color,
                                                platform::TextAlignment alignment,
                                                platform::DesignOrientation orientation) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(platform::Font::named(font, platform::designScale(orientation, size)));
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  return label;
}

bool isVipPrivilegeMenu(std::string_view menuId) {
  return menuId == "3" || menuId == "5";
}

bool isSponsorPrivilegeMenu(std::string_view menuId) {
  return menuId == "4";
}

const ZRJHPropsModel* privilegeRecordIn(const ZRMenuData& data, const std::string& menuId) {
  return menuRecord<ZRJHPropsModel>(data, menuId);
}

const std::vector<List>& privilegeEntries(const ZRJHPropsModel& record) {
  // Static, so the returned reference stays valid when the record has no menu_info.
  static const std::vector<List> none;
  return record.menu_info ? record.menu_info->list : none;
}

// The pointer leads into the record's own list, so it is good only while that record lives and its
// list is unchanged.
const List* privilegeEntryAt(const ZRJHPropsModel& record, std::int64_t index) {
  const auto& entries = privilegeEntries(record);
  // The sign is tested first, because a negative index cast to unsigned would become a huge
  // number. With three entries, 0 to 2 pass, while -1 and 3 give null.
  if (index < 0 || static_cast<std::uint64_t>(index) >= entries.size()) return nullptr;
  return &entries[static_cast<size_t>(index)];
}

std::string privilegeClaimPath(std::string_view menuId) {
  if (menuId == "3") return "/getprop/privilege";
  if (menuId == "4") return "/getprop/privilege4";
  if (menuId == "5") return "/getprop/privilege5";
  return {};
}

// Any missing step, be it the list, its object form or the key, counts as closed.
bool privilegeRechargeOpen() {
  const auto list = platform::Bundle::mainBundle().propertyListResource("ZRJHPLIST");
  if (!list.has_value() || !list->is_object()) return false;
  const auto found = list->find("openRecharge");
  if (found == list->end()) return false;
  return platform::textOf(*found) == "1";
}

platform::AttributedString privilegeMoneyLine(std::string_view menuId, std::string_view amount,
                                              double fontSize) {
  // Both openings are two characters long, and with \"充值：\" the amount starts at unit 5 on every
  // menu. A new opening of another length would shift the red range.
  const std::string text =
      std::string(menuId == "3" ? "已经" : "累计") + "充值：" + std::string(amount) + "元";
  // The extra 1 takes in \"元\": for \"1200\" the range starts at 5 and is 5 long, covering
  // \"1200元\".
  return redRangeText(text, platform::Font::named("FZCuYuan-M03S", fontSize), kPrivilegeTextColor,
                      platform::TextRange{kPrivilegeAmountStart, privilegeUtf16Length(amount) + 1},
                      kPrivilegeMoneyRed);
}

std::string privilegeSubtitleText(std::string_view amount) {
  return "(累计充值" + std::string(amount) + "元领取)";
}

platform::AttributedString privilegeSubtitle(std::string_view amount, double fontSize) {
  // The bracket and four characters put the amount at unit 5 here too. For \"1200\" the range is 4
  // long, so \"元\" keeps the base colour, unlike in the money line.
  return redRangeText(privilegeSubtitleText(amount), platform::Font::named("Helvetica", fontSize),
                      kPrivilegeTextColor,
                      platform::TextRange{kPrivilegeAmountStart, privilegeUtf16Length(amount)},
                      kPrivilegeSubtitleRed);
}

platform::TextAttributes privilegeActiveTitle(double size,
                                              platform::DesignOrientation orientation) {
  platform::TextAttributes title;
  title.font = platform::Font::named("YouSheBiaoTiHei", platform::designScale(orientation, size));
  title.foregroundColor = platform::Color::white();
  title.strokeWidth = -2;
  title.strokeColor = kPrivilegeTitleBrown;
  return title;
}

platform::TextAttributes privilegeMutedTitle(double size, platform::DesignOrientation orientation) {
  platform::TextAttributes title;
  title.font = platform::Font::named("YouSheBiaoTiHei", platform::designScale(orientation, size));
  title.foregroundColor = kPrivilegeTitleBrown;
  return title;
}

void setPrivilegeButtonState(platform::Button& button, std::string_view title, bool enabled,
                             double titleSize, platform::DesignOrientation orientation) {
  // Disabling works by refusing touches, not by the control's disabled state. That is why both
  // looks are written to the Normal state, each call replacing the picture and title of the one
  // before.
  button.setUserInteractionEnabled(enabled);
  button.setBackgroundImage(
      platform::Image::named(enabled ? kPrivilegeButtonNormal : kPrivilegeButtonDisabled),
      platform::ControlState::Normal);
  button.setAttributedTitle(
      platform::AttributedString(title, enabled ? privilegeActiveTitle(titleSize, orientation)
                                                : privilegeMutedTitle(titleSize, orientation)),
      platform::ControlState::Normal);
}

// Sets no background picture, so the caller must have given the button one.
void setPrivilegeBuyTitle(platform::Button& button, std::string_view price, double titleSize,
                          platform::DesignOrientation orientation) {
  button.setUserInteractionEnabled(true);
  button.setAttributedTitle(
      platform::AttributedString("¥" + std::string(price) + "购买",
                                 privilegeActiveTitle(titleSize, orientation)),
      platform::ControlState::Normal);
}

VipClaimLook vipClaimLook(const List& tier) {
  // Claimed needs both flags. A tier with is_open 0 and is_get 1 falls through to the last line:
  // disabled, still titled \"一键领取\" and not reported as claimed.
  if (tier.is_open != 0 && tier.is_get != 0) return {false, "已领取", true};
  if (tier.is_open != 0) return {true, "一键领取", false};
  return {false, "一键领取", false};
}

// Open is tested before bought, so an open package that was also bought shows \"免费领取\", not
// \"立即领取\". Only a flag equal to 1 counts: an is_open of 2 is open to vipClaimLook but not here.
SponsorLook sponsorLook(const List& package) {
  const bool open = package.is_open == 1;
  const bool bought = package.is_buy == 1;
  const bool claimed = package.is_get == 1;
  SponsorLook look;
  if (open && claimed) {
    look.showGet = true;
    look.getTitle = "已领取";
  } else if (open) {
    look.showGet = true;
    look.getEnabled = true;
    look.getTitle = "免费领取";
    // Reached only when open and unclaimed; without a purchase the countdown is left alone.
    look.cancelsCountdown = bought;
  } else if (bought && claimed) {
    look.showGet = true;
    look.getTitle = "已领取";
  } else if (bought) {
    look.showGet = true;
    look.getEnabled = true;
    look.getTitle = "立即领取";
  } else {
    // Neither open nor bought: the price button appears with a free claim that stays disabled,
    // since getEnabled keeps its false default. is_get has no influence in this case.
    look.showBuy = true;
    look.showGet = true;
    look.getTitle = "免费领取";
  }
  return look;
}

std::vector<SponsorCountdown> sponsorCountdowns(const ZRJHPropsModel& record) {
  std::vector<SponsorCountdown> counting;
  for (const List& package : privilegeEntries(record)) {
    // Flags are tested for non-zero here, unlike in sponsorLook. is_buy is not looked at, so a
    // bought package that is not yet open still counts down.
    if (package.is_open != 0 || package.is_get != 0 || package.refresh_time <= 0) continue;
    // With menu \"4\", title \"A\" and ID \"7\" the key is \"4-A7\". The package is copied, so the
    // result does not depend on the record's lifetime.
    counting.push_back({record.menu_id + "-" + package.title + package.ID, package});
  }
  return counting;
}

SubviewEventData sponsorFinishPayload(const std::string& menuId) {
  return SubviewBuyOrder{{"menu_id", menuId}};
}

}  // namespace gamesdk::activities
