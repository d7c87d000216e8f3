/*
 * Checks what a view shows while its properties animate, on a clock the tests move by hand. A
 * View::animate block changes the model at once and leaves an animation behind it, while an
 * animation added under a key leaves the model alone; in both cases presentation() gives the value
 * shown at the present moment. The tests start an animation, step time with advance() and compare
 * that value with one worked out from the start, the end and the time gone by. Endings that come
 * from replacing, removing or destroying are delivered by runPending(), which needs no time to
 * pass. The count of active animations and the switch that enables them belong to View as a whole,
 * not to one view.
 */
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace platform;
using platform::testsupport::near;
using platform::testsupport::pointNear;
using platform::testsupport::UiTest;

namespace {

class AnimationTest : public UiTest {
 protected:
  // Members are initialised before this body runs, so both window and view exist although they are
  // declared below.
  AnimationTest() { window->addSubview(view); }

  // Only animations on views in a window count as active.
  std::shared_ptr<Window> window = std::make_shared<Window>();
  // The centre starts at (50, 50); the expected positions in the tests are worked out from there.
  std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 100, 100});
};

}  // namespace

TEST_F(AnimationTest, BlockAnimationSetsModelAtOnceAndPresentsMidway) {
  // Empty means that the completion has not run, which a plain bool could not tell from an
  // animation that ended unfinished.
  std::optional<bool> finished;
  View::animate(
      1.0, 0, AnimationOptions::CurveLinear,
      [&] {
        view->setAlpha(0);
        view->setCenter({150, 50});
      },
      [&](bool f) { finished = f; });
  EXPECT_EQ(view->alpha(), 0);  // the model at once
  EXPECT_EQ(view->center(), (Point{150, 50}));
  EXPECT_NEAR(view->presentation().alpha, 1.0, 1e-9);
  // One block that changes two properties makes two animations, each with its own key, but the
  // block has a single completion.
  EXPECT_EQ(View::activeAnimationCount(), 2u);
  EXPECT_TRUE(view->animationForKey("opacity"));
  EXPECT_TRUE(view->animationForKey("position"));

  advance(0.5);
  EXPECT_NEAR(view->presentation().alpha, 0.5, 1e-9);
  // Halfway from x = 50 to x = 150 is 100; y is 50 at both ends.
  EXPECT_TRUE(pointNear(view->presentation().position, {100, 50}));
  EXPECT_FALSE(finished);

  advance(0.5);
  EXPECT_EQ(finished, true);
  EXPECT_EQ(view->presentation().alpha, 0);
  EXPECT_TRUE(view->animationKeys().empty());
  EXPECT_EQ(View::activeAnimationCount(), 0u);
}

TEST_F(AnimationTest, DefaultCurveEasesInAndOut) {
  View::animate(1.0, [&] { view->setAlpha(0); });
  advance(0.25);
  const double quarter = view->presentation().alpha;
  // A linear fade would show exactly 0.75 after a quarter of the time. Easing in has covered less,
  // so more of the alpha is left.
  EXPECT_GT(quarter, 0.75);  // slower than linear at the start
  advance(0.25);
  EXPECT_NEAR(view->presentation().alpha, 0.5, 1e-6);  // symmetric curve
}

TEST_F(AnimationTest, ReplacingAnAnimationEndsTheOldOneUnfinished) {
  std::vector<std::pair<char, bool>> ends;
  View::animate(
      1.0, [&] { view->setAlpha(0.5); },
      [&](bool f) {
        ends.push_back({'a', f});
      });
  advance(0.5);
  // Both blocks animate alpha, so the second takes the place of the first. The first completion
  // gets false on the next turn, with no time gone by.
  View::animate(
      0.5, [&] { view->setAlpha(0); },
      [&](bool f) {
        ends.push_back({'b', f});
      });
  runPending();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], std::make_pair('a', false));
  // The new animation starts from what was shown, not from the old model.
  const double shownAtSwitch = view->presentation().alpha;
  // The first fade runs from 1 to 0.5 and stands near 0.75 at the switch. Starting from the old
  // model would show 0.5 and fail here.
  EXPECT_GT(shownAtSwitch, 0.5);
  EXPECT_LT(shownAtSwitch, 1.0);
  advance(0.5);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[1], std::make_pair('b', true));
}

TEST_F(AnimationTest, DelayHoldsTheStartValue) {
  bool done = false;
  View::animate(
      1.0, 2.0, AnimationOptions::CurveLinear, [&] { view->setAlpha(0); },
      [&](bool) { done = true; });
  advance(1.0);
  EXPECT_NEAR(view->presentation().alpha, 1.0, 1e-9);
  // 2.5 s in all: 2 s of delay and half of the 1 s fade. Until the delay is over the start value
  // shows, although the model is already 0.
  advance(1.5);
  EXPECT_NEAR(view->presentation().alpha, 0.5, 1e-9);
  EXPECT_FALSE(done);
  advance(0.5);
  EXPECT_TRUE(done);
}

TEST_F(AnimationTest, NothingChangedCompletesOnTheNextTurn) {
  std::optional<bool> finished;
  // Setting alpha to the value it has animates nothing, so the completion does not wait the 5 s.
  // It is still put off to the next turn and not called from inside animate().
  View::animate(
      5.0, [&] { view->setAlpha(view->alpha()); }, [&](bool f) { finished = f; });
  EXPECT_FALSE(finished);
  runPending();
  EXPECT_EQ(finished, true);

  finished.reset();
  // With animations off the new alpha shows at once and the completion again comes on the next
  // turn. The switch acts on all views, so it is turned back on at the end.
  View::setAnimationsEnabled(false);
  View::animate(
      5.0, [&] { view->setAlpha(0.2); }, [&](bool f) { finished = f; });
  EXPECT_EQ(view->presentation().alpha, 0.2);
  runPending();
  EXPECT_EQ(finished, true);
  View::setAnimationsEnabled(true);
}

TEST_F(AnimationTest, PerformWithoutAnimationInsideABlock) {
  View::animate(1.0, [&] {
    view->setAlpha(0.5);
    // Only the inner block is exempt: the centre jumps and gets no animation, while the alpha set
    // just before keeps its own.
    View::performWithoutAnimation([&] { view->setCenter({0, 0}); });
  });
  EXPECT_TRUE(view->animationForKey("opacity"));
  EXPECT_FALSE(view->animationForKey("position"));
}

TEST_F(AnimationTest, FrameAnimatesPositionAndBounds) {
  View::animate(1.0, 0, AnimationOptions::CurveLinear,
                [&] {
                  view->setFrame({0, 0, 200, 50});
                },
                {});
  advance(0.5);
  const auto p = view->presentation();
  // The new frame has its centre at (100, 25), so halfway from (50, 50) is (75, 37.5). The width
  // goes from 100 to 200 and shows 150.
  EXPECT_TRUE(pointNear(p.position, {75, 37.5}));
  EXPECT_NEAR(p.bounds.width(), 150, 1e-9);
  EXPECT_NEAR(p.frame().width(), 150, 1e-9);
}

TEST_F(AnimationTest, LayerRotationRepeatsThenEnds) {
  BasicAnimation spin("transform.rotation.z");
  spin.fromValue = 0.0;
  spin.toValue = 2 * kPi;
  spin.duration = 1.0;
  spin.repeatCount = 2;
  std::optional<bool> stopped;
  spin.didStop = [&](bool f) { stopped = f; };
  view->addAnimation(spin, "spin");
  EXPECT_TRUE(view->transform().isIdentity());  // layer animations leave the model
  advance(0.25);
  EXPECT_NEAR(view->presentation().transform.rotationAngle(), kPi / 2, 1e-9);
  // At 1.25 s the second pass is a quarter through and shows the same angle as the first did at
  // 0.25 s. The end comes at 2 s, two passes of 1 s, and the view falls back to its untouched
  // model.
  advance(1.0);  // into the second pass
  EXPECT_NEAR(view->presentation().transform.rotationAngle(), kPi / 2, 1e-9);
  EXPECT_FALSE(stopped);
  advance(0.75);
  EXPECT_EQ(stopped, true);
  EXPECT_EQ(view->animationForKey("spin"), nullptr);
  EXPECT_TRUE(view->presentation().transform.isIdentity());
}

TEST_F(AnimationTest, InfiniteAnimationRunsUntilRemoved) {
  BasicAnimation pulse("transform.scale");
  pulse.fromValue = 1.0;
  pulse.toValue = 2.0;
  pulse.duration = 0.5;
  pulse.autoreverses = true;
  pulse.repeatCount = Animation::kRepeatForever;
  std::optional<bool> stopped;
  pulse.didStop = [&](bool f) { stopped = f; };
  view->addAnimation(pulse, "pulse");
  // Up and back take 0.5 s each, so a cycle lasts 1 s. After 100 whole cycles, 0.25 s is halfway
  // up, at 1.5; another 0.5 s on is halfway down, at 1.5 again.
  advance(100.25);
  EXPECT_NEAR(view->presentation().transform.scaleX(), 1.5, 1e-9);
  advance(0.5);  // on its way back
  EXPECT_NEAR(view->presentation().transform.scaleX(), 1.5, 1e-9);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(View::activeAnimationCount(), 1u);
  view->removeAnimation("pulse");
  EXPECT_EQ(View::activeAnimationCount(), 0u);
  runPending();
  EXPECT_EQ(stopped, false);
}

TEST_F(AnimationTest, AddingUnderAnExistingKeyReplaces) {
  std::vector<bool> stops;
  BasicAnimation fade("opacity");
  fade.fromValue = 1.0;
  fade.toValue = 0.0;
  fade.duration = 1;
  fade.didStop = [&](bool f) { stops.push_back(f); };
  view->addAnimation(fade, "fade");
  BasicAnimation move("position.x");
  move.toValue = 300.0;
  move.duration = 1;
  // The key alone decides what is replaced: this moves the view, yet it ends the opacity animation
  // because both are called "fade".
  view->addAnimation(move, "fade");
  EXPECT_EQ(view->animationKeys(), std::vector<std::string>{"fade"});
  runPending();
  EXPECT_EQ(stops, std::vector<bool>{false});
  advance(0.5);
  // With no fromValue the move starts at the model's x: 50 + (300 - 50) / 2 = 175. The alpha is
  // back at the model's 1.
  EXPECT_NEAR(view->presentation().position.x, 175, 1e-9);  // from the model's 50
  EXPECT_EQ(view->presentation().alpha, 1.0);
}

TEST_F(AnimationTest, FillForwardsKeepsTheEndValue) {
  BasicAnimation fade("opacity");
  fade.toValue = 0.25;
  fade.duration = 1;
  // Both settings are needed: this one keeps the animation under its key after the end, and the
  // fill mode makes it go on showing the end value. The model's alpha is still 1, which is what
  // shows once the animation is removed.
  fade.removedOnCompletion = false;
  fade.fillMode = FillMode::Forwards;
  view->addAnimation(fade, "fade");
  advance(2);
  EXPECT_TRUE(view->animationForKey("fade"));
  EXPECT_EQ(view->presentation().alpha, 0.25);
  EXPECT_EQ(View::activeAnimationCount(), 0u);  // nothing moves any more
  view->removeAllAnimations();
  EXPECT_EQ(view->presentation().alpha, 1.0);
}

TEST_F(AnimationTest, KeyframesPassThroughEachValue) {
  KeyframeAnimation shake("position.x");
  // Four values make three steps of 0.1 s each. At 0.15 s the view is halfway from 40 to 60, hence
  // 50.
  shake.values = {50.0, 40.0, 60.0, 50.0};
  shake.duration = 0.3;
  view->addAnimation(shake, "shake");
  advance(0.1);
  EXPECT_NEAR(view->presentation().position.x, 40, 1e-6);
  advance(0.05);
  EXPECT_NEAR(view->presentation().position.x, 50, 1e-6);
  advance(0.05);
  EXPECT_NEAR(view->presentation().position.x, 60, 1e-6);
}

TEST_F(AnimationTest, GroupRunsItsAnimationsTogether) {
  AnimationGroup group;
  BasicAnimation fade("opacity");
  fade.fromValue = 0.0;
  fade.toValue = 1.0;
  fade.duration = 1;
  BasicAnimation grow("transform.scale");
  grow.fromValue = 1.0;
  grow.toValue = 3.0;
  grow.duration = 1;
  group.add(fade);
  group.add(grow);
  // The group has a duration and a didStop of its own; its children run inside that time under the
  // one key "appear".
  group.duration = 1;
  bool done = false;
  group.didStop = [&](bool) { done = true; };
  view->addAnimation(group, "appear");
  advance(0.5);
  EXPECT_NEAR(view->presentation().alpha, 0.5, 1e-9);
  EXPECT_NEAR(view->presentation().transform.scaleX(), 2.0, 1e-9);
  advance(0.5);
  EXPECT_TRUE(done);
}

TEST_F(AnimationTest, FlipTransitionSqueezesMidway) {
  Transition flip("oglFlip", "fromRight");
  flip.duration = 1;
  bool done = false;
  flip.didStop = [&](bool f) { done = f; };
  view->addAnimation(flip, "");
  EXPECT_TRUE(view->animationForKey("transition"));
  advance(0.5);
  const auto p = view->presentation();
  ASSERT_TRUE(p.transition);
  EXPECT_EQ(p.transition->type, "oglFlip");
  // Halfway through the flip the view is edge on: its horizontal scale is 0 while its vertical
  // scale stays 1.
  EXPECT_NEAR(p.transform.a, 0, 1e-9);
  EXPECT_NEAR(p.transform.d, 1, 1e-9);
  advance(0.5);
  EXPECT_TRUE(done);
  EXPECT_FALSE(view->presentation().transition);
}

TEST_F(AnimationTest, SpringSettlesOnTheTarget) {
  bool done = false;
  View::animateWithSpring(
      1.0, 0, 0.5, 0, AnimationOptions::None,
      [&] {
        view->setCenter({150, 50});
      },
      [&](bool) { done = true; });
  advance(0.3);
  EXPECT_GT(view->presentation().position.x, 100);  // moving fast early
  advance(0.7);
  EXPECT_TRUE(done);
  // Exact equality, not a near match: once the spring is over, the model's own value shows and no
  // remainder of the swing is left.
  EXPECT_EQ(view->presentation().position, (Point{150, 50}));
}

TEST_F(AnimationTest, DestroyedViewEndsItsAnimationsUnfinished) {
  std::optional<bool> finished;
  View::animate(
      1.0, [&] { view->setAlpha(0); }, [&](bool f) { finished = f; });
  // The window holds the view as a subview, so both pointers must go before the view is destroyed.
  window.reset();
  view.reset();
  EXPECT_EQ(View::activeAnimationCount(), 0u);
  runPending();
  EXPECT_EQ(finished, false);
  // Time runs on past the fade's 1 s to show that nothing left behind still acts on the destroyed
  // view.
  advance(2);
}

TEST_F(AnimationTest, AnimationsOnAViewInNoWindowDriveNoFrames) {
  auto loose = std::make_shared<View>(Rect{0, 0, 10, 10});
  BasicAnimation spin("transform.rotation.z");
  spin.toValue = 1.0;
  spin.repeatCount = Animation::kRepeatForever;
  loose->addAnimation(spin, "spin");
  EXPECT_EQ(View::activeAnimationCount(), 0u);
  // The animation was kept while the view was loose; it starts to count once the view gets into a
  // window through its parent.
  view->addSubview(loose);
  EXPECT_EQ(View::activeAnimationCount(), 1u);
}

TEST_F(AnimationTest, LeavingTheWindowStopsFiniteAnimationsAndPausesEndlessOnes) {
  auto ring = std::make_shared<View>(Rect{0, 0, 10, 10});
  view->addSubview(ring);
  BasicAnimation turn("transform.rotation.z");
  turn.fromValue = 0.0;
  turn.toValue = 1.0;
  turn.duration = 1;
  turn.repeatCount = Animation::kRepeatForever;
  ring->addAnimation(turn, "turn");
  std::optional<bool> finished;
  View::animate(
      1.0, 0, AnimationOptions::CurveLinear, [&] { ring->setAlpha(0); },
      [&](bool f) { finished = f; });
  EXPECT_EQ(View::activeAnimationCount(), 2u);

  advance(0.25);
  // The ring leaves with its parent. Its fade ends unfinished and shows the model's 0, while the
  // endless turn stays under its key and stops counting as active.
  view->removeFromSuperview();
  EXPECT_EQ(View::activeAnimationCount(), 0u);
  runPending();
  EXPECT_EQ(finished, false);
  EXPECT_EQ(ring->animationKeys(), std::vector<std::string>{"turn"});
  EXPECT_EQ(ring->presentation().alpha, 0);

  // Had the turn kept running, 10.75 s would show 0.75. It holds 0.25 instead, and goes on from
  // there to 0.5 once the view is back in the window.
  advance(10.5);  // paused where it left: a quarter turn
  EXPECT_NEAR(ring->presentation().transform.rotationAngle(), 0.25, 1e-9);
  window->addSubview(view);
  EXPECT_EQ(View::activeAnimationCount(), 1u);
  advance(0.25);
  EXPECT_NEAR(ring->presentation().transform.rotationAngle(), 0.5, 1e-9);
}
