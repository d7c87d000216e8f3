/*
 * Draws progress as a single child view whose width is the view's width times progress_;
 * setProgress() and layout both take it from barFrame(), so resizing keeps the proportion.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

namespace platform {

ProgressView::ProgressView(const Rect& frame) : View(frame) {
  bar_ = std::make_shared<View>(barFrame());
  bar_->setBackgroundColor(progressTint_);
  setBackgroundColor(trackTint_);
  addSubview(bar_);
}

ProgressView::~ProgressView() = default;

Rect ProgressView::barFrame() const {
  const Rect b = bounds();
  return Rect{Point{0, 0}, Size{b.size.width * progress_, b.size.height}};
}

void ProgressView::setProgress(double progress, bool animated) {
  // Tested before the clamp: comparisons with NaN are false, so std::clamp would hand it on.
  if (std::isnan(progress)) progress = 0;
  progress_ = std::clamp(progress, 0.0, 1.0);
  if (animated) {
    // The block holds the bar and its target by value, so it needs nothing from this view.
    auto bar = bar_;
    const Rect target = barFrame();
    View::animate(kProgressAnimationDuration, [bar, target] { bar->setFrame(target); });
  } else {
    View::performWithoutAnimation([this] { bar_->setFrame(barFrame()); });
  }
}

void ProgressView::setProgressTintColor(const Color& color) {
  progressTint_ = color;
  bar_->setBackgroundColor(color);
}

void ProgressView::setTrackTintColor(const Color& color) {
  trackTint_ = color;
  setBackgroundColor(color);
}

void ProgressView::layoutSubviews() {
  View::layoutSubviews();
  // The fill depends on the width: progress 0.4 gives 128 on a 320-wide view, 80 on a 200-wide
  // one.
  View::performWithoutAnimation([this] { bar_->setFrame(barFrame()); });
}

}  // namespace platform
