/*
 * Runs the scene's layout function after the base layout; setting a function requests a new pass.
 */
#include "platform/ui/SceneView.h"

namespace platform {

void SceneView::setLayout(Layout layout) {
  layout_ = std::move(layout);
  setNeedsLayout();
}

void SceneView::layoutSubviews() {
  View::layoutSubviews();
  if (layout_) layout_(*this);
}

}  // namespace platform
