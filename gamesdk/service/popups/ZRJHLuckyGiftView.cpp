#include "gamesdk/service/popups/ZRJHLuckyGiftView.h"

#include "gamesdk/service/helpers/UpdatedImageName.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

using platform::Rect;

// The design canvas's aspect, 667 / 375.
constexpr double kLuckAspect = platform::kDesignAspect;

Rect luckPortraitScaled(const Rect& r) {
  return {platform::scaleForPortrait(r.x()), platform::scaleForPortrait(r.y()),
          platform::scaleForPortrait(r.width()), platform::scaleForPortrait(r.height())};
}
Rect luckLandscapeScaled(const Rect& r) {
  return {platform::scaleForLandscape(r.x()), platform::scaleForLandscape(r.y()),
          platform::scaleForLandscape(r.width()), platform::scaleForLandscape(r.height())};
}

// The bundle picture `name`, or the downloaded file that replaces it.
platform::ImageRef luckUpdatedImage(const char* name) {
  const std::string path = hux_getUpdateImageStr(name);
  if (!path.empty() && path.front() == '/') {
    auto loaded = platform::Image::fromFile(path);
    if (loaded.has_value()) return *loaded;
    platform::log::error("lucky gift: {} unreadable, the bundle's picture instead", path);
    return platform::Image::named(name);
  }
  return platform::Image::named(path);
}

}  // namespace

std::shared_ptr<ZRJHLuckyGiftView> ZRJHLuckyGiftView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRJHLuckyGiftView>(Key{});
  view->build();
  return view;
}

ZRJHLuckyGiftView::ZRJHLuckyGiftView(Key) : View(Rect::zero()) {}

ZRJHLuckyGiftView::~ZRJHLuckyGiftView() = default;

ZRJHLuckyGiftView::Layout ZRJHLuckyGiftView::layoutFor(platform::Size pictureSize, bool landscape) {
  const bool tall = pictureSize.height > pictureSize.width;
  Layout layout;
  if (landscape) {
    layout.panel = luckLandscapeScaled({0, 0, 575, 310});
    if (tall) {
      const double width = 330 / kLuckAspect;
      layout.backBg = luckLandscapeScaled({(575 - width) / 2, 0, width, 330});
      layout.getBtn = luckLandscapeScaled({(width - 110) / 2, 280, 110, 45});
    } else {
      layout.backBg = luckLandscapeScaled({0, 0, 575, 310});
      layout.getBtn = luckLandscapeScaled({232, 260, 110, 45});
    }
  } else {
    layout.panel = luckPortraitScaled({0, 0, 330, 540});
    if (tall) {
      layout.backBg = luckPortraitScaled({0, 0, 330, 540});
      layout.getBtn = luckPortraitScaled({110, 480, 110, 45});
    } else {
      const double width = platform::scaleForLandscape(575);
      const double height = platform::scaleForLandscape(310);
      layout.backBg = {(platform::scaleForPortrait(310) - width) / 2,
                       (platform::scaleForPortrait(575) - height) / 2, width, height};
      layout.getBtn = luckLandscapeScaled({232, 260, 110, 45});
    }
  }
  return layout;
}

void ZRJHLuckyGiftView::build() {
  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setImage(luckUpdatedImage(kLuckImage));
  backBg_->setUserInteractionEnabled(true);
  getBtn_ = std::make_shared<platform::Button>();
  auto buttonImage = luckUpdatedImage(kLuckButtonImage);
  if (!buttonImage || buttonImage->isMissing())
    buttonImage = platform::Image::named(kLuckFallbackButtonImage);
  getBtn_->setBackgroundImage(buttonImage, platform::ControlState::Normal);
  getBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(platform::weakSelf(this),
                                        [](ZRJHLuckyGiftView& popup, platform::Control&) {
                                          popup.luckyGiftBtnClick();
                                        }));
  addSubview(backBg_);
  backBg_->addSubview(getBtn_);
  layOut();
}

void ZRJHLuckyGiftView::layOut() {
  const auto image = backBg_->image();
  const platform::Size pictureSize = image ? image->size() : platform::Size{0, 0};
  const auto layout = layoutFor(pictureSize, platform::popup::isLandscape());
  setFrame(layout.panel);
  backBg_->setFrame(layout.backBg);
  getBtn_->setFrame(layout.getBtn);
}

void ZRJHLuckyGiftView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto window = platform::popup::keyWindow();
  if (!window) {
    platform::log::error("lucky gift: no key window to show it on");
    return;
  }
  layOut();
  coverView_ = platform::popup::makeCover(window->bounds(), platform::popup::CoverTint::Clear);
  window->addSubview(coverView_);
  setCenter(window->bounds().center());
  window->addSubview(shared_from_this());
}

void ZRJHLuckyGiftView::luckyGiftBtnClick() {
  if (closeBlock_) closeBlock_();
  dissmiss();
}

void ZRJHLuckyGiftView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  platform::popup::removeOnLaterTurn({coverView_, getBtn_, shared_from_this()});
}

}  // namespace gamesdk
