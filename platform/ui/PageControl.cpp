/*
 * Draws a centred row of dots and turns taps into single page steps. The count and the current
 * page are clamped together, which keeps currentPage_ on an existing page, or 0 when there are
 * none. The setters only ask for a redraw; ValueChanged comes from endTracking alone.
 */
#include "platform/ui/PageControl.h"

#include "platform/ui/GraphicsContext.h"

#include <algorithm>

namespace platform {

void PageControl::setNumberOfPages(int n) {
  numberOfPages_ = std::max(0, n);
  // Shrinking from 5 pages to 3 while on page 4 moves to page 2. The inner max keeps the upper
  // bound at 0 for no pages, as std::clamp needs low <= high.
  currentPage_ = std::clamp(currentPage_, 0, std::max(0, numberOfPages_ - 1));
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
  setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool on) {
  hidesForSinglePage_ = on;
  setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(std::optional<Color> c) {
  pageTint_ = c;
  setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(std::optional<Color> c) {
  currentTint_ = c;
  setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int n) {
  if (n <= 0) return {0, 37};
  // Gaps lie only between dots: 3 pages take 3 * 7 + 2 * 9 = 39 points.
  return {n * kDotSize + (n - 1) * kDotSpacing, 37};
}

Size PageControl::sizeThatFits(Size) const {
  return sizeForNumberOfPages(numberOfPages_);
}

Rect PageControl::dotRect(int page) const {
  const Size row = sizeForNumberOfPages(numberOfPages_);
  // For 3 pages in bounds 100 wide starting at 0, x0 is 30.5 and the dots start at 30.5, 46.5 and
  // 62.5.
  const double x0 = bounds().x() + (bounds().width() - row.width) / 2;
  const double y = bounds().y() + (bounds().height() - kDotSize) / 2;
  return {x0 + page * (kDotSize + kDotSpacing), y, kDotSize, kDotSize};
}

void PageControl::endTracking(const Touch& touch) {
  if (!isTouchInside() || numberOfPages_ <= 0) return;
  const Point p = touch.locationInView(this);
  const int before = currentPage_;
  setCurrentPage(p.x < bounds().midX() ? currentPage_ - 1 : currentPage_ + 1);
  // A tap past either end is clamped back to the same page and sends nothing.
  if (currentPage_ != before) sendActions(ControlEvents::ValueChanged);
}

void PageControl::draw(GraphicsContext& context, const Rect&) const {
  if (numberOfPages_ <= 0 || (hidesForSinglePage_ && numberOfPages_ == 1)) return;
  for (int i = 0; i < numberOfPages_; ++i) {
    context.beginPath();
    context.addEllipse(dotRect(i));
    context.setFillColor(i == currentPage_ ? currentTint_.value_or(Color::white())
                                           : pageTint_.value_or(Color::white().withAlpha(0.2)));
    context.fillPath();
  }
}

}  // namespace platform
