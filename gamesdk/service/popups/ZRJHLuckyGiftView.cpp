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

ZRJHLuckyGiftView::Layout ZRJHLuckyGiftView::layoutFor(platform::Size pictureSize,
                                                       platform::DesignOrientation orientation) {
  using platform::DesignOrientation;
  using platform::designRect;
  using platform::designScale;
  const bool tall = pictureSize.height > pictureSize.width;
  Layout layout;
  if (orientation == DesignOrientation::Landscape) {
    layout.panel = designRect(DesignOrientation::Landscape, {0, 0, 575, 310});
    if (tall) {
      const double width = 330 / kLuckAspect;
      layout.backBg = designRect(DesignOrientation::Landscape, {(575 - width) / 2, 0, width, 330});
      layout.getBtn = designRect(DesignOrientation::Landscape, {(width - 110) / 2, 280, 110, 45});
    } else {
      layout.backBg = designRect(DesignOrientation::Landscape, {0, 0, 575, 310});
      layout.getBtn = designRect(DesignOrientation::Landscape, {232, 260, 110, 45});
    }
  } else {
    layout.panel = designRect(DesignOrientation::Portrait, {0, 0, 330, 540});
    if (tall) {
      layout.backBg = designRect(DesignOrientation::Portrait, {0, 0, 330, 540});
      layout.getBtn = designRect(DesignOrientation::Portrait, {110, 480, 110, 45});
    } else {
      // The wide picture keeps its landscape size, centred on the portrait
      // panel's axes taken the other way round.
      const double width = designScale(DesignOrientation::Landscape, 575);
      const double height = designScale(DesignOrientation::Landscape, 310);
      layout.backBg = {(designScale(DesignOrientation::Portrait, 310) - width) / 2,
                       (designScale(DesignOrientation::Portrait, 575) - height) / 2, width, height};
      layout.getBtn = designRect(DesignOrientation::Landscape, {232, 260, 110, 45});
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
  const auto layout = layoutFor(pictureSize, platform::popup::isLandscape()
                                                 ? platform::DesignOrientation::Landscape
                                                 : platform::DesignOrientation::Portrait);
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
