/*
 * Checks the popup helpers: covers that darken through a blur child, lengths scaled by the status
 * bar's orientation, and removal of views put off to a later turn. The cover tests read the built
 * view tree directly. The removal test has to run the pending work itself before it sees an
 * effect.
 */
#include "platform/ui/PopupLayout.h"

#include "platform/ui/Application.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::testsupport {
namespace {

class PopupLayoutTest : public UiTest {};

TEST_F(PopupLayoutTest, CoverDimsTheWholeBoundsWithADarkBlur) {
  auto cover = popup::makeCover({0, 0, 320, 200});
  EXPECT_TRUE(rectNear(cover->frame(), {0, 0, 320, 200}));
  // The cover's alpha comes from a float: 0.3f widened to double is about 0.300000012, too far
  // from 0.3 for this comparison, so the expected value is widened the same way.
  EXPECT_DOUBLE_EQ(cover->alpha(), static_cast<double>(0.3f));
  std::shared_ptr<BlurEffectView> blur;
  for (const auto& subview : cover->subviews())
    if (auto found = std::dynamic_pointer_cast<BlurEffectView>(subview)) blur = found;
  ASSERT_TRUE(blur);
  EXPECT_DOUBLE_EQ(blur->alpha(), 0.5);
  EXPECT_TRUE(rectNear(blur->frame(), {0, 0, 320, 200}));
}

TEST_F(PopupLayoutTest, AClearCoverLeavesTheDarkeningToItsBlur) {
  auto cover = popup::makeCover({0, 0, 320, 200}, popup::CoverTint::Clear);
  EXPECT_DOUBLE_EQ(cover->alpha(), 1.0);
  EXPECT_EQ(cover->backgroundColor(), Color::clear());
  std::shared_ptr<BlurEffectView> blur;
  for (const auto& subview : cover->subviews())
    if (auto found = std::dynamic_pointer_cast<BlurEffectView>(subview)) blur = found;
  ASSERT_TRUE(blur);
  EXPECT_DOUBLE_EQ(blur->alpha(), 0.5);
}

TEST_F(PopupLayoutTest, ScaleFollowsTheStatusBarOrientation) {
  // The orientation belongs to the shared application, so each half sets its own before measuring.
  Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
  EXPECT_TRUE(popup::isLandscape());
  EXPECT_DOUBLE_EQ(popup::scaled(100), scaleForLandscape(100));
  Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
  EXPECT_FALSE(popup::isLandscape());
  EXPECT_DOUBLE_EQ(popup::scaled(100), scaleForPortrait(100));
}

TEST_F(PopupLayoutTest, RemovalHappensOnALaterTurnThenTheCallbackRuns) {
  auto parent = std::make_shared<View>();
  auto cover = std::make_shared<View>();
  auto panel = std::make_shared<View>();
  parent->addSubview(cover);
  parent->addSubview(panel);
  bool removed = false;
  // The null entry must be skipped without stopping the removal of the panel after it. The
  // callback sees an empty parent, so it runs after the last view is gone.
  popup::removeOnLaterTurn({cover, nullptr, panel}, [&] {
    removed = true;
    EXPECT_TRUE(parent->subviews().empty());
  });
  // Nothing is torn down inside the caller's turn.
  EXPECT_EQ(parent->subviews().size(), 2u);
  EXPECT_FALSE(removed);
  runPending();
  EXPECT_TRUE(removed);
  EXPECT_TRUE(parent->subviews().empty());
}

}  // namespace
}  // namespace platform::testsupport
