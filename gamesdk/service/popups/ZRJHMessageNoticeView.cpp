#include "gamesdk/service/popups/ZRJHMessageNoticeView.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "gamesdk/common/ZRPropsSDKImplementation.h"
#include "gamesdk/service/OperationsService.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/SystemSound.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewFrameAccess.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

using platform::Rect;

constexpr double kNoticeLabelSide = 20;
constexpr double kNoticeSlideSeconds = 0.3;
constexpr double kNoticeDropSeconds = 0.5;
constexpr double kNoticeSnapDistance = 18;
constexpr double kNoticePulseSeconds = 0.6;
constexpr const char* kNoticeSoundName = "sms-received1";
constexpr const char* kNoticeSoundType = "caf";

platform::Size noticeScreenSize() {
  return platform::Screen::main().bounds().size;
}

}  // namespace

std::shared_ptr<ZRJHMessageNoticeView> ZRJHMessageNoticeView::sharedInstance() {
  return platform::ApplicationContext::current().sharedService<ZRJHMessageNoticeView>([] {
    auto view = std::make_shared<ZRJHMessageNoticeView>(Key{});
    view->build();
    return view;
  });
}

void installMessageNoticeView() {
  installMessageBadge(ZRJHMessageNoticeView::sharedInstance());
}

ZRJHMessageNoticeView::ZRJHMessageNoticeView(Key) : View(Rect::zero()) {}

ZRJHMessageNoticeView::~ZRJHMessageNoticeView() = default;

void ZRJHMessageNoticeView::build() {
  button_ = std::make_shared<platform::Button>();
  button_->setFrame({0, 0, kBadgeSide, kBadgeSide});
  const auto icon = platform::Image::named(kIconImage);
  button_->setImage(icon, platform::ControlState::Normal);
  button_->setImage(icon, platform::ControlState::Highlighted);
  button_->setContentMode(platform::ContentMode::ScaleAspectFit);
  button_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](ZRJHMessageNoticeView& badge, platform::Control&) {
                       badge.btnTap();
                     }));
  addSubview(button_);

  countLabel_ = std::make_shared<platform::Label>();
  countLabel_->setFrame({0, 0, kNoticeLabelSide, kNoticeLabelSide});
  countLabel_->setCenter({5, 5});
  countLabel_->setBackgroundColor(platform::Color::red());
  countLabel_->setCornerRadius(kNoticeLabelSide / 2);
  countLabel_->setClipsToBounds(true);
  countLabel_->setFont(platform::Font::systemFont(12));
  countLabel_->setTextColor(platform::Color::white());
  countLabel_->setTextAlignment(platform::TextAlignment::Center);
  addSubview(countLabel_);

  addGestureRecognizer(std::make_shared<platform::PanGestureRecognizer>(
      platform::bindWeak(this, [](ZRJHMessageNoticeView& badge, platform::GestureRecognizer& pan) {
        badge.moveSuspend(static_cast<platform::PanGestureRecognizer&>(pan));
      })));
}

std::string ZRJHMessageNoticeView::countText(std::int64_t count) {
  return count > 99 ? "99+" : std::to_string(count);
}

void ZRJHMessageNoticeView::show(std::int64_t count) {
  PLATFORM_ASSERT_MAIN_THREAD();
  countLabel_->setText(countText(count));
  const double height = countLabel_->frame().height();
  const double needed =
      countLabel_->sizeThatFits({std::numeric_limits<double>::max(), height}).width;
  setFba_width(*countLabel_, std::max(std::ceil(needed) + 1, height));

  auto window = platform::popup::keyWindow();
  if (!window) return;
  setFrame({window->bounds().width(), kBadgeTop, kBadgeSide, kBadgeSide});
  window->addSubview(shared_from_this());
  double targetX = window->bounds().width() - frame().width();
  if (auto* super = superview()) {
    const double right = super->safeAreaInsets().right;
    if (right != 0) targetX -= right;
  }
  playSystemSound();
  View::animate(
      kNoticeSlideSeconds, 0, platform::AnimationOptions{},
      [this, targetX] { setFba_x(*this, targetX); },
      platform::bindWeak(this, [](ZRJHMessageNoticeView& badge, bool) { badge.shakeToShow(); }));
}

void ZRJHMessageNoticeView::btnTap() {
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  defaults.setObject(platform::Json("1"), kMessageCenterKey);
  defaults.synchronize();
  if (auto service = operationsService("openMenuid")) service->openMenuid(22);
  dissmiss();
}

void ZRJHMessageNoticeView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  const double screenWidth = noticeScreenSize().width;
  const double targetX = center().x < screenWidth / 2 ? -frame().width() : screenWidth;
  View::animate(
      kNoticeSlideSeconds, 0, platform::AnimationOptions{},
      [this, targetX] { setFba_x(*this, targetX); },
      platform::bindWeak(this, [](ZRJHMessageNoticeView& badge, bool) {
        badge.removeFromSuperview();
        badge.removeAllAnimations();
      }));
}

void ZRJHMessageNoticeView::moveSuspend(platform::PanGestureRecognizer& recognizer) {
  const platform::Point finger = recognizer.locationInView(superview());
  const auto state = recognizer.state();
  if (state == platform::GestureRecognizerState::Began ||
      state == platform::GestureRecognizerState::Changed) {
    setCenter(finger);
    return;
  }
  if (state != platform::GestureRecognizerState::Ended) return;
  const platform::Size screen = noticeScreenSize();
  View::animate(kNoticeDropSeconds, [this, finger, screen] {
    if (finger.x > screen.width - kNoticeSnapDistance) setFba_x(*this, screen.width - kBadgeSide);
    if (finger.x < kNoticeSnapDistance) setFba_x(*this, 0);
    if (finger.y > screen.height - kNoticeSnapDistance) setFba_y(*this, screen.height - kBadgeSide);
    if (finger.y < kNoticeSnapDistance) setFba_y(*this, 0);
  });
  judgeLeftOrRight(recognizer);
}

void ZRJHMessageNoticeView::judgeLeftOrRight(platform::PanGestureRecognizer& recognizer) {
  const platform::Point finger = recognizer.locationInView(superview());
  const platform::Size screen = noticeScreenSize();
  platform::EdgeInsets insets;
  if (auto* super = superview()) insets = super->safeAreaInsets();
  if (finger.x < screen.width / 2) {
    const double x = insets.left != 0 ? insets.left : 0;
    View::animate(kNoticeDropSeconds, [this, x] { setFba_x(*this, x); });
  } else if (finger.x > screen.width / 2) {
    double x = screen.width - kBadgeSide;
    if (insets.right != 0) x -= insets.right;
    View::animate(kNoticeDropSeconds, [this, x] { setFba_x(*this, x); });
  }
}

void ZRJHMessageNoticeView::shakeToShow() {
  platform::KeyframeAnimation pulse;
  pulse.keyPath = "transform";
  pulse.duration = kNoticePulseSeconds;
  pulse.repeatCount = platform::Animation::kRepeatForever;
  for (const double scale : {1.0, 0.8, 1.0})
    pulse.values.push_back(platform::AffineTransform::makeScale(scale, scale));
  addAnimation(pulse, kPulseKey);
}

std::uint32_t ZRJHMessageNoticeView::messageSoundId() {
  std::string path = kSoundFile;
  path.replace(path.find("%@"), 2, kNoticeSoundName);
  path.replace(path.find("%@"), 2, kNoticeSoundType);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  std::fclose(file);
  // The first id the system hands out for a sound made from a file.
  return 4096;
}

void ZRJHMessageNoticeView::playSystemSound() {
  platform::SystemSound::shared().play(messageSoundId());
}

}  // namespace gamesdk
