/*
 * Builds a picture with a close button once, then lays it out and puts it on the host window at
 * each show(). The view owns its button and picture, while the cover is made per showing and lies
 * beside the view in the window. Closing goes from the button's handler to dissmiss(), which
 * leaves the removal to a later turn.
 */
#include "gamesdk/service/ZRJHNoSetPopView.h"

#include "gamesdk/common/HostWindow.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

using platform::Rect;

constexpr Rect kNoSetPanel{0, 0, 355, 180};
// Relative to the panel: it ends at x 351 and y 51, inside the 355 by 180 picture.
constexpr Rect kNoSetClose{315, 15, 36, 36};
// Top-left corner of the pop-up, design units: half of 375 minus 177 in
// portrait, 333 minus 177 in landscape.
constexpr double kNoSetPortraitX = 375.0 / 2 - 177;
constexpr double kNoSetPortraitY = 200;
constexpr double kNoSetLandscapeX = 333 - 177;
constexpr double kNoSetLandscapeY = 90;

}  // namespace

std::shared_ptr<ZRJHNoSetPopView> ZRJHNoSetPopView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRJHNoSetPopView>(Key{});
  // Kept out of the constructor, where no shared_ptr owns the view yet and a weak reference to it
  // would be empty.
  view->build();
  return view;
}

ZRJHNoSetPopView::ZRJHNoSetPopView(Key) : View(Rect::zero()) {}

ZRJHNoSetPopView::~ZRJHNoSetPopView() = default;

void ZRJHNoSetPopView::build() {
  using platform::popup::scaled;
  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setImageNamed(kBackgroundImage);
  closeBtn_ = std::make_shared<platform::Button>();
  closeBtn_->setBackgroundImage(platform::Image::named(kCloseImage),
                                platform::ControlState::Normal);
  // Bound weakly: the view owns the button, so a strong reference in its handler would keep both
  // alive for good.
  closeBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(platform::weakSelf(this),
                         [](ZRJHNoSetPopView& popup, platform::Control&) { popup.dissmiss(); }));
  addSubview(backBg_);
  addSubview(closeBtn_);
  backBg_->setFrame(scaled(kNoSetPanel));
  closeBtn_->setFrame(scaled(kNoSetClose));
}

void ZRJHNoSetPopView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto window = hostWindow();
  // Returns before anything is changed or added.
  if (!window) {
    platform::log::error("no-set pop-up: no window to show it on");
    return;
  }
  using platform::popup::scaled;
  const bool landscape = platform::popup::isLandscape();
  // Set again so that the sizes follow the scaling at the time of showing, not of creation.
  backBg_->setFrame(scaled(kNoSetPanel));
  closeBtn_->setFrame(scaled(kNoSetClose));
  coverView_ = platform::popup::makeCover(window->bounds(), platform::popup::CoverTint::Clear);
  // The cover goes in before the pop-up; the other way round it would take the close button's
  // touches.
  window->addSubview(coverView_);
  setFrame(scaled(Rect{landscape ? kNoSetLandscapeX : kNoSetPortraitX,
                       landscape ? kNoSetLandscapeY : kNoSetPortraitY, kNoSetPanel.width(),
                       kNoSetPanel.height()}));
  window->addSubview(shared_from_this());
}

void ZRJHNoSetPopView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Runs inside the button's own handler, so the list holds shared pointers to button and view.
  platform::popup::removeOnLaterTurn({coverView_, closeBtn_, shared_from_this()});
}

}  // namespace gamesdk
