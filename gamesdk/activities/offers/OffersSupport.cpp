/*
 * Stateless helpers for the offer views: some build or style views, others turn numbers and texts
 * into one another. The daily-gift functions pass straight on to the activities helpers with the
 * Holiday cell kind filled in. Both countdown texts first reduce the time to whole seconds through
 * the same helper and then split it with integer division.
 */
#include "gamesdk/activities/offers/OffersSupport.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "gamesdk/activities/common/ActivityTexts.h"
#include "gamesdk/activities/common/DayGiftClaim.h"
#include "gamesdk/activities/common/DayGiftLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAttributes.h"

namespace gamesdk::offers {

platform::DesignOrientation offersOrientation() {
  return platform::popup::isLandscape() ? platform::DesignOrientation::Landscape
                                        : platform::DesignOrientation::Portrait;
}

// The frame is used as given, so the caller scales it beforehand.
std::shared_ptr<platform::ImageView> offerPicture(std::string_view picture,
                                                  const platform::Rect& frame) {
  auto view = std::make_shared<platform::ImageView>(frame);
  view->setImageNamed(std::string(picture));
  view->setUserInteractionEnabled(true);
  return view;
}

void applyOfferDayGift(platform::Button& button, platform::DesignOrientation orientation,
                       bool claimed) {
  activities::applyDayGiftLook(
      button, activities::dayGiftLook(activities::DayGiftCell::Holiday, orientation, claimed),
      orientation);
}

void claimOfferDayGift(const std::shared_ptr<ZRContentCell>& cell,
                       const std::shared_ptr<platform::Button>& button,
                       platform::DesignOrientation orientation, const std::string& menuId) {
  activities::claimDayGift(cell, button, activities::DayGiftCell::Holiday, orientation, menuId);
}

std::shared_ptr<platform::Label> emptyListLabel(const platform::Rect& frame, std::string_view text,
                                                platform::DesignOrientation orientation) {
  auto label = std::make_shared<platform::Label>(frame);
  // The icon is an attachment inside the text, so icon and words form one line in a single label.
  platform::TextAttachment icon;
  icon.image = platform::Image::named("ZRDAXSDK.bundle/gifts/voucher_reco_icon");
  icon.bounds = platform::designRect(orientation, {0, -20, 46, 46});
  platform::AttributedString line = platform::AttributedString::withAttachment(icon);
  platform::TextAttributes style;
  style.font = platform::Font::named("Helvetica", platform::designScale(orientation, 12));
  style.foregroundColor = platform::Color::rgb255(136, 98, 69);
  line.append(text, style);
  label->setAttributedText(line);
  label->setTextAlignment(platform::TextAlignment::Left);
  // Starts hidden, so the message cannot show before a page has data and knows that its list is
  // empty.
  label->setHidden(true);
  return label;
}

platform::AttributedString offerPortraitTip(std::string_view text) {
  platform::TextAttributes style;
  // The size is a plain 10 points, not passed through designScale.
  style.font = platform::Font::named("Helvetica", 10);
  style.foregroundColor = platform::Color::rgb255(114, 68, 11);
  platform::TextShadow shadow;
  shadow.color = platform::Color::rgb255(244, 241, 233);
  shadow.offset = platform::Size{0, 1};
  shadow.blurRadius = 0;
  style.shadow = shadow;
  return platform::AttributedString(text, style);
}

namespace {

// Pads but never cuts: 5 becomes "05" and 100 stays "100".
std::string twoDigits(std::int64_t value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text = "0" + text;
  return text;
}

// A zero part becomes an empty string, so the caller can join all parts without testing each one.
std::string countPart(std::int64_t value, const char* unit) {
  return value == 0 ? std::string() : std::to_string(value) + unit;
}

}  // namespace

// 7384 seconds give 7384 / 3600 = 2 hours, 123 % 60 = 3 minutes and 4 seconds: 02:03:04.
std::string limitBuyCountText(double seconds) {
  const std::int64_t s = activities::wholeCountdownSeconds(seconds);
  return twoDigits(s / 3600) + ":" + twoDigits((s / 60) % 60) + ":" + twoDigits(s % 60);
}

// Each unit subtracts what the larger ones already cover. For 93784: 1 day, 26 - 24 = 2 hours,
// 1563 - 60 * 26 = 3 minutes and 4 seconds. At 0 only the prefix remains.
std::string timeLimitCountText(double seconds) {
  const std::int64_t s = activities::wholeCountdownSeconds(seconds);
  const std::int64_t days = s / 86400;
  const std::int64_t hours = s / 3600 - 24 * days;
  const std::int64_t minutes = s / 60 - 60 * (s / 3600);
  return "倒计时：" + countPart(days, "天") + countPart(hours, "时") + countPart(minutes, "分") +
         countPart(s % 60, "秒");
}

std::int64_t refreshSeconds(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // std::from_chars does not skip blanks, hence the loop above. It stops at the first character
  // that is not a digit, so "12abc" gives 12, and a number too large for 64 bits reports an error
  // and gives 0.
  std::int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc()) return 0;
  return value;
}

platform::AttributedString offerButtonTitle(std::string_view text, double size,
                                            platform::Color color, double strokeWidth,
                                            platform::Color strokeColor) {
  platform::TextAttributes style;
  style.font = platform::Font::named("YouSheBiaoTiHei", size);
  style.foregroundColor = color;
  style.strokeWidth = strokeWidth;
  style.strokeColor = strokeColor;
  return platform::AttributedString(text, style);
}

// Starting and cancelling a countdown must use the same key, so both build it here.
std::string limitBuyCountdownKey(const std::string& goodId, const std::string& goodName) {
  return "7-" + goodId + goodName + "xg";
}

void clearStrip(platform::ScrollView& strip) {
  // Walks a copy of the subview list, because removing a view changes the strip's own list during
  // the loop.
  for (const auto& old : std::vector<std::shared_ptr<platform::View>>(strip.subviews()))
    old->removeFromSuperview();
}

}  // namespace gamesdk::offers
