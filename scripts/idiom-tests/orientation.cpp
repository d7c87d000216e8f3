// Snippets for scripts/check-idioms --self-test: orientation named by a flag
// or scaled by hand.
#include "scripts/idiom-tests/orientation.h"

#include "platform/ui/PopupLayout.h"

namespace idiomtests {

void Twin::layout(bool portraitNow) {  // finds: orientation-flag
  bool landscape = !portraitNow;       // finds: orientation-local
  const bool tall = !landscape;        // finds: orientation-local
  const bool visible = tall;
  constexpr bool kWide = false;
  (void)visible;
  (void)kWide;
  int wide = 1;  // finds: orientation-local
  (void)wide;
  const int width = 3;
  (void)width;
  const int code = static_cast<int>(orientation_);  // finds: orientation-local
  (void)code;
  // A local named for what it decides is no flag.
  const bool trailerFirst = orientation_ == platform::DesignOrientation::Landscape;
  (void)trailerFirst;
  auto size = platform::popup::scaled(10.0);
  auto byHand = platform::scaleForLandscape(10.0);  // finds: orientation-scale
  (void)size;
  (void)byHand;
}

}  // namespace idiomtests
