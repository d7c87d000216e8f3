// The shell's native layer kept between frames: after any change, the
// pixels are those a whole drawing of the screen gives, while a frame
// redraws only the box the change touched, writes a blur kept from before
// when nothing under it changed, and draws nothing when nothing changed.
#include "platform/render/ScreenLayer.h"

#include "platform/render/CairoRender.h"
#include "platform/render/internal/EffectCache.h"
#include "platform/testing/UITest.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/platform/render/ScreenDrawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::screen_layer_test {
namespace {

using namespace std::chrono_literals;
using render_testing::firstDifference;
using render_testing::kScale;
using render_testing::pagePicture;
using render_testing::wholeDrawing;
using testing::ScreenSetup;
using testing::UITest;

// The screen is 200 x 120 points, which at kScale 2 makes a layer of 400 x 240 device pixels, the
// area a partial frame is measured against below.
class ScreenLayerTest : public UITest {
 protected:
  ScreenLayerTest() : UITest(ScreenSetup::landscape({200, 120})) {}
};

// A backdrop with a red square, a blur view over its left half with a
// label over it, a translucent panel holding a child, a view with a
// shadow, and a blue square far right.
struct Scene {
  std::shared_ptr<View> square = std::make_shared<View>(Rect(20, 30, 30, 30));
  // Covers x from 0 to 90. The square (20 to 50) and the label (10 to 80) lie within it, while the
  // panel, the shadow's caster and the far square start at 110 or beyond, so changes to those
  // leave what the blur is made from alone.
  std::shared_ptr<BlurEffectView> blur =
      std::make_shared<BlurEffectView>(BlurEffectStyle::Light, Rect(0, 0, 90, 120));
  std::shared_ptr<Label> label = std::make_shared<Label>(Rect(10, 40, 70, 20));
  std::shared_ptr<View> panel = std::make_shared<View>(Rect(110, 10, 50, 40));
  std::shared_ptr<View> child = std::make_shared<View>(Rect(5, 5, 20, 20));
  std::shared_ptr<View> casting = std::make_shared<View>(Rect(110, 70, 30, 30));
  std::shared_ptr<View> beside = std::make_shared<View>(Rect(175, 95, 20, 20));

  explicit Scene(UITest& ui) {
    square->setBackgroundColor(Color(1, 0, 0, 1));
    label->setText("礼包 Gifts");
    panel->setBackgroundColor(Color(0.2, 0.6, 0.3, 1));
    panel->setAlpha(0.7);
    child->setBackgroundColor(Color(0.9, 0.9, 0.1, 1));
    panel->addSubview(child);
    casting->setBackgroundColor(Color(1, 1, 1, 1));
    casting->setCornerRadius(6);
    casting->setShadowOpacity(0.6);
    casting->setShadowRadius(4);
    beside->setBackgroundColor(Color(0, 0, 1, 1));
    // The order shown is the drawing order: the square must come before the blur view to be
    // blurred, and the label after it to stay sharp. The casts give the braced list the single
    // element type it needs.
    for (const auto& v : {square, std::static_pointer_cast<View>(blur),
                          std::static_pointer_cast<View>(label), panel, casting, beside})
      ui.show(v);
  }
};

struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
  // Whether the blur is made again (else its kept blur is written again).
  bool remakesBlur;
};

// Each change is applied to a Scene of its own, so none builds on the one before. The blur is
// expected to be made again when something beneath it changes or the blur view itself moves; a
// change above it or beside it must reuse the kept one.
std::vector<Change> changes() {
  return {
      {"the label over the blur changes its text", [](Scene& s) { s.label->setText("领取"); },
       false},
      {"the square under the blur moves",
       [](Scene& s) { s.square->setFrame(Rect(24, 34, 30, 30)); }, true},
      {"the square under the blur changes colour",
       [](Scene& s) { s.square->setBackgroundColor(Color(0, 1, 0, 1)); }, true},
      {"the translucent panel fades", [](Scene& s) { s.panel->setAlpha(0.4); }, false},
      {"the panel's child moves", [](Scene& s) { s.child->setFrame(Rect(15, 10, 20, 20)); }, false},
      {"the shadow's caster moves", [](Scene& s) { s.casting->setFrame(Rect(116, 74, 30, 30)); },
       false},
      {"the square far right is hidden", [](Scene& s) { s.beside->setHidden(true); }, false},
      {"the square far right goes", [](Scene& s) { s.beside->removeFromSuperview(); }, false},
      {"a view comes over the panel",
       [](Scene& s) {
         // Spans 130 to 160 by 20 to 50, wholly over the panel. The scene holds no pointer to it,
         // so the test has to take it away through the root's list of subviews.
         auto over = std::make_shared<View>(Rect(130, 20, 30, 30));
         over->setBackgroundColor(Color(0.5, 0, 0.5, 1));
         s.panel->superview()->addSubview(over);
       },
       false},
      {"the panel and the shadow's caster swap places in the drawing order",
       [](Scene& s) {
         // Moved inside the panel's box (110 to 160 by 10 to 50) first: at its old place, from y =
         // 70 down, the two would not overlap and the swap would hardly show.
         s.casting->setFrame(Rect(120, 20, 30, 30));
         View* root = s.panel->superview();
         size_t panel = 0, casting = 0;
         for (size_t i = 0; i < root->subviews().size(); ++i) {
           if (root->subviews()[i] == s.panel) panel = i;
           if (root->subviews()[i] == s.casting) casting = i;
         }
         root->exchangeSubviews(panel, casting);
       },
       false},
      {"the square under the blur and the label over it swap places in the drawing order",
       [](Scene& s) {
         // After the swap the label lies under the blur and the square over it, so the blur's
         // input differs although no view has moved.
         View* root = s.square->superview();
         size_t square = 0, label = 0;
         for (size_t i = 0; i < root->subviews().size(); ++i) {
           if (root->subviews()[i] == s.square) square = i;
           if (root->subviews()[i] == s.label) label = i;
         }
         root->exchangeSubviews(square, label);
       },
       true},
      {"the blur view moves", [](Scene& s) { s.blur->setFrame(Rect(6, 0, 90, 120)); }, true},
  };
}

// Draws a first frame, applies one change, and checks the second frame three ways: by the area
// redrawn, by the number of blurs made, and by its pixels against a whole drawing over the same
// page.
TEST_F(ScreenLayerTest, AfterEachChangeTheLayerHoldsTheWholeDrawingHavingRedrawnOnlyPartOfIt) {
  cairo_surface_t* page = pagePicture(0.3);
  for (const auto& change : changes()) {
    SCOPED_TRACE(change.name);
    Scene scene(*this);
    // A new layer has nothing kept, so its first update has to draw whole; only the second can be
    // partial.
    ScreenLayer layer;
    View::layoutPendingViews();
    ASSERT_NE(layer.update(kScale, WebContent::Painted, true, page), nullptr);
    EXPECT_TRUE(layer.lastDrawn().whole);

    change.apply(scene);
    View::layoutPendingViews();
    // Counted right around the update, so that blurs made by the first frame or by the whole
    // drawing further down are left out.
    const auto before = EffectCache::forThisThread().counts();
    cairo_surface_t* kept = layer.update(kScale, WebContent::Painted, true, page);
    const auto after = EffectCache::forThisThread().counts();
    const auto drawn = layer.lastDrawn();
    EXPECT_FALSE(drawn.whole);
    EXPECT_GT(drawn.width * drawn.height, 0);
    EXPECT_LT(drawn.width * drawn.height, 400 * 240);
    EXPECT_EQ(after.backdropsMade - before.backdropsMade, change.remakesBlur ? 1u : 0u);

    cairo_surface_t* whole = wholeDrawing(page);
    EXPECT_EQ(firstDifference(kept, whole), "");
    cairo_surface_destroy(whole);
    // Goes through a copy of the list, since removing a view changes the root's own. Views left
    // behind would show up in the next change's scene.
    for (const auto& v : std::vector<std::shared_ptr<View>>(rootView()->subviews()))
      v->removeFromSuperview();
  }
  cairo_surface_destroy(page);
}

// A drawn width of 0 means no box was redrawn; the comparison then shows that the surface still
// holds the full frame from the update before.
TEST_F(ScreenLayerTest, AFrameWhereNothingChangedDrawsNothing) {
  cairo_surface_t* page = pagePicture(0.3);
  Scene scene(*this);
  ScreenLayer layer;
  View::layoutPendingViews();
  layer.update(kScale, WebContent::Painted, true, page);
  cairo_surface_t* kept = layer.update(kScale, WebContent::Painted, true, page);
  EXPECT_EQ(layer.lastDrawn().width, 0);
  cairo_surface_t* whole = wholeDrawing(page);
  EXPECT_EQ(firstDifference(kept, whole), "");
  cairo_surface_destroy(whole);
  cairo_surface_destroy(page);
}

// A snapshot draws the same views without the pictures beneath and keeps
// its own blur for the blur view: the layer does not take it for its own.
TEST_F(ScreenLayerTest, ASnapshotDrawnBetweenFramesLeavesTheLayersBlurAsItWas) {
  cairo_surface_t* page = pagePicture(0.3);
  Scene scene(*this);
  ScreenLayer layer;
  View::layoutPendingViews();
  layer.update(kScale, WebContent::Painted, true, page);
  // Makes the layer blur again, so the blur it keeps is one made over the page with the green
  // square.
  scene.square->setBackgroundColor(Color(0, 1, 0, 1));
  layer.update(kScale, WebContent::Painted, true, page);

  // Drawn over nothing and thrown away unread: it matters only for the blur it leaves behind,
  // which lacks the page.
  cairo_surface_t* snapshot = wholeDrawing(nullptr);
  cairo_surface_destroy(snapshot);
  // The label lies over the blur, so this frame writes the kept blur again. Had the snapshot's
  // blur taken its place, the pixels would differ from the whole drawing over the page.
  scene.label->setText("领取");
  cairo_surface_t* kept = layer.update(kScale, WebContent::Painted, true, page);
  cairo_surface_t* whole = wholeDrawing(page);
  EXPECT_EQ(firstDifference(kept, whole), "");
  cairo_surface_destroy(whole);
  cairo_surface_destroy(page);
}

TEST_F(ScreenLayerTest, NewPicturesBeneathRemakeTheBlurAndAnAnimationRedrawsEachStep) {
  cairo_surface_t* page = pagePicture(0.3);
  cairo_surface_t* otherPage = pagePicture(0.7);
  Scene scene(*this);
  ScreenLayer layer;
  View::layoutPendingViews();
  layer.update(kScale, WebContent::Painted, true, page);

  // No view has changed here, only the picture beneath, and the layer must still notice it without
  // starting over from a whole frame.
  cairo_surface_t* kept = layer.update(kScale, WebContent::Painted, true, otherPage);
  EXPECT_FALSE(layer.lastDrawn().whole);
  cairo_surface_t* whole = wholeDrawing(otherPage);
  EXPECT_EQ(firstDifference(kept, whole), "");
  cairo_surface_destroy(whole);

  // The child moves from 5, 5 to 25, 15 and stays within the 50 x 40 panel, so each step is
  // blended through the panel's alpha.
  View::animate(0.3, [&] { scene.child->setFrame(Rect(25, 15, 20, 20)); });
  // Four steps of 100 ms against an animation of 0.3 s: the first ones fall along the way and the
  // last comes after its end, so the settled frame is checked too.
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    advance(100ms);
    kept = layer.update(kScale, WebContent::Painted, true, otherPage);
    EXPECT_FALSE(layer.lastDrawn().whole);
    // Drawn before time advances again, so it shows the same moment of the animation as the
    // layer's frame.
    whole = wholeDrawing(otherPage);
    EXPECT_EQ(firstDifference(kept, whole), "");
    cairo_surface_destroy(whole);
  }
  cairo_surface_destroy(otherPage);
  cairo_surface_destroy(page);
}

}  // namespace
}  // namespace platform::screen_layer_test
