/*
 * Runs a floating button that shows an age picture, follows the finger while dragged and moves to
 * a screen edge when let go near it. create() calls build(), which wires the tap and the drag and
 * then takes place and picture from the game list's "position" and "age" texts. A tap goes to the
 * delegate through suspendBallAgeShow(). A drag goes through moveSuspend(), which hands over to
 * judgeLeftOrRight() on release.
 */
#include "gamesdk/core/popups/ZRJHFloatBallAge.h"

#include <vector>

#include "gamesdk/common/HostWindow.h"
#include "gamesdk/core/CoreAgeBadge.h"
#include "gamesdk/core/CoreGameList.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewFrameAccess.h"
#include "platform/ui/Window.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextSplit.h"

namespace gamesdk {
namespace {

constexpr double kBadgeWidth = 35;
constexpr double kBadgeHeight = 55;
constexpr double kRightMargin = 2;
// The unused halves snapping: its far edge and its slower ride.
constexpr double kHalvesFarOffset = 49;
constexpr double kHalvesRightSeconds = 0.3;

platform::Size screenSize() {
  return platform::Screen::main().bounds().size;
}

}  // namespace

std::string ZRJHFloatBallAge::imageNameForAge(const std::string& age) {
  return CoreAgeBadge::imageNameForAge(age);
}

std::optional<platform::Rect> ZRJHFloatBallAge::startFrame(const std::string& position) {
  // The text is "side,y". "0,120" means the left edge at y 120 before scaling; a first part other
  // than "0" means the right edge. Text without exactly two parts gives no frame.
  const auto parts = platform::splitText(position, ',');
  if (parts.size() != 2) return std::nullopt;
  const double width = platform::popup::scaled(kBadgeWidth);
  const double height = platform::popup::scaled(kBadgeHeight);
  const double y = platform::popup::scaled(platform::intValue(parts[1]));
  platform::EdgeInsets insets;
  if (auto window = hostWindow()) insets = window->safeAreaInsets();
  // On a screen 400 wide, at scale 1 and with no right inset, the right side gives 400 - 35 - 0 -
  // 2 = 363. The insets keep the badge clear of the window's unsafe edges.
  const double x =
      parts[0] == "0" ? insets.left : screenSize().width - width - insets.right - kRightMargin;
  return platform::Rect{x, y, width, height};
}

std::shared_ptr<ZRJHFloatBallAge> ZRJHFloatBallAge::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto badge = std::make_shared<ZRJHFloatBallAge>(Key{});
  badge->build();
  return badge;
}

std::shared_ptr<ZRJHFloatBallAge> ZRJHFloatBallAge::suspendBallAgeWithFrame(
    const platform::Rect& frame, std::weak_ptr<SuspendBallAgeDelegte> delegate) {
  auto badge = create();
  // Set after create(), so the caller's frame replaces the one build() took from "position".
  badge->setFrame(frame);
  badge->setDelegate(std::move(delegate));
  return badge;
}

ZRJHFloatBallAge::ZRJHFloatBallAge(Key) {}

ZRJHFloatBallAge::~ZRJHFloatBallAge() = default;

void ZRJHFloatBallAge::build() {
  superBallAgeBackColor_ = platform::Color::lightGray().withAlpha(0.3);
  // While this is false, judgeLeftOrRight() returns at once and just the snapping near the edges
  // applies.
  stickToScreen_ = false;

  addTarget(platform::ControlEvents::TouchUpInside,
            platform::bindWeak(this, [](ZRJHFloatBallAge& badge, platform::Control&) {
              badge.suspendBallAgeShow();
            }));
  // Held weakly because the badge owns the recognizer. The cast down holds because this handler is
  // given to a PanGestureRecognizer.
  addGestureRecognizer(std::make_shared<platform::PanGestureRecognizer>(
      platform::bindWeak(this, [](ZRJHFloatBallAge& badge, platform::GestureRecognizer& pan) {
        badge.moveSuspend(static_cast<platform::PanGestureRecognizer&>(pan));
      })));

  const auto frame = startFrame(CoreGameList::text("position"));
  // The handlers above are already attached, so a badge without a valid position still reacts once
  // a caller gives it a frame, though it gets no picture here.
  if (!frame) return;
  setBackgroundImage(platform::Image::named(imageNameForAge(CoreGameList::text("age"))),
                     platform::ControlState::Normal);
  setFrame(*frame);
}

void ZRJHFloatBallAge::suspendBallAgeShow() {
  if (auto listener = delegate()) listener->suspendBallAgeDidSelect();
}

void ZRJHFloatBallAge::moveSuspend(platform::PanGestureRecognizer& recognizer) {
  // Taken in the superview's coordinates, the same ones the badge's centre uses; the badge's own
  // would shift as it moves.
  const platform::Point finger = recognizer.locationInView(superview());
  const auto state = recognizer.state();
  if (state == platform::GestureRecognizerState::Began ||
      state == platform::GestureRecognizerState::Changed) {
    setFba_centerX(*this, finger.x);
    setFba_centerY(*this, finger.y);
    return;
  }
  // A drag that ends in another way, such as a cancelled one, leaves the badge where it last
  // followed the finger.
  if (state != platform::GestureRecognizerState::Ended) return;

  // The horizontal and vertical tests are independent, so a release in a corner snaps both ways
  // and one far from the edges moves nothing. The finger decides, not the badge's frame, and
  // comparing it with the screen size supposes a superview that fills the screen.
  const platform::Size screen = screenSize();
  if (finger.x < kSnapDistance) View::animate(kSnapSeconds, [this] { setFba_x(*this, 0); });
  if (finger.x > screen.width - kSnapDistance)
    View::animate(kSnapSeconds, [this, screen] { setFba_x(*this, screen.width - kFarEdgeOffset); });
  if (finger.y > screen.height - kSnapDistance)
    View::animate(kSnapSeconds,
                  [this, screen] { setFba_y(*this, screen.height - kFarEdgeOffset); });
  if (finger.y < kSnapDistance) View::animate(kSnapSeconds, [this] { setFba_y(*this, 0); });
  judgeLeftOrRight(recognizer);
}

void ZRJHFloatBallAge::judgeLeftOrRight(platform::PanGestureRecognizer& recognizer) {
  if (!stickToScreen_) return;
  const platform::Point finger = recognizer.locationInView(superview());
  const platform::Size screen = screenSize();
  // The exact middle counts as right: on a width of 400, a finger at 200 sends the badge to 400 -
  // 49 = 351, and one at 199 sends it to 0.
  if (finger.x < screen.width / 2) {
    View::animate(kSnapSeconds, [this] { setFba_x(*this, 0); });
  } else {
    View::animate(kHalvesRightSeconds,
                  [this, screen] { setFba_x(*this, screen.width - kHalvesFarOffset); });
  }
}

}  // namespace gamesdk
