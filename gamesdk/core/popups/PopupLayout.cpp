/*
 * Turns design measures into points for the status bar's current orientation and builds the
 * dimming cover. The orientation is read again on each call and nothing is stored, so a frame
 * computed before a rotation has to be computed anew after it.
 */
#include "gamesdk/core/popups/PopupLayout.h"

#include "platform/ui/Application.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Window.h"

namespace gamesdk::popup_layout {
namespace {

// The cover's alpha is the single-precision 0.3 of the original design.
constexpr double kCoverAlpha = static_cast<double>(0.3f);
constexpr double kCoverBlurAlpha = 0.5;

}  // namespace

bool isLandscape() {
  return platform::isLandscape(platform::Application::shared().statusBarOrientation());
}

double scaled(double designPoints) {
  return isLandscape() ? platform::scaleForLandscape(designPoints)
                       : platform::scaleForPortrait(designPoints);
}

platform::Rect scaled(const platform::Rect& design) {
  return {scaled(design.x()), scaled(design.y()), scaled(design.width()), scaled(design.height())};
}

std::shared_ptr<platform::Window> keyWindow() {
  return platform::Application::shared().keyWindow();
}

std::shared_ptr<platform::Button> makeCover(const platform::Rect& bounds) {
  auto cover = std::make_shared<platform::Button>();
  cover->setFrame(bounds);
  cover->setBackgroundColor(platform::Color::black());
  // The widened 0.3f is about 0.3000000119, so it does not compare equal to the double 0.3.
  cover->setAlpha(kCoverAlpha);
  // cover->bounds() is read after setFrame(); taken earlier, the blur would not get the size of
  // `bounds`.
  auto blur =
      std::make_shared<platform::BlurEffectView>(platform::BlurEffectStyle::Dark, cover->bounds());
  blur->setAlpha(kCoverBlurAlpha);
  cover->addSubview(blur);
  return cover;
}

}  // namespace gamesdk::popup_layout
