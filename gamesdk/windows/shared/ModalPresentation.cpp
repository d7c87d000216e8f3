/*
 * Puts a pop-up and the cover behind it on a window, and takes them off again later. present()
 * picks the window, makes the cover, sizes and centres the box, then adds the cover before the
 * box; the caller must keep the returned cover, because nothing here remembers it. dismiss() takes
 * that cover back together with the other views and removes them in a main-queue task. The
 * remaining functions build parts that several pop-ups share, scaled for the orientation at the
 * time of the call.
 */
#include "gamesdk/windows/shared/ModalPresentation.h"

#include <utility>
#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace gamesdk::modal {
namespace {

constexpr const char* kConfirmTitleText = "确 定";
constexpr const char* kConfirmTitleFont = "FZCuYuan-M03S";
constexpr platform::Color kConfirmTitleColor = platform::Color::rgb255(143, 62, 13);
constexpr platform::Color kConfirmShadowColor = platform::Color::rgb255(252, 232, 109);

}  // namespace

// Both inner checks fall through, so a missing delegate or a delegate without a window ends at the
// key window. The result is null only when there is no key window either.
std::shared_ptr<platform::Window> hostWindow(ModalHost host) {
  if (host == ModalHost::HostWindow) {
    if (auto delegate = platform::Application::shared().delegate())
      if (auto window = delegate->window()) return window;
  }
  return platform::popup::keyWindow();
}

// The orientation is read on each call, so a box shown after a rotation gets the other size:
// kTokenPurchaseStyle gives 380 units in landscape and 375 in portrait, before scaling.
platform::Rect boxFrame(const ModalStyle& style) {
  const platform::Size box =
      platform::popup::isLandscape() ? style.landscapeBox : style.portraitBox;
  return platform::popup::scaled(platform::Rect{0, 0, box.width, box.height});
}

std::shared_ptr<platform::Button> present(const std::shared_ptr<platform::View>& popup,
                                          const ModalStyle& style) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto window = hostWindow(style.host);
  // Checked before anything is created or moved, so a failed call leaves the pop-up's frame and
  // superview as they were. A null pop-up takes this path too.
  if (!window || !popup) {
    platform::log::error("operations pop-up: no window to show it on");
    return nullptr;
  }
  auto cover = platform::popup::makeCover(window->bounds(), style.tint);
  popup->setFrame(boxFrame(style));
  // Must follow setFrame, which puts the origin at 0, 0; centring then moves the box and keeps its
  // size.
  popup->setCenter(window->bounds().center());

  std::shared_ptr<platform::View> parent = window;
  if (style.host == ModalHost::HostWindow)
    if (auto root = window->rootViewController()) parent = root->view();
  // The order sets the depth: the cover lies over the window's earlier content and the box over
  // the cover. Swapped, the cover would lie over the box.
  parent->addSubview(cover);
  parent->addSubview(popup);
  parent->bringSubviewToFront(popup);
  return cover;
}

// With `centred`, only the size of `frame` counts, since the centre is set after it. `card` is
// used without a null check, so the caller must pass a real view.
std::shared_ptr<platform::Button> showOnClearCover(platform::Window& window,
                                                   const std::shared_ptr<platform::View>& card,
                                                   const platform::Rect& frame, bool centred) {
  auto cover = platform::popup::makeCover(window.bounds(), platform::popup::CoverTint::Clear);
  window.addSubview(cover);
  card->setFrame(frame);
  if (centred) card->setCenter(window.bounds().center());
  window.addSubview(card);
  return cover;
}

// The button keeps `onTap`, so a handler that holds its owner strongly would make a cycle when
// that owner also holds the button; capture the owner weakly.
std::shared_ptr<platform::Button> makeCloseButton(const platform::Rect& frame,
                                                  std::function<void(platform::Control&)> onTap) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  button->setFrame(frame);
  button->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/pop_limitbuy_closebtn"),
                             platform::ControlState::Normal);
  button->addTarget(platform::ControlEvents::TouchUpInside, std::move(onTap));
  return button;
}

void dismiss(std::initializer_list<std::shared_ptr<platform::View>> views,
             std::function<void()> beforeRemoval) {
  // The list's backing array ends with the caller's statement, long before the task runs, so the
  // pointers are copied into a vector that the task owns.
  platform::mainQueue()->async([views = std::vector<std::shared_ptr<platform::View>>(views),
                                beforeRemoval = std::move(beforeRemoval)] {
    if (beforeRemoval) beforeRemoval();
    for (const auto& view : views)
      if (view) view->removeFromSuperview();
  });
}

void placeCloseButton(platform::View& popup, platform::View& backBg,
                      const std::shared_ptr<platform::Button>& closeBtn) {
  if (platform::popup::isLandscape()) {
    popup.addSubview(closeBtn);
  } else {
    // A button inside the picture gets no taps while the picture itself ignores touches. The
    // button keeps its frame, so it stays in the same spot only if the picture's origin is the
    // pop-up's origin.
    backBg.setUserInteractionEnabled(true);
    backBg.addSubview(closeBtn);
  }
}

// Only the font size follows the orientation; the shadow offset stays at one point.
platform::AttributedString confirmTitle(double designFontSize) {
  platform::TextAttributes attributes;
  attributes.font =
      platform::Font::named(kConfirmTitleFont, platform::popup::scaled(designFontSize));
  attributes.foregroundColor = kConfirmTitleColor;
  attributes.shadow = platform::TextShadow{{0, 1}, 0, kConfirmShadowColor};
  return platform::AttributedString(kConfirmTitleText, attributes);
}

}  // namespace gamesdk::modal
