/*
 * Keeps the indicator in the view tree itself rather than in a table of its own. show() builds a
 * cover with a panel inside, marks the cover with an identifier and adds it as the view's last
 * step; indicatorIn() finds it again by that mark, and hide() removes what indicatorIn() finds.
 * Showing and hiding both assert the main thread.
 */
#include "platform/ui/ViewProgressIndicator.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <cmath>

namespace platform {

namespace {

// indicatorIn() tells a cover from the view's other direct subviews by this mark alone, so a
// subview given the same identifier would be removed by hide() too.
constexpr const char* kViewProgressIdentifier = "view_progress_indicator";

}  // namespace

void ViewProgressIndicator::show(const std::shared_ptr<View>& view, const std::string& text) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!view) return;
  // Any earlier cover goes first, so calling show() twice replaces the text instead of stacking
  // two covers.
  hide(*view);
  const Rect bounds = view->bounds();
  auto cover = std::make_shared<View>(bounds);
  cover->setAccessibilityIdentifier(kViewProgressIdentifier);
  cover->setBackgroundColor(Color::clear());
  cover->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);

  auto panel = std::make_shared<View>(Rect(0, 0, kPanelSide, kPanelSide));
  panel->setBackgroundColor(Color(0, 0, 0, 0.75));
  panel->setCornerRadius(8);
  // Rounding keeps the panel's edges on whole coordinates: in bounds 375 wide the middle 187.5
  // becomes 188, and the panel runs from 143 to 233.
  panel->setCenter({std::round(bounds.midX()), std::round(bounds.midY())});
  panel->setAutoresizingMask(
      AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
      AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
  auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
  // With a text the spinner sits 10 above the middle, at y 35 of 90, to make room for the label,
  // which takes y 58 to 82.
  spinner->setCenter({kPanelSide / 2, text.empty() ? kPanelSide / 2 : kPanelSide / 2 - 10});
  spinner->startAnimating();
  panel->addSubview(spinner);
  if (!text.empty()) {
    auto label = std::make_shared<Label>(Rect(4, kPanelSide - 32, kPanelSide - 8, 24));
    label->setText(text);
    label->setFont(Font::systemFont(13));
    label->setTextColor(Color::white());
    label->setTextAlignment(TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(true);
    panel->addSubview(label);
  }
  cover->addSubview(panel);
  view->addSubview(cover);
}

// Looks the cover up afresh after each removal, because removing it changes the list of subviews
// being searched; the loop ends once no marked subview is left.
void ViewProgressIndicator::hide(View& view) {
  PLATFORM_ASSERT_MAIN_THREAD();
  while (auto cover = indicatorIn(view)) cover->removeFromSuperview();
}

std::shared_ptr<View> ViewProgressIndicator::indicatorIn(const View& view) {
  for (const auto& sub : view.subviews()) {
    if (sub->accessibilityIdentifier() == kViewProgressIdentifier) return sub;
  }
  return nullptr;
}

}  // namespace platform
