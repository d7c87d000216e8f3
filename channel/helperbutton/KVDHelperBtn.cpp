/*
 * Drags, docks and taps the floating button, and reports online time. A drag runs through
 * touchesMoved, which glides the button after the finger, and ends in endDo, which picks an edge
 * with checkingDirection and docks with startAnimation; without a drag endDo opens the user centre
 * instead. status is 0 for a docked button and 1 for one standing free, and positions are measured
 * against the window size kept by setUp. The timer's ticks start on a global queue and hop to the
 * main queue, where the button may be touched.
 */
#include "channel/helperbutton/KVDHelperBtn.h"

#include <chrono>
#include <cmath>

#include "channel/api/VLLoginAPI.h"
#include "channel/helperbutton/VLGameOverView.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDWindowManager.h"
#include "channel/ui/VLImage.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/Timer.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace channel {

namespace {

constexpr const char* kHelperRightImage = "vl_suIcon_right.png";
constexpr const char* kHelperLeftImage = "vl_suIcon_left.png";
constexpr const char* kHelperCenterImage = "vl_suIcon_center.png";

// The context's one button; made on first use.
struct HelperButtonSlot {
  std::shared_ptr<KVDHelperBtn> button;
};

double helperDistance(platform::Point a, platform::Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

std::shared_ptr<KVDHelperBtn> KVDHelperBtn::shared() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto& slot = platform::ApplicationContext::current().service<HelperButtonSlot>();
  if (!slot.button) {
    // setUp cannot be part of the constructor: it adds the button to the window through
    // shared_from_this(), which needs an owning shared_ptr to exist.
    slot.button = std::make_shared<KVDHelperBtn>();
    slot.button->setUp();
  }
  return slot.button;
}

void KVDHelperBtn::show() {
  shared()->setHidden(false);
}

void KVDHelperBtn::hide() {
  shared()->setHidden(true);
}

KVDHelperBtn::KVDHelperBtn() = default;

KVDHelperBtn::~KVDHelperBtn() = default;

void KVDHelperBtn::setUp() {
  auto window = KVDWindowManager::topWindow();
  if (window) {
    keyWindowWidth = window->bounds().width();
    keyWindowHeight = window->bounds().height();
  }
  // Puts the centre on the right edge: in a window 375 wide the button spans 345 to 405, so half
  // of it hangs outside.
  setFrame(platform::Rect(keyWindowWidth - kSide / 2, 30, kSide, kHeight));
  imageView()->setContentMode(platform::ContentMode::ScaleAspectFit);
  showDockedRightLook();
  setAccessibilityIdentifier("KVDHelperBtn");
  if (window) window->addSubview(shared_from_this());
  setStatus(0);
  addTarget(platform::ControlEvents::TouchUpInside,
            platform::bindWeak(this, [](KVDHelperBtn& self, platform::Control&) { self.endDo(); }));
  recordScreenStatus();
}

void KVDHelperBtn::showDockedRightLook() {
  setAlpha(kDockedAlpha);
  setImage(VLImage::sdkImageNamed(kHelperRightImage), platform::ControlState::Normal);
  setImageEdgeInsets(platform::EdgeInsets(0, 0, 0, kSide / 2));
}

void KVDHelperBtn::showDockedLeftLook() {
  setAlpha(kDockedAlpha);
  setImage(VLImage::sdkImageNamed(kHelperLeftImage), platform::ControlState::Normal);
  setImageEdgeInsets(platform::EdgeInsets(0, kSide / 2, 0, 0));
}

void KVDHelperBtn::showDraggingLook() {
  setAlpha(kDraggingAlpha);
  setImage(VLImage::sdkImageNamed(kHelperCenterImage), platform::ControlState::Normal);
  setImageEdgeInsets(platform::EdgeInsets());
}

void KVDHelperBtn::setStatus(std::int32_t value) {
  status = value;
  moveWhenTouchToChangesStatus();
}

void KVDHelperBtn::touchesMoved(const platform::TouchSet& touches) {
  Button::touchesMoved(touches);
  if (touches.empty()) return;
  const auto& touch = *touches.front();
  const auto parent = superview();
  const platform::Point p = touch.locationInView(parent);
  // touchCount walks from 0 to 2 in one touch: the first move only arms the drag, and the button
  // follows once the finger is 30 points or more from its centre. A shorter slip leaves isMoving
  // false, so endDo still treats it as a tap.
  if (touchCount == 0) {
    touchCount = 1;
    return;
  }
  if (touchCount == 1) {
    if (helperDistance(p, center()) < kArmDistance) return;
    touchCount = 2;
  }
  if (touch.view.lock().get() != this) return;
  // The alpha doubles as the mark of the docked look, which is why kDraggingAlpha must differ from
  // kDockedAlpha, if only by 0.01.
  if (alpha() == kDockedAlpha) showDraggingLook();
  isMoving = true;
  btnAnimations = kDockNone;
  starMoveToCenter(p);
}

void KVDHelperBtn::starMoveToCenter(platform::Point point) {
  const double duration = helperDistance(center(), point) / kGlideSpeed;
  platform::View::animate(duration, [this, point] { setCenter(point); });
}

void KVDHelperBtn::endDo() {
  touchCount = 0;
  recordScreenStatus();
  if (!isMoving) {
    doShowHelperVC();
    return;
  }
  isMoving = false;
  btnAnimations = checkingDirection();
  startAnimation(btnAnimations);
}

// In a corner the nearer edge wins, and a tie goes to the side: in a 375 by 667 window the centre
// (355, 650) has r = 20 and b = 17, so it docks at the bottom. Farther than 60 from every edge it
// stays free.
std::int32_t KVDHelperBtn::checkingDirection() const {
  const double x = center().x;
  const double y = center().y;
  const float r = static_cast<float>(keyWindowWidth - x);
  const float b = static_cast<float>(keyWindowHeight - y);
  if (r <= 60) {
    if (b < r) return kDockBottom;
    if (y < r) return kDockTop;
    return kDockRight;
  }
  if (x <= 60) {
    if (y < x) return kDockTop;
    if (x > b) return kDockBottom;
    return kDockLeft;
  }
  if (b < 60) return kDockBottom;
  if (y < 60) return kDockTop;
  return kDockNone;
}

void KVDHelperBtn::startAnimation(std::int32_t code) {
  if (code == kDockNone) {
    setStatus(1);
    return;
  }
  setStatus(0);
  const double w = keyWindowWidth;
  const double h = keyWindowHeight;
  platform::View::animate(kDockDuration, [this, code, w, h] {
    platform::Point c = center();
    switch (code) {
      case kDockLeft: {
        auto key = platform::Application::shared().keyWindow();
        // In landscape, in a window with a bottom safe area, the left edge is avoided: the button
        // stops with its centre 60 points in. The centre is set before status becomes 1, so that
        // moveWhenTouchToChangesStatus does not find it still on the edge.
        if (key && key->safeAreaInsets().bottom > 0 && screenFlag == 0) {
          setCenter(platform::Point(60, c.y));
          setStatus(1);
        } else {
          setCenter(platform::Point(0, c.y));
          showDockedLeftLook();
        }
        break;
      }
      case kDockTop:
        // Portrait keeps it 60 points below the top; in landscape it docks with its centre on the
        // edge.
        if (screenFlag == 1) {
          setCenter(platform::Point(c.x, 60));
          btnAnimations = kDockNone;
          setStatus(1);
        } else {
          setCenter(platform::Point(c.x, 0));
        }
        break;
      case kDockRight:
        setCenter(platform::Point(w, c.y));
        showDockedRightLook();
        break;
      case kDockBottom: setCenter(platform::Point(c.x, h)); break;
      default: break;
    }
  });
}

void KVDHelperBtn::recordScreenStatus() {
  screenFlag = keyWindowHeight > keyWindowWidth ? 1 : 0;
  moveWhenTouchToChangesStatus();
}

void KVDHelperBtn::moveWhenTouchToChangesStatus() {
  if (status != 1) return;
  const double w = keyWindowWidth;
  const double h = keyWindowHeight;
  // Exact comparison works because docking sets exactly these values. In a window 375 wide a
  // centre at (375, 200) glides to (315, 200).
  if (center().x == 0) starMoveToCenter(platform::Point(60, center().y));
  if (center().x == w) starMoveToCenter(platform::Point(w - 60, center().y));
  if (center().y == h) starMoveToCenter(platform::Point(center().x, h - 60));
  if (center().y == 0) starMoveToCenter(platform::Point(center().x, 60));
}

void KVDHelperBtn::doShowHelperVC() {
  setHidden(true);
  auto centre = std::make_shared<VLSuTabBarVC>();
  centre->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
  centre->logoutBlock = platform::bindWeak(this, [](KVDHelperBtn& self) {
    // As the facade's logout does, so that the reloaded page does not log
    // the same account in again at once.
    ShareVale::sharedInstance().setLoginStyle(2);
    if (self.FailedBlock) {
      // Called through a copy, because the callback may begin a new session and so replace
      // FailedBlock while it runs.
      const auto failed = self.FailedBlock;
      failed("注销", "-9");
    }
    self.stopTimer();
  });
  auto window = KVDWindowManager::topWindow();
  auto root = window ? window->rootViewController() : nullptr;
  if (!root) {
    platform::log::warn("helper button: no root controller to present the user centre from");
    return;
  }
  root->presentViewController(centre, true);
}

void KVDHelperBtn::startTimer() {
  platform::log::info("开启定时器");
  requestTimer();
}

void KVDHelperBtn::stopTimer() {
  if (timer_) timer_->cancel();
  timer_ = nullptr;
}

void KVDHelperBtn::requestTimer() {
  if (timer_) timer_->cancel();
  auto created = std::make_shared<platform::RepeatingTimer>();
  // tick holds its own timer weakly: the timer owns tick, and a strong pointer back would keep
  // both alive for good.
  std::weak_ptr<platform::RepeatingTimer> weakTimer = created;
  auto ticks = std::make_shared<std::int64_t>(0);
  auto tick = platform::bindWeak(this, [weakTimer, ticks](KVDHelperBtn& self) {
    // A tick already on its way when the timer was cancelled.
    auto firing = weakTimer.lock();
    if (!firing || !firing->isRunning()) return;
    // The first tick is only counted; reports begin with the second.
    if (*ticks > 0) {
      VLLoginAPI::doUploadUserOlineTimeBlock(platform::bindWeak(
          &self,
          [weakTimer](KVDHelperBtn& alive, const platform::Json&) { alive.timeIsUp(weakTimer); }));
    }
    ++*ticks;
  });
  *created = platform::RepeatingTimer::start(
      platform::globalQueue(platform::QueuePriority::Default),
      std::chrono::seconds(kReportIntervalSeconds), platform::Duration::zero(),
      platform::Duration::zero(), [tick] { platform::mainQueue()->async(tick); });
  timer_ = std::move(created);
}

void KVDHelperBtn::timeIsUp(const std::weak_ptr<platform::RepeatingTimer>& firing) {
  // Stops the timer whose report was answered, which need not be timer_: a later login may have
  // put a new one there, and that one runs on.
  if (auto running = firing.lock()) running->cancel();
  auto window = KVDWindowManager::topWindow();
  if (!window) return;
  window->addSubview(VLGameOverView::initWithFrame(platform::Screen::main().bounds()));
}

}  // namespace channel
