#ifndef PLATFORM_TESTING_VIEWINSPECTION_H_
#define PLATFORM_TESTING_VIEWINSPECTION_H_
// What the UI driver reads off a view: the texts and image names it shows
// and whether it is on screen. Free functions over the kit's classes.
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

#include <string>
#include <vector>

namespace platform::testing {

// The texts a view shows itself (not its subviews'): a label's text, a
// button's title for its current state, a text view's text. Empty texts
// are left out.
std::vector<std::string> shownTexts(const View& view);

// Image names a view holds: an image view's image; a button's image and
// background image for each state that has its own ("normal",
// "highlighted", "selected", "disabled"), normal first.
struct NamedImage {
  enum class Role { Image, Background };
  Role role = Role::Image;
  // Empty for an image view.
  std::string state;
  std::string name;
  bool missing = false;
};
std::vector<NamedImage> shownImages(const View& view);

// Whether the view is a part a button builds (its title label, image view
// or background view), whose text and image the button itself reports.
bool isButtonPart(const View& view);

// "Button" for "platform::Button" (template arguments stay).
std::string shortClassName(const View& view);

// The part of the view's bounds that lies on screen, in its root's
// coordinates: not hidden or transparent (alpha below 0.01) itself or in an
// ancestor, inside the clipping ancestors and the root (a window must be
// visible). Empty when the view cannot be seen.
Rect visibleRectInRoot(const View& view);
bool isVisibleOnScreen(const View& view);

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_VIEWINSPECTION_H_
