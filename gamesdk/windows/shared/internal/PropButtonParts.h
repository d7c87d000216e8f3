#ifndef GAMESDK_WINDOWS_SHARED_INTERNAL_PROPBUTTONPARTS_H_
#define GAMESDK_WINDOWS_SHARED_INTERNAL_PROPBUTTONPARTS_H_
// What the two prop buttons share: their fixed looks, the measuring of the
// name and the amount, and the icon request.
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk {

class AnyRewardItem;

namespace propbutton {

inline constexpr const char* kFrame = "ZRDAXSDK.bundle/gifts/time_ptopsbg";
inline constexpr const char* kAddFrame = "ZRDAXSDK.bundle/gifts/time_gift_add";
inline constexpr const char* kMask = "ZRDAXSDK.bundle/gifts/time_gift_masking";
// Shown while an icon loads and when it cannot be loaded.
inline constexpr const char* kIconPlaceholder = "ZRDAXSDK.bundle/gifts/props_icon_placeholder";
inline constexpr const char* kFont = "FZCuYuan-M03S";

// The name's colour and alignment, the badge's look (white on white 0.3,
// corner radius 2 points, clipped, centred), both wrapping without limit.
void styleName(platform::Label& name, double fontSize);
void styleBadge(platform::Label& num, double fontSize);

// The most lines a name shows. Names of the product's items take one or
// two lines; the longest take six at the narrowest width a host measures
// them at (a portrait host's 48 units on a landscape screen). Every host's
// strip shows no more than the first two or three lines (the name starts
// 40 units into a 65-unit row) and a grid's next row starts 30 units below
// the name. A longer name shows its first six lines, the last ending in an
// ellipsis, and is laid out only that far.
inline constexpr int kNameLines = 6;

// The height of the name wrapped at `width` points in `font`, at most
// kNameLines lines, rounded up.
double nameHeight(const std::string& name, const platform::Font& font, double width);
// The width of the text's box within `width` points in `font`, rounded up.
double textWidth(const std::string& text, const platform::Font& font, double width);

// The badge's width: A + pad, or the cap once A + pad reaches it.
double badgeWidth(double amountWidth, double pad, double cap);

// Starts the icon's load: the placeholder meanwhile and when it fails;
// nothing at all for a blank address.
void loadIcon(platform::ImageView& icon, const std::string& url);

// The badge text: the amount in decimal.
std::string badgeText(const AnyRewardItem& item);

}  // namespace propbutton
}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_SHARED_INTERNAL_PROPBUTTONPARTS_H_
