/*
 * Turns the list's scroll, layout and pan events into hooks for the header and footer, and holds
 * the state, titles and refreshing block they share. Moving to a superview attaches the pan target
 * and calls didInstall(), then placeInScrollView(); moving away undoes this through
 * willUninstall(). The base setState() only stores the state and shows its title: a subclass must
 * call executeRefreshingCallback() itself on entering Refreshing.
 */
#include "platform/ui/RefreshComponent.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

namespace platform {

RefreshComponent::RefreshComponent(double height) : View(Rect{0, 0, 0, height}), height_(height) {
  setBackgroundColor(Color::clear());
  setAutoresizingMask(AutoresizingMask::FlexibleWidth);
  stateLabel_ = std::make_shared<Label>();
  stateLabel_->setFont(Font::boldSystemFont(14));
  stateLabel_->setTextColor(Color::rgb255(90, 90, 90));
  stateLabel_->setTextAlignment(TextAlignment::Center);
  addSubview(stateLabel_);
}

RefreshComponent::~RefreshComponent() {
  if (auto pan = pan_.lock()) pan->removeTarget(panTarget_);
}

// Looked up from the superview each time, so it is null when detached or when the parent is no
// ScrollView.
ScrollView* RefreshComponent::scrollView() const {
  return dynamic_cast<ScrollView*>(superview());
}

void RefreshComponent::setTitle(std::string title, RefreshState state) {
  titles_[state] = std::move(title);
  updateStateLabel();
}

std::string RefreshComponent::titleForState(RefreshState state) const {
  auto found = titles_.find(state);
  return found == titles_.end() ? std::string() : found->second;
}

void RefreshComponent::updateStateLabel() {
  stateLabel_->setText(titleForState(state_));
  setNeedsLayout();
}

void RefreshComponent::setState(RefreshState state) {
  state_ = state;
  updateStateLabel();
}

void RefreshComponent::beginRefreshing() {
  if (state_ == RefreshState::Refreshing) return;
  pullingPercent_ = 1;
  setState(RefreshState::Refreshing);
}

void RefreshComponent::endRefreshing() {
  // Idle and NoMoreData are left as they are, so a late call cannot reopen a finished footer.
  if (state_ == RefreshState::Refreshing || state_ == RefreshState::Pulling)
    setState(RefreshState::Idle);
}

void RefreshComponent::executeRefreshingCallback() {
  postWeak(mainQueue(), this, [](RefreshComponent& self) {
    // The refresh may have ended, or the header been removed, between the post and this turn; the
    // block is then skipped.
    if (self.state_ != RefreshState::Refreshing) return;
    const RefreshingBlock block = self.refreshingBlock_;
    if (block) block();
  });
}

// ---- Following the scroll view ------------------------------------------------------

void RefreshComponent::scrollViewDidScroll() {
  ScrollView* scroll = scrollView();
  if (!scroll || isHidden()) return;
  // The hooks may lead to the removal of this component; this reference keeps it alive until the
  // call returns.
  const auto keep = weak_from_this().lock();
  const bool dragging = scroll->isDragging();
  const bool released = wasDragging_ && !dragging;
  // Stored before the hooks run, so a nested scroll event or the pan's end does not report the
  // same release again.
  wasDragging_ = dragging;
  scrollViewContentOffsetDidChange();
  // Asked again because the offset hook may have taken the component off its list.
  if (released && scrollView()) scrollViewDragDidEnd();
}

void RefreshComponent::scrollViewDidLayout() {
  if (ScrollView* scroll = scrollView()) placeInScrollView(*scroll);
}

void RefreshComponent::panStateChanged(GestureRecognizerState state) {
  switch (state) {
    case GestureRecognizerState::Began: wasDragging_ = true; break;
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled:
      // A drag that moved nothing reports its end only here.
      if (wasDragging_ && scrollView() && !isHidden()) {
        wasDragging_ = false;
        scrollViewDragDidEnd();
      }
      break;
    default: break;
  }
}

void RefreshComponent::willMoveToSuperview(View* newSuperview) {
  View::willMoveToSuperview(newSuperview);
  if (auto pan = pan_.lock()) pan->removeTarget(panTarget_);
  pan_.reset();
  // The superview is still the old one here, so the subclass can give back its inset to the right
  // list.
  if (ScrollView* old = scrollView()) willUninstall(*old);
}

void RefreshComponent::didMoveToSuperview() {
  View::didMoveToSuperview();
  ScrollView* scroll = scrollView();
  if (!scroll) return;
  wasDragging_ = false;
  auto pan = scroll->panGestureRecognizer();
  if (pan) {
    panTarget_ = pan->addTarget(bindWeak(this, [](RefreshComponent& self, GestureRecognizer& r) {
      self.panStateChanged(r.state());
    }));
    pan_ = pan;
  }
  // Insets are settled before the component is placed.
  didInstall(*scroll);
  placeInScrollView(*scroll);
}

}  // namespace platform
