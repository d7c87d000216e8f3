#ifndef PLATFORM_UI_SCREEN_H_
#define PLATFORM_UI_SCREEN_H_
// The simulated device screen: its size in points, scale and the interface
// (status-bar) orientation. The bounds follow the interface orientation: a
// 375 x 667 phone reports 667 x 375 in landscape. Tests and the shell's
// command line set it.
#include "platform/ui/Geometry.h"

#include <cstdint>
#include <string>

namespace platform {

enum class InterfaceOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight
};

constexpr bool isLandscape(InterfaceOrientation o) {
  return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}
constexpr bool isPortrait(InterfaceOrientation o) {
  return o == InterfaceOrientation::Portrait || o == InterfaceOrientation::PortraitUpsideDown;
}

// The platform's orientation masks (bit values as there).
enum class InterfaceOrientationMask : std::uint32_t {
  Portrait = 1 << 1,
  PortraitUpsideDown = 1 << 2,
  LandscapeRight = 1 << 3,
  LandscapeLeft = 1 << 4,
  Landscape = (1 << 3) | (1 << 4),
  AllButUpsideDown = (1 << 1) | (1 << 3) | (1 << 4),
  All = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4),
};
constexpr InterfaceOrientationMask operator|(InterfaceOrientationMask l,
                                             InterfaceOrientationMask r) {
  return static_cast<InterfaceOrientationMask>(static_cast<std::uint32_t>(l) |
                                               static_cast<std::uint32_t>(r));
}
constexpr bool maskAllows(InterfaceOrientationMask mask, InterfaceOrientation o) {
  return o != InterfaceOrientation::Unknown &&
         (static_cast<std::uint32_t>(mask) & (1u << static_cast<std::uint32_t>(o))) != 0;
}

class Screen {
 public:
  // The device's screen (one per application context).
  static Screen& main();

  // (0, 0, width, height) in points in the current orientation.
  Rect bounds() const;
  // The size with the long side vertical.
  Size portraitSize() const { return portraitSize_; }
  double scale() const { return scale_; }
  InterfaceOrientation orientation() const { return orientation_; }
  // Unsafe areas (notch, home indicator) in the current orientation.
  EdgeInsets safeAreaInsets() const { return safeAreaInsets_; }

  // A size in either orientation; stored with the long side vertical.
  void setSize(Size size);
  void setScale(double scale) { scale_ = scale > 0 ? scale : 1; }
  // Prefer Application::setStatusBarOrientation, which also resizes
  // full-screen windows.
  void setOrientation(InterfaceOrientation o);
  void setSafeAreaInsets(const EdgeInsets& insets) { safeAreaInsets_ = insets; }

  // The command line's "--screen WIDTHxHEIGHT" ("667x375") and
  // "--orientation landscape|portrait|landscapeLeft|landscapeRight|portraitUpsideDown".
  // Answers false (and changes nothing) for text it does not understand.
  bool configure(const std::string& sizeText, const std::string& orientationText);
  static bool parseOrientation(const std::string& text, InterfaceOrientation& out);

  // 375 x 667 points, scale 2, portrait, no unsafe areas.
  void reset();

 private:
  Size portraitSize_{375, 667};
  double scale_ = 2;
  InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
  EdgeInsets safeAreaInsets_;
};

}  // namespace platform

#endif  // PLATFORM_UI_SCREEN_H_
