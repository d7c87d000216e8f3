/*
 * Starts loading from three places, a tap on the text, scrolling far enough, or the end of a drag,
 * each of which acts only in Idle and ends in beginRefreshing(). setState() then runs the spinner
 * and posts the block. Separately, the footer reserves its height in the list's bottom inset while
 * installed and visible; insetApplied_ records this so that install, removal and hiding add or
 * subtract it once.
 */
#include "platform/ui/RefreshFooter.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform {

namespace {
constexpr double kSpinnerSpacing = 20;
}

RefreshFooter::RefreshFooter() : RefreshComponent(kHeight) {
  setTitle("点击或上拉加载更多", RefreshState::Idle);
  setTitle("正在加载更多的数据...", RefreshState::Refreshing);
  setTitle("已全部加载完毕", RefreshState::NoMoreData);

  spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
  addSubview(spinner_);

  stateLabel()->setUserInteractionEnabled(true);
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->addTarget([this](GestureRecognizer& recognizer) {
    // Taps during a refresh or after the last page do nothing.
    if (recognizer.state() == GestureRecognizerState::Recognized && state() == RefreshState::Idle &&
        !isHidden())
      beginRefreshing();
  });
  stateLabel()->addGestureRecognizer(tap);
}

RefreshFooter::~RefreshFooter() = default;

std::shared_ptr<RefreshFooter> RefreshFooter::footerWithRefreshingBlock(RefreshingBlock block) {
  auto footer = std::make_shared<RefreshFooter>();
  footer->setRefreshingBlock(std::move(block));
  return footer;
}

void RefreshFooter::endRefreshingWithNoMoreData() {
  setState(RefreshState::NoMoreData);
}

void RefreshFooter::resetNoMoreData() {
  if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
}

void RefreshFooter::setRefreshingTitleHidden(bool hidden) {
  refreshingTitleHidden_ = hidden;
  // In other states the flag only takes effect when the next refresh starts.
  if (state() == RefreshState::Refreshing) stateLabel()->setHidden(hidden);
}

void RefreshFooter::setState(RefreshState state) {
  // Entering Refreshing twice would post the refreshing block twice.
  if (state == this->state()) return;
  RefreshComponent::setState(state);
  if (state == RefreshState::Refreshing) {
    spinner_->startAnimating();
    if (refreshingTitleHidden_) stateLabel()->setHidden(true);
    executeRefreshingCallback();
  } else {
    spinner_->stopAnimating();
    // Undone only when the flag is on, so a label the owner hid for good stays hidden.
    if (refreshingTitleHidden_) stateLabel()->setHidden(false);
  }
}

void RefreshFooter::layoutSubviews() {
  const Rect b = bounds();
  stateLabel()->setFrame(b);
  double centerX = b.width() / 2;
  // The spinner sits left of the centred text: with 320 wide and a text of 120, at 160 - (60 + 20)
  // = 80. Without a visible text it takes the centre.
  if (!stateLabel()->isHidden() && !stateLabel()->text().empty())
    centerX -= stateLabel()->sizeThatFits({}).width / 2 + kSpinnerSpacing;
  const Size spinnerSize = spinner_->sizeThatFits({});
  spinner_->setBounds({0, 0, spinnerSize.width, spinnerSize.height});
  spinner_->setCenter({centerX, b.height() / 2});
}

void RefreshFooter::adjustBottomInset(ScrollView& scroll, double delta) {
  EdgeInsets inset = scroll.contentInset();
  // Changed by a difference, not set, so that bottom inset from elsewhere is kept.
  inset.bottom += delta;
  scroll.setContentInset(inset);
}

void RefreshFooter::didInstall(ScrollView& scroll) {
  // A footer hidden before it is installed takes no room; setHidden(false) adds it later.
  if (!isHidden() && !insetApplied_) {
    adjustBottomInset(scroll, height());
    insetApplied_ = true;
  }
}

void RefreshFooter::willUninstall(ScrollView& scroll) {
  if (insetApplied_) {
    adjustBottomInset(scroll, -height());
    insetApplied_ = false;
  }
}

void RefreshFooter::setHidden(bool hidden) {
  const bool was = isHidden();
  RefreshComponent::setHidden(hidden);
  ScrollView* scroll = scrollView();
  // Without a list only the flag changes, and didInstall() reads it on installation.
  if (!scroll || was == hidden) return;
  if (hidden && insetApplied_) {
    adjustBottomInset(*scroll, -height());
    insetApplied_ = false;
  } else if (!hidden && !insetApplied_) {
    adjustBottomInset(*scroll, height());
    insetApplied_ = true;
    placeInScrollView(*scroll);
  }
}

void RefreshFooter::placeInScrollView(ScrollView& scroll) {
  // Just past the end of the content, in the room the bottom inset opens.
  setFrame({0, scroll.contentSize().height, scroll.bounds().width(), height()});
}

void RefreshFooter::scrollViewContentOffsetDidChange() {
  ScrollView* scroll = scrollView();
  // A y of 0 means the footer has not been placed yet or the list has no content, so nothing loads
  // by itself.
  if (!scroll || state() != RefreshState::Idle || !automaticallyRefresh_ || frame().y() == 0)
    return;
  const double contentHeight = scroll->contentSize().height;
  const EdgeInsets inset = scroll->contentInset();
  if (inset.top + contentHeight <= scroll->bounds().height())
    return;  // short content loads when a drag ends
  // The inset already holds the footer's height, hence the subtraction. With content 1000, view
  // 600, height 44 and bottom inset 44, the trigger is 400 + 44 + 44 - 44 = 444, where the whole
  // footer shows; at a percent of 0.5 it is 422.
  const double trigger = contentHeight - scroll->bounds().height() + height() * triggerPercent_ +
                         inset.bottom - height();
  if (scroll->contentOffset().y >= trigger) beginRefreshing();
}

void RefreshFooter::scrollViewDragDidEnd() {
  ScrollView* scroll = scrollView();
  // The offset hook runs first on a scroll event and may already have started the refresh.
  // automaticallyRefresh_ is not consulted here, so a drag ending at the bottom loads even when it
  // is off.
  if (!scroll || state() != RefreshState::Idle) return;
  const double contentHeight = scroll->contentSize().height;
  const EdgeInsets inset = scroll->contentInset();
  const double offsetY = scroll->contentOffset().y;
  const double viewHeight = scroll->bounds().height();
  if (inset.top + contentHeight <= viewHeight) {
    // An offset below -inset.top is a pull down past the top, which is left to the header.
    if (offsetY >= -inset.top) beginRefreshing();
  } else if (offsetY >= contentHeight + inset.bottom - viewHeight) {
    beginRefreshing();
  }
}

}  // namespace platform
