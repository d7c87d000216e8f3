/*
 * Checks the loading overlay on the window and inside a view, running each test in landscape and
 * in portrait. Showing and dismissing are static calls that only queue work for the main queue, so
 * a test must settle the driver before it looks at the result. Two shared overlays exist side by
 * side: one for the key window, which brings a cover that blocks touches, and one that moves
 * between ordinary views and has no cover on screen. Both outlive their dismissal, which is why
 * several tests inspect an overlay after it has been taken away. A second fixture draws both
 * overlays with the bundle's pictures and writes them to disk.
 */
#include "gamesdk/service/progress/ZRJHProgressView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <thread>
#include <variant>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

using namespace std::chrono_literals;
using platform::Rect;
using platform::View;
using platform::testing::ScreenSetup;

struct Orientation {
  // Used as the suffix of the generated test names and in the picture file names, so it must be
  // unique and hold only letters, digits and underscores.
  const char* name;
  ScreenSetup screen;
};

const Orientation kOrientations[] = {{"landscape", ScreenSetup::landscape()},
                                     {"portrait", ScreenSetup::portrait()}};

class ProgressViewTest : public platform::testing::UITest,
                         public ::testing::WithParamInterface<Orientation> {
 protected:
  // The screen has to be chosen in the constructor, since the base class takes it as a constructor
  // argument; GetParam is already valid there.
  ProgressViewTest() : UITest(GetParam().screen) {}

  // The overlays and cover buttons lying directly on the key window.
  size_t overlaysOn(const View& parent) const {
    size_t count = 0;
    // Only direct children of the overlay's own type count. The cover is a different kind of view,
    // so tests that care about it look for it by identity.
    for (const auto& view : parent.subviews())
      if (std::dynamic_pointer_cast<ZRJHProgressView>(view)) ++count;
    return count;
  }
  bool onWindow(const std::shared_ptr<View>& view) const {
    return view->superview() == window().get();
  }
  Rect screen() const { return platform::Screen::main().bounds(); }
};

TEST_P(ProgressViewTest, WindowOverlayCoversTheKeyWindowAndSpinsItsRing) {
  ZRJHProgressView::show();
  EXPECT_EQ(overlaysOn(*window()), 0u) << "shown on a later main-queue turn";
  driver().settle();

  auto overlay = ZRJHProgressView::sharedView();
  ASSERT_TRUE(onWindow(overlay));
  ASSERT_TRUE(onWindow(overlay->coverView()));
  const auto& order = window()->subviews();
  // Later subviews are drawn on top, so the cover must come before the overlay. Both are known to
  // be on the window by now, so neither search can come back with the end iterator and make the
  // comparison meaningless.
  EXPECT_LT(std::find(order.begin(), order.end(), overlay->coverView()),
            std::find(order.begin(), order.end(), overlay));
  EXPECT_EQ(overlay->frame(), window()->bounds());
  EXPECT_EQ(overlay->coverView()->frame(), window()->bounds());
  EXPECT_EQ(overlay->coverView()->backgroundColor(), platform::Color::clear());

  // The ring is 100 points square and centred, hence half the screen's size less 50 on each axis.
  const Rect expected{screen().size.width / 2 - 50, screen().size.height / 2 - 50, 100, 100};
  ASSERT_EQ(overlay->subviews().size(), 2u);
  EXPECT_EQ(overlay->subviews()[0], overlay->lightImage());
  EXPECT_EQ(overlay->subviews()[1], overlay->loading());  // the icon over the ring
  EXPECT_EQ(overlay->lightImage()->frame(), expected);
  EXPECT_EQ(overlay->loading()->frame(), expected);
  EXPECT_EQ(overlay->lightImage()->image()->name(), "ZRDAXSDK.bundle/loading");
  EXPECT_EQ(overlay->loading()->image()->name(), "ZRDAXSDK.bundle/loadingicon");

  auto spin = std::dynamic_pointer_cast<const platform::BasicAnimation>(
      overlay->lightImage()->animationForKey("rotateAnimation"));
  ASSERT_TRUE(spin);
  EXPECT_EQ(spin->keyPath, "transform.rotation.z");
  // One full turn in the negative direction per second. The duration is that of a single turn; the
  // active duration is infinite because the turn repeats.
  EXPECT_EQ(std::get<double>(spin->toValue), -2 * std::numbers::pi);
  EXPECT_EQ(spin->duration, 1);
  EXPECT_TRUE(std::isinf(spin->activeDuration()));
  EXPECT_TRUE(overlay->loading()->animationKeys().empty());
  advance(10min);
  EXPECT_TRUE(overlay->lightImage()->animationForKey("rotateAnimation")) << "never ends";
}

TEST_P(ProgressViewTest, TheCoverTakesEveryTouch) {
  auto button = std::make_shared<platform::Button>(Rect{10, 10, 120, 44});
  int taps = 0;
  button->addTarget(platform::ControlEvents::TouchUpInside, [&](platform::Control&) { ++taps; });
  show(button);
  ZRJHProgressView::show();
  driver().settle();
  // The driver reports the tap as delivered even though the cover takes it, so the counter is what
  // tells whether the button was reached. The same tap after the dismissal proves that the button
  // itself works.
  ASSERT_TRUE(driver().tap(*button).has_value());
  EXPECT_EQ(taps, 0);

  ZRJHProgressView::dissmiss();
  driver().settle();
  ASSERT_TRUE(driver().tap(*button).has_value());
  EXPECT_EQ(taps, 1);
}

// The first two showings are both still waiting when the queue runs, and the third finds the
// overlay already on the window. Neither case may add a second overlay, cover or ring.
TEST_P(ProgressViewTest, ShowingAgainKeepsOneOverlayAndOneDismissalHidesIt) {
  ZRJHProgressView::show();
  ZRJHProgressView::show();
  driver().settle();
  ZRJHProgressView::show();
  driver().settle();
  auto overlay = ZRJHProgressView::sharedView();
  EXPECT_EQ(overlaysOn(*window()), 1u);
  EXPECT_EQ(overlay->subviews().size(), 2u);
  size_t covers = 0;
  for (const auto& view : window()->subviews())
    if (view == overlay->coverView()) ++covers;
  EXPECT_EQ(covers, 1u);
  // Being the last subview means the overlay is still on top after being shown again.
  EXPECT_EQ(window()->subviews().back(), overlay);

  ZRJHProgressView::dissmiss();  // no count: one dismissal after three showings
  driver().settle();
  EXPECT_EQ(overlaysOn(*window()), 0u);
  EXPECT_FALSE(overlay->coverView()->superview());
  EXPECT_FALSE(overlay->lightImage()->superview());
}

// Showings and dismissals asked for from other threads keep their order.
TEST_P(ProgressViewTest, RequestsFromAnyThreadKeepTheirOrder) {
  // Each thread is joined before the next request is made, so the order is certain: show, dismiss,
  // show, dismiss. The last request decides, and the window ends up without an overlay.
  std::thread([] {
    ZRJHProgressView::show();
    ZRJHProgressView::dissmiss();
  }).join();
  // Asked for on the main thread between two requests from other threads. If it ran at once
  // instead of queuing behind them, the order would break.
  ZRJHProgressView::show();
  std::thread([] { ZRJHProgressView::dissmiss(); }).join();
  driver().settle();
  EXPECT_EQ(overlaysOn(*window()), 0u);

  // The reverse order, a dismissal from another thread and then a showing, must leave the overlay
  // up.
  std::thread([] { ZRJHProgressView::dissmiss(); }).join();
  ZRJHProgressView::show();
  driver().settle();
  EXPECT_EQ(overlaysOn(*window()), 1u);
}

// The in-view overlay, shown straight on the key window, is a stray there:
// the window overlay's dismissal takes it away too.
TEST_P(ProgressViewTest, DismissalRemovesStrayOverlaysFromTheKeyWindow) {
  ZRJHProgressView::show(window());
  ZRJHProgressView::show();
  driver().settle();
  // The in-view overlay and the window overlay are separate objects, so both can lie on the window
  // at once.
  EXPECT_EQ(overlaysOn(*window()), 2u);

  ZRJHProgressView::dissmiss();
  driver().settle();
  EXPECT_EQ(overlaysOn(*window()), 0u);
}

TEST_P(ProgressViewTest, InViewOverlayFillsItsViewAndIsReusedForALargerOne) {
  auto small = std::make_shared<View>(Rect{20, 30, 200, 120});
  auto large = std::make_shared<View>(Rect{0, 0, 320, 300});
  show(small);
  show(large);

  ZRJHProgressView::show(small);
  driver().settle();
  auto overlay = ZRJHProgressView::sharedView1(*small);
  EXPECT_EQ(overlay->superview(), small.get());
  EXPECT_EQ(overlay->frame(), (Rect{0, 0, 200, 120}));
  // Centred in 200 by 120: (200 - 100) / 2 = 50 and (120 - 100) / 2 = 10. In the larger view
  // below, 320 by 300, the same sum gives 110 and 100.
  EXPECT_EQ(overlay->lightImage()->frame(), (Rect{50, 10, 100, 100}));
  EXPECT_EQ(overlay->loading()->frame(), (Rect{50, 10, 100, 100}));
  EXPECT_TRUE(overlay->lightImage()->animationForKey("rotateAnimation"));
  EXPECT_EQ(overlay->coverView()->superview(), nullptr) << "no cover inside a view";

  // No dismissal comes first: showing in another view moves the one shared in-view overlay there,
  // so the small view loses it and the frames are worked out anew.
  ZRJHProgressView::show(large);
  driver().settle();
  EXPECT_EQ(ZRJHProgressView::sharedView1(*large), overlay);
  EXPECT_NE(overlay, ZRJHProgressView::sharedView());
  EXPECT_EQ(overlay->superview(), large.get());
  EXPECT_EQ(overlaysOn(*small), 0u);
  EXPECT_EQ(overlay->frame(), (Rect{0, 0, 320, 300}));
  EXPECT_EQ(overlay->lightImage()->frame(), (Rect{110, 100, 100, 100}));

  ZRJHProgressView::dissmiss(large);
  driver().settle();
  EXPECT_EQ(overlaysOn(*large), 0u);
  EXPECT_FALSE(overlay->lightImage()->superview());
}

// The overlays live as long as the context: once dismissed, the ring no
// longer spins, so nothing keeps the shell drawing frames.
TEST_P(ProgressViewTest, ADismissedOverlayLeavesNothingAnimating) {
  auto page = std::make_shared<View>(Rect{0, 0, 320, 300});
  show(page);
  ZRJHProgressView::show();
  ZRJHProgressView::show(page);
  driver().settle();
  // One spinning ring for each of the two overlays; the icons don't animate.
  EXPECT_EQ(View::activeAnimationCount(), 2u);

  ZRJHProgressView::dissmiss();
  ZRJHProgressView::dissmiss(page);
  driver().settle();
  EXPECT_EQ(View::activeAnimationCount(), 0u);
  EXPECT_TRUE(ZRJHProgressView::sharedView()->lightImage()->animationKeys().empty());
  EXPECT_TRUE(ZRJHProgressView::sharedView1(*page)->lightImage()->animationKeys().empty());

  ZRJHProgressView::show(page);  // spins again when shown again
  driver().settle();
  EXPECT_EQ(View::activeAnimationCount(), 1u);
}

TEST_P(ProgressViewTest, NothingHappensForAViewThatIsGone) {
  auto page = std::make_shared<View>(Rect{0, 0, 100, 100});
  ZRJHProgressView::show(page);
  // Drops the test's own reference while the showing is still waiting in the main queue, so the
  // queued work meets a view that may no longer exist. Getting through the settle without a crash
  // is the whole check.
  page.reset();
  driver().settle();
  SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Orientations, ProgressViewTest, ::testing::ValuesIn(kOrientations),
                         [](const ::testing::TestParamInfo<Orientation>& info) {
                           return info.param.name;
                         });

// Pictures of both overlays in both orientations with the bundle's real
// pictures, written to the build tree's artifacts/service-overlay/ for a
// reviewer (not compared).
class ProgressViewSnapshotTest : public ProgressViewTest {
 protected:
  // Set before the test body runs, so the bundle is in place by the time an overlay looks for its
  // pictures.
  ProgressViewSnapshotTest() { platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR); }

  // Writes the screen's picture after checking that something is drawn
  // over `under` (a flat colour without the overlay).
  void snapshot(const std::string& what, const platform::View& under) {
    driver().settle();
    const std::filesystem::path folder(OVERLAY_ARTIFACT_DIR);
    std::filesystem::create_directories(folder);
    // The orientation is part of the name, as in "window-overlay-landscape.png", so the two runs
    // don't overwrite each other's picture.
    const auto path = folder / (what + "-" + GetParam().name + ".png");
    platform::testing::writeCheckedPicture(driver(), path, under);
    // An ASSERT in a helper returns from the helper only; the test that called it goes on.
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
  }

 private:
};

TEST_P(ProgressViewSnapshotTest, BothOverlays) {
  // A flat colour over the whole window gives the picture check a plain background to tell the
  // overlay from.
  auto backdrop = std::make_shared<platform::ImageView>(window()->bounds());
  backdrop->setBackgroundColor(platform::Color::rgb255(58, 96, 140));
  show(backdrop);

  ZRJHProgressView::show();
  driver().settle();
  // A missing picture would still produce a file, so the real one is required before anything is
  // written.
  ASSERT_FALSE(ZRJHProgressView::sharedView()->lightImage()->image()->isMissing());
  advance(250ms);  // a quarter turn into the spin
  snapshot("window-overlay", *backdrop);
  // The window overlay has to go first, or it would lie over the panel in the second picture.
  ZRJHProgressView::dissmiss();
  driver().settle();

  auto panel = std::make_shared<View>(Rect{40, 40, 280, 220});
  panel->setBackgroundColor(platform::Color::rgb255(235, 203, 155));
  panel->setCornerRadius(8);
  show(panel);
  ZRJHProgressView::show(panel);
  // An eighth of the one-second turn, so the ring is caught at a different angle from the first
  // picture.
  advance(125ms);
  snapshot("view-overlay", *panel);
}

// Parameters belong to one suite and aren't inherited, so the derived fixture needs its own
// instantiation; the base fixture's tests don't run again under it.
INSTANTIATE_TEST_SUITE_P(Orientations, ProgressViewSnapshotTest, ::testing::ValuesIn(kOrientations),
                         [](const ::testing::TestParamInfo<Orientation>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace gamesdk
