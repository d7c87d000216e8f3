/*
 * Holds the simulated screen's size with the short side as width, and swaps the sides in bounds()
 * when the orientation is landscape. New values come in through the setters or as text through
 * configure.
 */
#include "platform/ui/Screen.h"

#include "platform/foundation/ApplicationContext.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {

Screen& Screen::main() {
  return ApplicationContext::current().service<Screen>();
}

Rect Screen::bounds() const {
  if (isLandscape(orientation_)) return {0, 0, portraitSize_.height, portraitSize_.width};
  return {0, 0, portraitSize_.width, portraitSize_.height};
}

void Screen::setSize(Size size) {
  // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
  if (!(size.width > 0) || !(size.height > 0)) return;
  // 667 x 375 and 375 x 667 are both stored as 375 x 667.
  portraitSize_ = {std::min(size.width, size.height), std::max(size.width, size.height)};
}

void Screen::setOrientation(InterfaceOrientation o) {
  if (o != InterfaceOrientation::Unknown) orientation_ = o;
}

// out is written only on a match, ignoring case; plain "landscape" gives LandscapeRight.
bool Screen::parseOrientation(const std::string& text, InterfaceOrientation& out) {
  std::string t;
  for (char c : text) t += char(std::tolower(static_cast<unsigned char>(c)));
  if (t == "portrait")
    out = InterfaceOrientation::Portrait;
  else if (t == "portraitupsidedown")
    out = InterfaceOrientation::PortraitUpsideDown;
  else if (t == "landscape" || t == "landscaperight")
    out = InterfaceOrientation::LandscapeRight;
  else if (t == "landscapeleft")
    out = InterfaceOrientation::LandscapeLeft;
  else
    return false;
  return true;
}

bool Screen::configure(const std::string& sizeText, const std::string& orientationText) {
  // Works on copies, so a bad orientation text can't leave a new size behind. An empty text keeps
  // the current value.
  Size size = portraitSize_;
  InterfaceOrientation orientation = orientation_;
  if (!sizeText.empty()) {
    const auto x = sizeText.find_first_of("xX");
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const std::string w = sizeText.substr(0, x);
    const std::string h = sizeText.substr(x + 1);
    const double width = std::strtod(w.c_str(), &end);
    // strtod must have read the whole text: for "375pt" it stops at the "p", and the size is
    // refused.
    if (w.empty() || *end != '\0') return false;
    const double height = std::strtod(h.c_str(), &end);
    if (h.empty() || *end != '\0' || !(width > 0) || !(height > 0) || width > 100000 ||
        height > 100000)
      return false;
    size = {width, height};
  }
  if (!orientationText.empty() && !parseOrientation(orientationText, orientation)) return false;
  setSize(size);
  orientation_ = orientation;
  return true;
}

void Screen::reset() {
  *this = Screen();
}

}  // namespace platform
