/*
 * Follows the list's offset to move between Idle, Pulling and Refreshing, and holds the list open
 * by enlarging its top inset during a refresh. Outside a refresh, each offset change records the
 * list's own inset in originalInsetTop_; during one, insetTopDelta_ holds what must be added to
 * get back to it. setState() makes the visible changes and applies the inset, and restoreInset()
 * takes it back when the refresh ends, whether by endRefreshing() or by removal from the list.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

constexpr double kArrowSpacing = 20;

// Shortens the local time by its distance from now: "今天 08:05" on the same day, "03-09 08:05" in
// the same year, "2021-12-31 08:05" otherwise.
std::string formatUpdateTime(WallTime when, WallTime now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  const std::time_t n = std::chrono::system_clock::to_time_t(now);
  std::tm local{}, today{};
  localtime_r(&t, &local);
  localtime_r(&n, &today);
  // The day of the year repeats every year, so the year must match too.
  if (local.tm_year == today.tm_year && local.tm_yday == today.tm_yday)
    return fmt::format("今天 {:02}:{:02}", local.tm_hour, local.tm_min);
  // tm_mon counts from 0 and tm_year from 1900, hence the additions here and below.
  if (local.tm_year == today.tm_year)
    return fmt::format("{:02}-{:02} {:02}:{:02}", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min);
  return fmt::format("{}-{:02}-{:02} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min);
}

}  // namespace

RefreshHeader::RefreshHeader() : RefreshComponent(kHeight) {
  setTitle("下拉可以刷新", RefreshState::Idle);
  setTitle("松开立即刷新", RefreshState::Pulling);
  setTitle("正在刷新数据中...", RefreshState::Refreshing);

  lastUpdatedLabel_ = std::make_shared<Label>();
  lastUpdatedLabel_->setFont(Font::boldSystemFont(14));
  lastUpdatedLabel_->setTextColor(Color::rgb255(90, 90, 90));
  lastUpdatedLabel_->setTextAlignment(TextAlignment::Center);
  addSubview(lastUpdatedLabel_);
  updateLastUpdatedText();

  arrow_ = std::make_shared<Label>();
  arrow_->setText("↓");
  arrow_->setFont(Font::systemFont(24));
  arrow_->setTextColor(Color::rgb255(90, 90, 90));
  arrow_->setTextAlignment(TextAlignment::Center);
  addSubview(arrow_);

  spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
  addSubview(spinner_);
}

RefreshHeader::~RefreshHeader() = default;

std::shared_ptr<RefreshHeader> RefreshHeader::headerWithRefreshingBlock(RefreshingBlock block) {
  auto header = std::make_shared<RefreshHeader>();
  header->setRefreshingBlock(std::move(block));
  return header;
}

// The text is fixed when set: "今天" is not recomputed as days pass, only on the next call.
void RefreshHeader::updateLastUpdatedText() {
  lastUpdatedLabel_->setText(
      std::string("最后更新：") +
      (lastUpdated_ ? formatUpdateTime(*lastUpdated_, wallNow()) : std::string("无记录")));
}

void RefreshHeader::layoutSubviews() {
  const Rect b = bounds();
  const bool stateShown = !stateLabel()->isHidden();
  const bool timeShown = !lastUpdatedLabel_->isHidden();
  double textWidth = 0;
  // Two visible labels share the height in halves; a single one gets all of it.
  if (stateShown && timeShown) {
    stateLabel()->setFrame({0, 0, b.width(), b.height() / 2});
    lastUpdatedLabel_->setFrame({0, b.height() / 2, b.width(), b.height() / 2});
    textWidth =
        std::max(stateLabel()->sizeThatFits({}).width, lastUpdatedLabel_->sizeThatFits({}).width);
  } else if (stateShown || timeShown) {
    const auto& label = stateShown ? stateLabel() : lastUpdatedLabel_;
    label->setFrame(b);
    textWidth = label->sizeThatFits({}).width;
  }
  double centerX = b.width() / 2;
  // Arrow and spinner share one spot left of the wider text: with 320 wide and a text of 140, at
  // 160 - (70 + 20) = 70. With both labels hidden they move to the centre.
  if (textWidth > 0) centerX -= textWidth / 2 + kArrowSpacing;
  const Size arrowSize = arrow_->sizeThatFits({});
  // Bounds and centre are set instead of the frame because the arrow may carry a rotation, which a
  // frame would mix in.
  arrow_->setBounds({0, 0, arrowSize.width, arrowSize.height});
  arrow_->setCenter({centerX, b.height() / 2});
  const Size spinnerSize = spinner_->sizeThatFits({});
  spinner_->setBounds({0, 0, spinnerSize.width, spinnerSize.height});
  spinner_->setCenter({centerX, b.height() / 2});
}

void RefreshHeader::placeInScrollView(ScrollView& scroll) {
  // Above the content's origin, so it comes into view only when the list is pulled below its top.
  setFrame({0, -height(), scroll.bounds().width(), height()});
}

void RefreshHeader::willUninstall(ScrollView&) {
  // A header taken away while refreshing gives its room back at once and
  // is idle when installed again.
  if (state() == RefreshState::Refreshing) {
    uninstalling_ = true;
    // The superview is still the old list, so setState() restores that list's inset; uninstalling_
    // makes the offset change without animation.
    setState(RefreshState::Idle);
    uninstalling_ = false;
  }
}

void RefreshHeader::restoreInset(ScrollView& scroll, bool animated) {
  EdgeInsets inset = scroll.contentInset();
  // The delta is zero or negative: an inset of 124 with a delta of -60 returns to 64. Clearing it
  // makes a repeated call harmless.
  inset.top += insetTopDelta_;
  insetTopDelta_ = 0;
  scroll.setContentInset(inset);
  const Point offset = scroll.contentOffset();
  // Only a list resting in the room just removed is moved back to its top; one scrolled into its
  // content, or held by a finger, keeps its offset.
  if (offset.y < -inset.top && !scroll.isDragging())
    scroll.setContentOffset({offset.x, -inset.top}, animated);
}

void RefreshHeader::scrollViewContentOffsetDidChange() {
  ScrollView* scroll = scrollView();
  if (!scroll) return;
  const double offsetY = scroll->contentOffset().y;
  if (state() == RefreshState::Refreshing) {
    // While refreshing, the header scrolls away with the content and
    // comes back with it: the extra top inset follows the offset.
    double top = std::max(-offsetY, originalInsetTop_);
    // The inset follows the offset between the original and the original plus the height. With 64
    // and a height of 60, offset -124 gives 124, -100 gives 100, and 10 gives 64, with deltas of
    // -60, -36 and 0.
    top = std::min(top, originalInsetTop_ + height());
    EdgeInsets inset = scroll->contentInset();
    if (inset.top != top) {
      inset.top = top;
      scroll->setContentInset(inset);
    }
    insetTopDelta_ = originalInsetTop_ - top;
    return;
  }
  // Read afresh on each change outside a refresh, since the list's inset may have changed in the
  // meantime.
  originalInsetTop_ = scroll->contentInset().top;
  const double happenOffsetY = -originalInsetTop_;
  if (offsetY > happenOffsetY) {
    setPullingPercent(0);
    return;
  }
  const double pullingOffsetY = happenOffsetY - height();
  // With an inset of 64 and a height of 60 the pull starts at -64 and is complete at -124: offset
  // -94 gives 0.5. Pulling further gives more than 1.
  setPullingPercent((happenOffsetY - offsetY) / height());
  if (scroll->isDragging()) {
    // Exactly at the threshold the state is still Idle; going back to it from Pulling returns to
    // Idle, so the user can change their mind before letting go.
    if (state() == RefreshState::Idle && offsetY < pullingOffsetY)
      setState(RefreshState::Pulling);
    else if (state() == RefreshState::Pulling && offsetY >= pullingOffsetY)
      setState(RefreshState::Idle);
  } else if (state() == RefreshState::Pulling) {
    beginRefreshing();
  }
}

void RefreshHeader::setState(RefreshState newState) {
  const RefreshState old = state();
  if (newState == old) return;
  // Stored before the list is touched, so an offset change caused by the inset below is handled
  // under the new state.
  RefreshComponent::setState(newState);
  const auto keep = weak_from_this().lock();
  ScrollView* scroll = scrollView();
  switch (newState) {
    case RefreshState::Idle:
    case RefreshState::NoMoreData:
      spinner_->stopAnimating();
      arrow_->setHidden(false);
      View::animate(0.25, [this] { arrow_->setTransform(AffineTransform::identity()); });
      // Only a refresh that ends counts as an update and has an inset to restore; an abandoned
      // pull just turns the arrow back.
      if (old == RefreshState::Refreshing) {
        lastUpdated_ = wallNow();
        updateLastUpdatedText();
        if (scroll) restoreInset(*scroll, !uninstalling_);
        setPullingPercent(0);
      }
      break;
    case RefreshState::Pulling:
      spinner_->stopAnimating();
      arrow_->setHidden(false);
      View::animate(0.25,
                    [this] { arrow_->setTransform(AffineTransform::makeRotation(kPi - 1e-6)); });
      break;
    case RefreshState::Refreshing:
      arrow_->setHidden(true);
      // Reset while hidden, so that the arrow points down when it next appears.
      arrow_->setTransform(AffineTransform::identity());
      spinner_->startAnimating();
      if (scroll) {
        // After a pull, the offset handler has already recorded the inset. A refresh started from
        // code may come before any scrolling, so it is read here.
        if (old != RefreshState::Pulling) originalInsetTop_ = scroll->contentInset().top;
        const double top = originalInsetTop_ + height();
        EdgeInsets inset = scroll->contentInset();
        inset.top = top;
        scroll->setContentInset(inset);
        insetTopDelta_ = originalInsetTop_ - top;
        // Scrolls to the new top so the header shows: with an original inset of 64 and a height of
        // 60, to -124.
        scroll->setContentOffset({scroll->contentOffset().x, -top}, true);
      }
      // Posted even without a list, so a refresh begun before installation still runs its block.
      executeRefreshingCallback();
      break;
  }
}

}  // namespace platform
