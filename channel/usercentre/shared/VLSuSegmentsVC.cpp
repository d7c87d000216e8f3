/*
 * Runs a row of segment buttons and a paging scroll view as two views of one choice. The button's
 * tag less 10 is the page index, which is also the index of the child controller and, times the
 * page width, the scroll offset. A tap selects the button and scrolls; the end of the scroll loads
 * the child's view. A swipe goes the other way, loading the page first and then selecting its
 * button. Layout recomputes the frames from the view's size and puts the chosen page back in
 * place.
 */
#include "channel/usercentre/shared/VLSuSegmentsVC.h"

#include <algorithm>
#include <cmath>

#include "channel/ui/VLImage.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace channel {

namespace {

constexpr double kSegmentsHeight = 36;
constexpr double kSegmentsGap = 21;
constexpr platform::Color kSegmentsPurple = platform::Color::hex(0x6137E7);

}  // namespace

void VLSuSegmentsVC::viewDidLoad() {
  VLSuTabRootVC::viewDidLoad();
  view()->setBackgroundColor(platform::Color::hex(0xF9F9F9));
  view()->addSubview(topView());
  // The children must be added before the last call here, which looks up the child of the current
  // page.
  addVcs();
  view()->addSubview(scrollView());
  // No scroll has happened yet, so this is called by hand: at offset 0 it loads the first child's
  // view. scrollView() above has already filled scrollView_.
  scrollViewDidEndScrollingAnimation(*scrollView_);
}

const std::shared_ptr<platform::View>& VLSuSegmentsVC::topView() {
  if (topView_) return topView_;
  using namespace platform;
  const auto metrics = UserCentreMetrics::current();
  const double viewWidth = view()->bounds().width();
  const double width = segmentSwitchWidth(viewWidth);
  topView_ = std::make_shared<View>(
      Rect((viewWidth - width) / 2, metrics.segmentTop, width, kSegmentsHeight));
  topView_->setBackgroundColor(Color::white());
  topView_->setBorderWidth(1);
  topView_->setBorderColor(kSegmentsPurple);
  topView_->setCornerRadius(18);
  topView_->setClipsToBounds(true);
  topView_->setAccessibilityIdentifier("su_segments");
  const auto titles = segmentTitles();
  // The titles share the width equally: a switch 240 wide with 3 titles has buttons of 80 at 0, 80
  // and 160.
  const double each = width / static_cast<double>(titles.size());
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto button =
        std::make_shared<Button>(Rect(each * static_cast<double>(i), 0, each, kSegmentsHeight));
    button->setTitle(titles[i], ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(14));
    button->setTitleColor(Color::hex(0x333333), ControlState::Normal);
    button->setTitleColor(Color::white(), ControlState::Selected);
    button->setBackgroundImage(VLImage::imageWithColor(Color::white()), ControlState::Normal);
    button->setBackgroundImage(VLImage::imageWithColor(kSegmentsPurple), ControlState::Selected);
    // Tags start at 10, and viewDidLayoutSubviews, doBtnClick and scrollViewDidEndDecelerating
    // rely on that same base.
    button->setTag(10 + static_cast<int>(i));
    // The handler holds the controller weakly, as the controller owns the switch and the switch
    // its buttons; a strong hold would be a cycle.
    button->addTarget(ControlEvents::TouchUpInside,
                      bindWeak(this, [](VLSuSegmentsVC& self, Control& sender) {
                        if (auto* b = dynamic_cast<Button*>(&sender)) self.doBtnClick(*b);
                      }));
    if (i == 0) {
      button->setSelected(true);
      // nowBtn_ is a weak pointer; the button itself is kept alive by topView_.
      nowBtn_ = button;
    }
    topView_->addSubview(button);
  }
  return topView_;
}

const std::shared_ptr<platform::ScrollView>& VLSuSegmentsVC::scrollView() {
  if (scrollView_) return scrollView_;
  using namespace platform;
  const auto metrics = UserCentreMetrics::current();
  const auto bounds = view()->bounds();
  // Reading topView() builds the switch if need be, since the pages start 21 below its lower edge.
  const double top = topView()->frame().maxY() + kSegmentsGap;
  scrollView_ = std::make_shared<ScrollView>(
      Rect(0, top, bounds.width(), bounds.height() - top - metrics.tabBarHeight));
  // The height of 0 leaves nothing to scroll vertically.
  scrollView_->setContentSize(
      Size(bounds.width() * static_cast<double>(segmentTitles().size()), 0));
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setBackgroundColor(Color::clear());
  scrollView_->setAccessibilityIdentifier("su_pages");
  scrollView_->setDelegate(platform::weakSelf(this));
  return scrollView_;
}

void VLSuSegmentsVC::viewDidLayoutSubviews() {
  VLSuTabRootVC::viewDidLayoutSubviews();
  // Layout can come before viewDidLoad has built both views, and the accessors are avoided here so
  // that it does not build them.
  if (!topView_ || !scrollView_) return;
  // The game may turn: the switch, the pages and the loaded children follow
  // the view's size, the chosen page stays shown.
  using namespace platform;
  const auto metrics = UserCentreMetrics::current();
  const auto bounds = view()->bounds();
  // The switch's place and the bar's height are counted from the window's
  // edges; a view that starts below the navigation bar, or ends above the
  // tab bar, takes off what it does not cover.
  double aboveView = 0;
  double belowView = 0;
  if (auto window = view()->window()) {
    const auto inWindow = view()->convertRect(bounds, window.get());
    aboveView = std::max(0.0, inWindow.y());
    belowView = std::max(0.0, window->bounds().height() - inWindow.maxY());
  }
  const double width = segmentSwitchWidth(bounds.width());
  // With segmentTop 85, a view starting 64 down the window puts the switch at 21. One starting 80
  // down would give 5, so the minimum of 8 applies.
  topView_->setFrame(Rect((bounds.width() - width) / 2,
                          std::max(8.0, metrics.segmentTop - aboveView), width, kSegmentsHeight));
  const auto titles = segmentTitles();
  const double each = width / static_cast<double>(titles.size());
  for (std::size_t i = 0; i < titles.size(); ++i)
    if (auto b = topView_->viewWithTag(10 + static_cast<int>(i)))
      b->setFrame(Rect(each * static_cast<double>(i), 0, each, kSegmentsHeight));
  const double top = topView_->frame().maxY() + kSegmentsGap;
  // With the switch at 21, top is 21 + 36 + 21 = 78. A view 600 high that reaches the window's
  // bottom then has pages of 600 - 78 - 49 = 473; one that already ends 49 above it gives up
  // nothing more.
  const Rect pages(0, top, bounds.width(),
                   bounds.height() - top - std::max(0.0, metrics.tabBarHeight - belowView));
  // Unchanged pages end the pass here; otherwise a layout during a swipe would throw the offset
  // back to the chosen page.
  if (scrollView_->frame() == pages) return;
  scrollView_->setFrame(pages);
  scrollView_->setContentSize(Size(pages.width() * static_cast<double>(titles.size()), 0));
  const auto& children = childViewControllers();
  // viewIfLoaded keeps a turn of the screen from creating the views of pages not yet visited.
  for (std::size_t i = 0; i < children.size(); ++i)
    if (auto v = children[i]->viewIfLoaded())
      v->setFrame(Rect(pages.width() * static_cast<double>(i), 0, pages.width(), pages.height()));
  const auto now = nowBtn();
  const int index = now ? now->tag() - 10 : 0;
  scrollView_->setContentOffset(Point(pages.width() * index, 0));
}

void VLSuSegmentsVC::doBtnClick(platform::Button& sender) {
  auto now = nowBtn();
  // Stops a repeated tap, and also a swipe that falls back to the page it started from.
  if (now.get() == &sender) return;
  sender.setSelected(true);
  if (now) now->setSelected(false);
  nowBtn_ = std::static_pointer_cast<platform::Button>(sender.shared_from_this());
  auto& scroll = *scrollView();
  // The move is animated, and its end calls scrollViewDidEndScrollingAnimation, which loads the
  // page. Tag 12 with pages 375 wide goes to offset 750.
  scroll.setContentOffset(
      platform::Point((sender.tag() - 10) * scroll.bounds().width(), scroll.contentOffset().y),
      true);
}

void VLSuSegmentsVC::scrollViewDidEndScrollingAnimation(platform::ScrollView& scroll) {
  const double width = scroll.bounds().width();
  if (width <= 0) return;
  // Rounds to the nearest page: with a width of 375, offset 560 gives page 1 and offset 563 gives
  // page 2.
  const auto index = static_cast<std::size_t>(std::floor(scroll.contentOffset().x / width + 0.5));
  const auto& children = childViewControllers();
  if (index >= children.size()) return;
  const auto& child = children[index];
  if (child->isViewLoaded()) return;
  // Asking for the view is what creates it, so the checks above must come first.
  auto v = child->view();
  v->setFrame(platform::Rect(scroll.contentOffset().x, 0, width, scroll.bounds().height()));
  scroll.addSubview(v);
}

void VLSuSegmentsVC::scrollViewDidEndDecelerating(platform::ScrollView& scroll) {
  // The page is loaded before the button is chosen; doBtnClick then sets the offset of the page
  // already reached.
  scrollViewDidEndScrollingAnimation(scroll);
  const double width = scroll.bounds().width();
  if (width <= 0) return;
  const int index = static_cast<int>(scroll.contentOffset().x / width + 0.5);
  if (auto b = std::dynamic_pointer_cast<platform::Button>(topView()->viewWithTag(index + 10)))
    doBtnClick(*b);
}

}  // namespace channel
