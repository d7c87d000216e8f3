/*
 * Stores a named number and marks a weakly held view for layout when the value really changes;
 * once that view is gone, only the number is updated.
 */
#include "platform/ui/LayoutConstant.h"

#include "platform/ui/View.h"

namespace platform {

LayoutConstant::LayoutConstant(std::string name, double constant, std::weak_ptr<View> layoutView)
    : name_(std::move(name)), constant_(constant), layoutView_(std::move(layoutView)) {}

void LayoutConstant::setConstant(double constant) {
  if (constant == constant_) return;
  constant_ = constant;
  if (auto view = layoutView_.lock()) view->setNeedsLayout();
}

}  // namespace platform
