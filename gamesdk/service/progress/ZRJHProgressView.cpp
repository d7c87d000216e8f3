/*
 * Shows and hides a loading overlay, over the key window or inside a given view. The static calls
 * queue a block on the main queue that fetches one of two context-held instances and presents or
 * removes it; the member calls queue the same work on their own instance. Both ways of presenting
 * frame and attach the overlay, then share one step that places the images and starts the spin.
 * Removal detaches the pieces and then sweeps the target's direct subviews for overlays. Instances
 * and their child views are made on first use and kept, so a later showing reuses them.
 */
#include "gamesdk/service/progress/ZRJHProgressView.h"

#include <numbers>
#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

constexpr double kImageSide = 100;

// The context's two overlays; touched on the main queue only.
struct Overlays {
  std::shared_ptr<ZRJHProgressView> window;
  std::shared_ptr<ZRJHProgressView> inView;
};

Overlays& overlays() {
  return platform::ApplicationContext::current().service<Overlays>();
}

// A `kImageSide` square centred in a `width` x `height` area.
platform::Rect centredSquare(double width, double height) {
  // For a 320 x 480 area the origin is 160 - 50 = 110 and 240 - 50 = 190. An area narrower than
  // 100 gives a negative x, so the square stays centred and overhangs both sides equally.
  return {width / 2 - kImageSide / 2, height / 2 - kImageSide / 2, kImageSide, kImageSide};
}

// Removes every direct subview of `parent` that is an overlay.
void removeOverlaysFrom(platform::View& parent) {
  // Held as a separate copy, so removing a subview cannot disturb the loop.
  const std::vector<std::shared_ptr<platform::View>> subviews = parent.subviews();
  for (const auto& subview : subviews)
    if (std::dynamic_pointer_cast<ZRJHProgressView>(subview)) subview->removeFromSuperview();
}

}  // namespace

// The constructor is public so that make_shared can reach it, while its Key parameter is a type
// private to the class.
ZRJHProgressView::ZRJHProgressView(Key) {}

ZRJHProgressView::~ZRJHProgressView() = default;

void ZRJHProgressView::show() {
  // sharedView() asserts the main thread, so it is called inside the block and not before
  // queueing.
  platform::mainQueue()->async([] { sharedView()->presentOverKeyWindow(); });
}

void ZRJHProgressView::dissmiss() {
  platform::mainQueue()->async([] { sharedView()->removeFromKeyWindow(); });
}

void ZRJHProgressView::show(const std::shared_ptr<platform::View>& view) {
  platform::mainQueue()->async([weak = std::weak_ptr<platform::View>(view)] {
    // The view is locked first: if it has gone, the in-view overlay is not even made.
    if (auto target = weak.lock()) sharedView1(*target)->presentIn(target);
  });
}

void ZRJHProgressView::dissmiss(const std::shared_ptr<platform::View>& view) {
  platform::mainQueue()->async([weak = std::weak_ptr<platform::View>(view)] {
    if (auto target = weak.lock()) sharedView1(*target)->removeFrom(target);
  });
}

std::shared_ptr<ZRJHProgressView> ZRJHProgressView::sharedView() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto& made = overlays().window;
  if (!made) {
    made = std::make_shared<ZRJHProgressView>(Key{});
    const auto window = platform::popup::keyWindow();
    // Only a starting frame, with the screen as fallback when there is no key window;
    // presentOverKeyWindow() sets it afresh at each showing.
    made->setFrame(window ? window->bounds() : platform::Screen::main().bounds());
  }
  return made;
}

std::shared_ptr<ZRJHProgressView> ZRJHProgressView::sharedView1(const platform::View& view) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto& made = overlays().inView;
  if (!made) {
    made = std::make_shared<ZRJHProgressView>(Key{});
    // The first view's bounds serve only until presentIn() frames the overlay to the view it is
    // shown in.
    made->setFrame(view.bounds());
  }
  return made;
}

void ZRJHProgressView::showView() {
  platform::postWeak(platform::mainQueue(), this,
                     [](ZRJHProgressView& self) { self.presentOverKeyWindow(); });
}

void ZRJHProgressView::showView(const std::shared_ptr<platform::View>& view) {
  platform::postWeak(platform::mainQueue(), this,
                     [weak = std::weak_ptr<platform::View>(view)](ZRJHProgressView& self) {
                       if (auto target = weak.lock()) self.presentIn(target);
                     });
}

void ZRJHProgressView::dissmissView() {
  platform::postWeak(platform::mainQueue(), this,
                     [](ZRJHProgressView& self) { self.removeFromKeyWindow(); });
}

void ZRJHProgressView::dissmissView(const std::shared_ptr<platform::View>& view) {
  platform::postWeak(platform::mainQueue(), this,
                     [weak = std::weak_ptr<platform::View>(view)](ZRJHProgressView& self) {
                       if (auto target = weak.lock()) self.removeFrom(target);
                     });
}

const std::shared_ptr<platform::Button>& ZRJHProgressView::coverView() {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!coverView_) {
    coverView_ = std::make_shared<platform::Button>();
    coverView_->setBackgroundColor(platform::Color::clear());
  }
  return coverView_;
}

const std::shared_ptr<platform::ImageView>& ZRJHProgressView::lightImage() {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!lightImage_) {
    lightImage_ = std::make_shared<platform::ImageView>();
    lightImage_->setImageNamed(kRingImage);
  }
  return lightImage_;
}

const std::shared_ptr<platform::ImageView>& ZRJHProgressView::loading() {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!loading_) {
    loading_ = std::make_shared<platform::ImageView>();
    loading_->setImageNamed(kIconImage);
  }
  return loading_;
}

void ZRJHProgressView::presentOverKeyWindow() {
  const auto window = platform::popup::keyWindow();
  if (!window) {
    platform::log::warn("ZRJHProgressView: no key window to show the loading overlay on");
    return;
  }
  coverView()->setFrame(window->bounds());
  // The cover goes in before the overlay, so it lies beneath the images while covering the
  // window's content.
  window->addSubview(coverView());
  setFrame(window->bounds());
  setCenter(window->center());
  window->addSubview(shared_from_this());
  const platform::Rect screen = platform::Screen::main().bounds();
  placeImages(centredSquare(screen.size.width, screen.size.height));
}

void ZRJHProgressView::presentIn(const std::shared_ptr<platform::View>& view) {
  const platform::Size size = view->bounds().size;
  // The origin is zero because a subview's frame is in its parent's coordinates; only the size
  // comes from the view.
  setFrame({0, 0, size.width, size.height});
  view->addSubview(shared_from_this());
  placeImages(centredSquare(size.width, size.height));
}

void ZRJHProgressView::placeImages(const platform::Rect& frame) {
  // The frame is in this overlay's coordinates. The ring is added before the icon, which keeps the
  // icon on top.
  lightImage()->setFrame(frame);
  addSubview(lightImage());
  loading()->setFrame(frame);
  addSubview(loading());

  // One turn a second while shown; showing again replaces the running one,
  // dismissing removes it.
  platform::BasicAnimation spin("transform.rotation.z");
  // A full turn is 2 * pi, about 6.283 radians, so the end of one cycle looks like the start of
  // the next and the repeat shows no jump. The minus sign sets the direction.
  spin.toValue = -2 * std::numbers::pi;
  spin.duration = 1;
  spin.repeatCount = platform::Animation::kRepeatForever;
  lightImage()->addAnimation(spin, kRotateAnimationKey);
}

// The pieces are detached through their own superviews, so this works even if the key window has
// changed since the showing or there is none now. Only the final sweep needs a window.
void ZRJHProgressView::removeFromKeyWindow() {
  lightImage()->removeAnimation(kRotateAnimationKey);
  coverView()->removeFromSuperview();
  lightImage()->removeFromSuperview();
  loading()->removeFromSuperview();
  removeFromSuperview();
  if (const auto window = platform::popup::keyWindow()) removeOverlaysFrom(*window);
}

// Takes this overlay off whichever view holds it, which need not be `view`: shown in A, it is also
// hidden by a dismissal that names B. The cover is left alone because presentIn() never adds it.
void ZRJHProgressView::removeFrom(const std::shared_ptr<platform::View>& view) {
  lightImage()->removeAnimation(kRotateAnimationKey);
  lightImage()->removeFromSuperview();
  loading()->removeFromSuperview();
  removeFromSuperview();
  removeOverlaysFrom(*view);
}

}  // namespace gamesdk
