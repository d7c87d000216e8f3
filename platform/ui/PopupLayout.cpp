/*
 * Turns design measures into points for the status bar's current orientation, and builds and
 * removes the views a pop-up lies on. Nothing is cached here: each conversion asks the shared
 * Application again, so sizes computed before a rotation keep the old scale until they are
 * computed anew. A cover is returned unattached, and removal is queued rather than done in place.
 */
#include "platform/ui/PopupLayout.h"

#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Window.h"

namespace platform::popup {
namespace {

// The cover's alpha is the single-precision 0.3 of the original design.
constexpr double kCoverAlpha = static_cast<double>(0.3f);
constexpr double kCoverBlurAlpha = 0.5;

}  // namespace

bool isLandscape() {
  return platform::isLandscape(Application::shared().statusBarOrientation());
}

DesignOrientation orientation() {
  return isLandscape() ? DesignOrientation::Landscape : DesignOrientation::Portrait;
}

double scaled(double designUnits) {
  return isLandscape() ? scaleForLandscape(designUnits) : scaleForPortrait(designUnits);
}

Rect scaled(const Rect& design) {
  return {scaled(design.x()), scaled(design.y()), scaled(design.width()), scaled(design.height())};
}

std::shared_ptr<Window> keyWindow() {
  return Application::shared().keyWindow();
}

std::shared_ptr<Button> makeCover(const Rect& bounds, CoverTint tint) {
  auto cover = std::make_shared<Button>();
  cover->setFrame(bounds);
  if (tint == CoverTint::Dimmed) {
    cover->setBackgroundColor(Color::black());
    cover->setAlpha(kCoverAlpha);
  } else {
    cover->setBackgroundColor(Color::clear());
  }
  // The cover's frame must be set before this, since the blur takes its size from the cover's
  // bounds.
  auto blur = std::make_shared<BlurEffectView>(BlurEffectStyle::Dark, cover->bounds());
  blur->setAlpha(kCoverBlurAlpha);
  cover->addSubview(blur);
  return cover;
}

void removeOnLaterTurn(std::initializer_list<std::shared_ptr<View>> views,
                       std::function<void()> didRemove) {
  // The views are copied into a vector because an initializer_list's array does not outlive the
  // call.
  mainQueue()->async(
      [views = std::vector<std::shared_ptr<View>>(views), didRemove = std::move(didRemove)] {
        for (const auto& view : views)
          if (view) view->removeFromSuperview();
        if (didRemove) didRemove();
      });
}

}  // namespace platform::popup
