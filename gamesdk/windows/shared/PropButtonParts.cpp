/*
 * Holds the looks and the measuring that prop buttons share, so that their names, amount badges
 * and icons match. The style functions set up a label once, and the measuring functions then give
 * the sizes from which a button computes its frames. Nothing is stored here, and font sizes and
 * widths are taken as given, so the caller must scale them first.
 */
#include "gamesdk/windows/shared/internal/PropButtonParts.h"

#include <cmath>

#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/values/Blank.h"

namespace gamesdk::propbutton {
namespace {

constexpr platform::Color kPropNameColor = platform::Color::rgb255(101, 80, 46);
constexpr platform::Color kPropBadgeBackground = platform::Color::white().withAlpha(0.3);
// Points, not design units.
constexpr double kPropBadgeCornerRadius = 2;

}  // namespace

void styleName(platform::Label& name, double fontSize) {
  name.setTextColor(kPropNameColor);
  name.setTextAlignment(platform::TextAlignment::Center);
  name.setNumberOfLines(0);
  name.setFont(platform::Font::named(kFont, fontSize));
}

void styleBadge(platform::Label& num, double fontSize) {
  num.setTextColor(platform::Color::white());
  num.setBackgroundColor(kPropBadgeBackground);
  num.setCornerRadius(kPropBadgeCornerRadius);
  num.setClipsToBounds(true);
  num.setTextAlignment(platform::TextAlignment::Center);
  num.setNumberOfLines(0);
  num.setFont(platform::Font::named(kFont, fontSize));
}

// Rounded up, because a label even a fraction of a point too low could cut off the last line.
double nameHeight(const std::string& name, const platform::Font& font, double width) {
  return std::ceil(
      platform::TextMeasurer::boundingRect(name, font, {width, 0}, kNameLines).height());
}

double textWidth(const std::string& text, const platform::Font& font, double width) {
  return std::ceil(platform::TextMeasurer::boundingRect(text, font, {width, 0}).width());
}

// The cap applies to the sum, padding included: with pad 6 and cap 44, an amount 30 wide gives 36,
// while one 40 wide gives 44 instead of 46.
double badgeWidth(double amountWidth, double pad, double cap) {
  const double width = amountWidth + pad;
  return width >= cap ? cap : width;
}

void loadIcon(platform::ImageView& icon, const std::string& url) {
  // A blank URL is still handed to the icon, but without the placeholder picture.
  if (platform::isBlank(url)) {
    icon.setImageURL(url, nullptr);
    return;
  }
  icon.setImageURL(url, platform::Image::named(kIconPlaceholder));
}

std::string badgeText(const AnyRewardItem& item) {
  return std::to_string(item.amount());
}

}  // namespace gamesdk::propbutton
