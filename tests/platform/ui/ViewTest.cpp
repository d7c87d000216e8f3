/*
 * Checks the geometry, tree, layout and touch rules of the view class. Geometry tests compare
 * frames, centres and converted points with numbers worked out by hand, and tree tests compare the
 * order of subviews or of recorded hooks. Layout is deferred to the end of a main-queue turn, so
 * those tests count passes and drain the queue themselves. Hit tests build a small window for each
 * case, and the last test expects debug builds to stop when a view is used from another thread.
 */
#include "platform/ui/View.h"

#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace platform;
using platform::testsupport::pointNear;
using platform::testsupport::rectNear;
using platform::testsupport::UiTest;

namespace {

class ViewTest : public UiTest {};

// Lets an expected order be written as a list of plain pointers, so views are compared by
// identity. The pointers own nothing and are good only while the views live.
std::vector<View*> raw(const std::vector<std::shared_ptr<View>>& views) {
  std::vector<View*> out;
  for (const auto& v : views) out.push_back(v.get());
  return out;
}

// Records the tree hooks in order.
class HookView : public View {
 public:
  using View::View;
  // Must be set before the view enters a tree, because the hooks use it without a null check.
  std::vector<std::string>* log = nullptr;
  void willMoveToSuperview(View* s) override {
    log->push_back(s ? "willMoveToSuperview" : "willMoveToSuperview(null)");
  }
  void didMoveToSuperview() override {
    // The "did" hooks ask the view for its current state instead of taking an argument, so the
    // text also shows that the change was already in effect when the hook ran.
    log->push_back(superview() ? "didMoveToSuperview" : "didMoveToSuperview(null)");
  }
  void willMoveToWindow(Window* w) override {
    log->push_back(w ? "willMoveToWindow" : "willMoveToWindow(null)");
  }
  void didMoveToWindow() override {
    log->push_back(window() ? "didMoveToWindow" : "didMoveToWindow(null)");
  }
};

// Counts its layout passes and gives the first subview the left half of its bounds: with bounds of
// 100 by 100 the subview gets (0, 0, 50, 100).
class CountingLayoutView : public View {
 public:
  using View::View;
  int layouts = 0;
  void layoutSubviews() override {
    ++layouts;
    // A view can be laid out with no subviews, and front() on an empty vector is undefined.
    if (!subviews().empty())
      subviews().front()->setFrame({0, 0, bounds().width() / 2, bounds().height()});
  }
};

}  // namespace

TEST_F(ViewTest, FrameOfTransformedViewsFollowsCoreAnimation) {
  // The frame is the bounding box of the transformed bounds, while the centre is where the anchor
  // point sits in the superview. In the quarter turn, a 100 by 50 box around (60, 45) becomes 50
  // by 100, so its corner is at 60 - 25 = 35 and 45 - 50 = -5.
  struct Case {
    const char* name;
    Rect frame;
    AffineTransform transform;
    Point anchor;
    Rect expectedFrame;
    Point expectedCenter;
  };
  const Case cases[] = {
      {"identity", {10, 20, 100, 50}, {}, {0.5, 0.5}, {10, 20, 100, 50}, {60, 45}},
      {"quarter turn swaps the box about the centre",
       {10, 20, 100, 50},
       AffineTransform::makeRotation(kPi / 2),
       {0.5, 0.5},
       {35, -5, 50, 100},
       {60, 45}},
      {"scale about the centre",
       {0, 0, 100, 50},
       AffineTransform::makeScale(2, 2),
       {0.5, 0.5},
       {-50, -25, 200, 100},
       {50, 25}},
      {"scale about the top-left anchor",
       {0, 0, 100, 50},
       AffineTransform::makeScale(0.5, 0.5),
       {0, 0},
       {0, 0, 50, 25},
       {0, 0}},
      {"translation moves the frame, not the centre",
       {0, 0, 10, 10},
       AffineTransform::makeTranslation(5, 7),
       {0.5, 0.5},
       {5, 7, 10, 10},
       {5, 5}},
      {"half turn keeps the box",
       {0, 0, 40, 20},
       AffineTransform::makeRotation(kPi),
       {0.5, 0.5},
       {0, 0, 40, 20},
       {20, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = std::make_shared<View>();
    // The order matters. Changing the anchor after the frame would shift the frame, and setting
    // the frame after the transform would resize the bounds to fit the transformed box.
    v->setAnchorPoint(c.anchor);
    v->setFrame(c.frame);
    v->setTransform(c.transform);
    EXPECT_TRUE(rectNear(v->frame(), c.expectedFrame));
    // The transform acts about the anchor, so neither the centre nor the bounds change with it,
    // even in the translation case where the frame moves.
    EXPECT_TRUE(pointNear(v->center(), c.expectedCenter));
    EXPECT_TRUE(rectNear(v->bounds(), {0, 0, c.frame.width(), c.frame.height()}));
  }
}

TEST_F(ViewTest, SettingFrameOfScaledViewKeepsScaleAndFitsBox) {
  auto v = std::make_shared<View>(Rect{0, 0, 100, 100});
  v->setTransform(AffineTransform::makeScale(2, 2));
  // The frame is given in the superview's terms, so the bounds are divided by the scale: 100 by 60
  // at scale 2 leaves bounds of 50 by 30.
  v->setFrame({10, 10, 100, 60});
  EXPECT_TRUE(rectNear(v->frame(), {10, 10, 100, 60}));
  EXPECT_TRUE(rectNear(v->bounds(), {0, 0, 50, 30}));
  // A rotated view moves its bounding box and keeps its size.
  v->setTransform(AffineTransform::makeRotation(kPi / 2));
  v->setFrame({0, 0, 999, 999});
  // The 50 by 30 bounds, turned by a quarter, make a 30 by 50 box. The requested 999 by 999 is
  // ignored and only the origin is taken.
  EXPECT_TRUE(rectNear(v->frame(), {0, 0, 30, 50}));
}

TEST_F(ViewTest, AnchorPointMovesFrameAroundFixedCenter) {
  auto v = std::make_shared<View>(Rect{0, 0, 100, 100});
  // The view's position is (50, 50), its original centre. Moving the anchor changes which point of
  // the bounds lies there, not the position.
  v->setAnchorPoint({0, 0});
  // The position stays; the bounds' top-left corner now sits on it.
  EXPECT_TRUE(rectNear(v->frame(), {50, 50, 100, 100}));
  v->setTransform(AffineTransform::makeRotation(kPi / 2));
  // A quarter turn about the top-left corner swings the 100 by 100 box to the left of (50, 50), so
  // x runs from -50 to 50 and y from 50 to 150.
  EXPECT_TRUE(rectNear(v->frame(), {-50, 50, 100, 100}));
}

TEST_F(ViewTest, ConvertPointAcrossTransformedViewsAndWindows) {
  auto window = std::make_shared<Window>(Rect{0, 0, 400, 400});
  auto a = std::make_shared<View>(Rect{100, 100, 100, 100});
  auto b = std::make_shared<View>(Rect{10, 10, 20, 20});
  auto c = std::make_shared<View>(Rect{200, 0, 100, 100});
  window->addSubview(a);
  a->addSubview(b);
  window->addSubview(c);
  // The inner view's origin is (10, 10) in its parent, or (-40, -40) from the parent's centre. The
  // quarter turn takes that to (40, -40), which lands at (190, 110) in the window.
  a->setTransform(AffineTransform::makeRotation(kPi / 2));  // about (150, 150)

  struct Case {
    const char* name;
    const View* from;
    const View* to;
    Point in;
    Point out;
  };
  // A null target means window coordinates. The sibling at (200, 0) sees the same point as (190 -
  // 200, 110), which is (-10, 110).
  const Case cases[] = {
      {"to window through a rotation", b.get(), nullptr, {0, 0}, {190, 110}},
      {"to window explicitly", b.get(), window.get(), {0, 0}, {190, 110}},
      {"between siblings of different parents", b.get(), c.get(), {0, 0}, {-10, 110}},
      {"rotated parent's centre stays", a.get(), nullptr, {50, 50}, {150, 150}},
      {"own coordinates", b.get(), b.get(), {3, 4}, {3, 4}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_TRUE(pointNear(k.from->convertPoint(k.in, k.to), k.out));
    // Runs the conversion backwards as well, which checks that the inverse undoes the rotation.
    // Rows with a null target skip this.
    if (k.to) {
      EXPECT_TRUE(pointNear(k.from->convertPointFrom(k.out, k.to), k.in));
    }
  }
  // Bounds origin (scrolling) shifts what subviews show.
  a->setTransform({});
  // A bounds origin of y = 30 moves the content up by 30, so the inner view's origin appears at
  // 100 + 10 - 30 = 80 in the window.
  a->setBounds({0, 30, 100, 100});
  EXPECT_TRUE(pointNear(b->convertPoint({0, 0}, nullptr), {110, 80}));
  EXPECT_TRUE(rectNear(b->convertRect(b->bounds(), c.get()), {-90, 80, 20, 20}));

  // A second window sits on the screen by its frame.
  auto other = std::make_shared<Window>(Rect{50, 50, 100, 100});
  auto inOther = std::make_shared<View>(Rect{10, 10, 10, 10});
  other->addSubview(inOther);
  // Conversion between windows goes through the screen: 50 for the other window plus 10 for the
  // view gives 60 on each axis.
  EXPECT_TRUE(pointNear(inOther->convertPoint({0, 0}, window.get()), {60, 60}));
}

TEST_F(ViewTest, TreeOperationsKeepOrder) {
  auto root = std::make_shared<View>();
  auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>(),
       d = std::make_shared<View>();
  root->addSubview(a);
  root->addSubview(b);
  // Subviews run from back to front, so index 1 places the view between the two already there.
  root->insertSubview(c, 1);
  EXPECT_EQ(raw(root->subviews()), (std::vector<View*>{a.get(), c.get(), b.get()}));
  root->insertSubviewBelow(d, a);
  EXPECT_EQ(raw(root->subviews()), (std::vector<View*>{d.get(), a.get(), c.get(), b.get()}));
  // The view leaves its old slot before it goes in again, so it is listed once and the others
  // close up.
  root->insertSubviewAbove(d, c);  // moves within the same superview
  EXPECT_EQ(raw(root->subviews()), (std::vector<View*>{a.get(), c.get(), d.get(), b.get()}));
  root->bringSubviewToFront(a);
  EXPECT_EQ(raw(root->subviews()), (std::vector<View*>{c.get(), d.get(), b.get(), a.get()}));
  root->sendSubviewToBack(b);
  EXPECT_EQ(raw(root->subviews()), (std::vector<View*>{b.get(), c.get(), d.get(), a.get()}));
  root->addSubview(c);  // adding again brings it to the front
  EXPECT_EQ(raw(root->subviews()), (std::vector<View*>{b.get(), d.get(), a.get(), c.get()}));
  // The view is already a subview, so this also moves it instead of duplicating it.
  root->insertSubview(b, 100);  // an index past the end appends
  EXPECT_EQ(root->subviews().back(), b);

  c->removeFromSuperview();
  EXPECT_EQ(c->superview(), nullptr);
  EXPECT_EQ(root->subviews().size(), 3u);

  // Moving to another superview leaves the old one.
  auto other = std::make_shared<View>();
  // One call does both halves: the view is taken from its old superview, whose remaining order is
  // kept, and given to the new one.
  other->addSubview(a);
  EXPECT_EQ(a->superview(), other.get());
  EXPECT_EQ(raw(root->subviews()), (std::vector<View*>{d.get(), b.get()}));

  // A view cannot hold itself or an ancestor.
  a->addSubview(other);
  // Both requests are ignored. Accepting either would make a loop in the tree, and walks up or
  // down it would not end.
  a->addSubview(a);
  EXPECT_TRUE(a->subviews().empty());

  // The superview pointer clears when the superview dies.
  auto orphan = std::make_shared<View>();
  {
    auto parent = std::make_shared<View>();
    // The parent shares ownership of the orphan, but the orphan's link upward owns nothing. When
    // the parent dies at the end of the block, the orphan survives and that link must be cleared.
    parent->addSubview(orphan);
  }
  EXPECT_EQ(orphan->superview(), nullptr);
}

TEST_F(ViewTest, FindsViewsByTagIdentifierAndClass) {
  auto root = std::make_shared<View>();
  auto inner = std::make_shared<View>();
  auto control = std::make_shared<Control>();
  auto deepControl = std::make_shared<Control>();
  root->addSubview(inner);
  inner->addSubview(control);
  root->addSubview(deepControl);
  control->setTag(7);
  deepControl->setAccessibilityIdentifier("close");
  // Views that were not given a tag have tag 0, which is why the search for 0 below stops at the
  // root itself.
  EXPECT_EQ(root->viewWithTag(7), control);
  EXPECT_EQ(root->viewWithTag(0), root);  // the view itself first
  EXPECT_EQ(root->viewWithTag(99), nullptr);
  EXPECT_EQ(root->viewWithAccessibilityIdentifier("close"), deepControl);
  // The nested control wins over the root's direct child because the whole branch under the first
  // subview is searched before the second subview.
  EXPECT_EQ(root->firstSubviewOfType<Control>(), control);  // depth-first
  EXPECT_EQ(root->subviewsOfType<Control>().size(), 2u);
  // Matching includes derived types, so both controls count along with the inner view. The root is
  // not counted, as it is not its own subview.
  EXPECT_EQ(root->subviewsOfType<View>().size(), 3u);
  EXPECT_EQ(control->typeName(), "platform::Control");
}

TEST_F(ViewTest, WindowHooksRunInPlatformOrder) {
  std::vector<std::string> log;
  auto window = std::make_shared<Window>();
  auto holder = std::make_shared<View>();
  auto v = std::make_shared<HookView>();
  // Set before the first addSubview, since that call already fires hooks.
  v->log = &log;
  holder->addSubview(v);
  // The holder is in no window yet, so the window hooks stay silent.
  EXPECT_EQ(log, (std::vector<std::string>{"willMoveToSuperview", "didMoveToSuperview"}));
  log.clear();
  window->addSubview(holder);  // only the window hooks reach the subtree
  EXPECT_EQ(log, (std::vector<std::string>{"willMoveToWindow", "didMoveToWindow"}));
  EXPECT_EQ(v->window(), window);
  log.clear();
  v->removeFromSuperview();
  // The window hooks are nested inside the superview hooks: the view hears that it will leave its
  // superview, then both window events, and the superview's "did" comes last.
  EXPECT_EQ(log, (std::vector<std::string>{"willMoveToSuperview(null)", "willMoveToWindow(null)",
                                           "didMoveToWindow(null)", "didMoveToSuperview(null)"}));
  EXPECT_EQ(v->window(), nullptr);
}

TEST_F(ViewTest, LayoutPassRunsOncePerTurnAndOnDemand) {
  auto root = std::make_shared<CountingLayoutView>(Rect{0, 0, 100, 100});
  auto child = std::make_shared<View>();
  root->addSubview(child);
  // Adding a subview asks for layout but does not run it; the work waits for the end of the
  // queue's turn.
  EXPECT_EQ(root->layouts, 0);
  runPending();  // the end of the main-queue turn
  EXPECT_EQ(root->layouts, 1);
  EXPECT_TRUE(rectNear(child->frame(), {0, 0, 50, 100}));
  // Nothing asked for layout since the last pass, so this turn must leave the count alone.
  runPending();
  EXPECT_EQ(root->layouts, 1);

  root->setFrame({0, 0, 200, 100});  // a size change asks for layout
  root->setFrame({0, 0, 300, 100});
  // The two size changes share one pass, which sees the last size: half of 300 gives the child a
  // width of 150.
  root->layoutIfNeeded();
  EXPECT_EQ(root->layouts, 2);
  EXPECT_TRUE(rectNear(child->frame(), {0, 0, 150, 100}));
  runPending();
  // The pass on demand used up the request, so the one left for the end of the turn finds nothing
  // to do.
  EXPECT_EQ(root->layouts, 2);

  root->setFrame({10, 10, 300, 100});  // moving alone does not
  // Runs the pending pass directly, without going through the queue.
  View::layoutPendingViews();
  EXPECT_EQ(root->layouts, 2);
  // Asks for a pass though nothing changed, which shows that the view still responds after the
  // move that caused none.
  root->setNeedsLayout();
  View::layoutPendingViews();
  EXPECT_EQ(root->layouts, 3);
}

TEST_F(ViewTest, TreesBuiltWhileAPassIsPendingAreLaidOutToo) {
  auto first = std::make_shared<CountingLayoutView>(Rect{0, 0, 100, 100});
  first->setNeedsLayout();  // a pass is now posted
  auto parent = std::make_shared<CountingLayoutView>(Rect{0, 0, 100, 100});
  // The parent asks for layout after the pass was posted but before it runs. That same pass has to
  // pick it up, because a single runPending is all that follows.
  parent->addSubview(std::make_shared<View>());
  runPending();
  EXPECT_EQ(first->layouts, 1);
  EXPECT_EQ(parent->layouts, 1);
}

TEST_F(ViewTest, LayoutStillRunsAfterTheQueueDroppedAPass) {
  auto root = std::make_shared<CountingLayoutView>(Rect{0, 0, 100, 100});
  root->setNeedsLayout();
  // The posted pass is lost while the view still wants layout. The next request has to post a new
  // pass and not assume that the old one is on its way.
  mainQueue()->discardPending();
  root->setNeedsLayout();
  runPending();
  EXPECT_EQ(root->layouts, 1);
}

TEST_F(ViewTest, AutoresizingFollowsSuperviewSize) {
  auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
  auto fill = std::make_shared<View>(Rect{10, 10, 80, 80});
  fill->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
  auto pinnedRight = std::make_shared<View>(Rect{80, 0, 20, 20});
  pinnedRight->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
  auto fixed = std::make_shared<View>(Rect{0, 0, 20, 20});
  parent->addSubview(fill);
  parent->addSubview(pinnedRight);
  parent->addSubview(fixed);
  // The superview grows by 100 in width and 50 in height. The flexible sizes take all of it, so 80
  // by 80 becomes 180 by 130. The flexible left margin takes the extra width, moving x from 80 to
  // 180, and the view with no mask stays put.
  parent->setFrame({0, 0, 200, 150});
  EXPECT_TRUE(rectNear(fill->frame(), {10, 10, 180, 130}));
  EXPECT_TRUE(rectNear(pinnedRight->frame(), {180, 0, 20, 20}));
  EXPECT_TRUE(rectNear(fixed->frame(), {0, 0, 20, 20}));
}

TEST_F(ViewTest, HitTestingRules) {
  struct Case {
    const char* name;
    std::function<void(View& target)> setUp;
    Point point;  // in window coordinates
    bool hitsTarget;
  };
  // The container's origin is (10, 10), so the window point (15, 15) is (5, 5) in the target. The
  // point (45, 15) is (35, 5) there, past the target's 20 points but still in the container's 50.
  // The alpha limit is inclusive: 0.01 is still hit and 0.005 is not.
  const Case cases[] = {
      {"plain view inside", [](View&) {}, {15, 15}, true},
      {"hidden", [](View& v) { v.setHidden(true); }, {15, 15}, false},
      {"alpha below 0.01", [](View& v) { v.setAlpha(0.005); }, {15, 15}, false},
      {"alpha at 0.01", [](View& v) { v.setAlpha(0.01); }, {15, 15}, true},
      {"interaction off", [](View& v) { v.setUserInteractionEnabled(false); }, {15, 15}, false},
      {"outside the bounds", [](View&) {}, {45, 15}, false},
      {"hidden superview", [](View& v) { v.superview()->setHidden(true); }, {15, 15}, false},
      {"superview with interaction off",
       [](View& v) { v.superview()->setUserInteractionEnabled(false); },
       {15, 15},
       false},
      // A subview sticking out of its superview is not reached outside the
      // superview's bounds, clipping or not.
      {"outside the superview's bounds",
       [](View& v) {
         v.setFrame({-5, -5, 30, 30});
       },
       {2, 2},
       false},
      {"transformed view by its transformed shape",
       [](View& v) { v.setTransform(AffineTransform::makeScale(2, 2)); },
       {26, 26},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = std::make_shared<Window>(Rect{0, 0, 100, 100});
    window->makeKeyAndVisible();
    auto container = std::make_shared<View>(Rect{10, 10, 50, 50});
    auto target = std::make_shared<View>(Rect{0, 0, 20, 20});
    window->addSubview(container);
    container->addSubview(target);
    // Runs once the target is in the tree, because some cases change its superview.
    c.setUp(*target);
    const auto hit = window->hitTest(c.point);
    // A false row says only that the target was not the view found. Another view, such as the
    // container, may have answered.
    EXPECT_EQ(hit == target, c.hitsTarget);
  }
}

TEST_F(ViewTest, HitTestingPrefersFrontmostAndCoveringButtonSwallows) {
  auto window = std::make_shared<Window>(Rect{0, 0, 100, 100});
  window->makeKeyAndVisible();
  auto back = std::make_shared<View>(Rect{0, 0, 100, 100});
  auto front = std::make_shared<View>(Rect{0, 0, 50, 50});
  window->addSubview(back);
  window->addSubview(front);
  EXPECT_EQ(window->hitTest({10, 10}), front);
  // The front view covers just the first 50 points, so a touch at (60, 60) falls through to the
  // one behind.
  EXPECT_EQ(window->hitTest({60, 60}), back);

  // A plain button over the whole window takes every touch (the dimming
  // cover of a pop-up).
  auto cover = std::make_shared<Control>(window->bounds());
  // Added last and therefore frontmost, it takes touches over both views, including at (99, 99),
  // near the far corner.
  window->addSubview(cover);
  EXPECT_EQ(window->hitTest({10, 10}), cover);
  EXPECT_EQ(window->hitTest({99, 99}), cover);
  EXPECT_TRUE(Application::shared().sendTouch(TouchPhase::Began, {10, 10}));
  // Ends the touch begun above, so none is still in progress when the window is hidden.
  Application::shared().sendTouch(TouchPhase::Ended, {10, 10});

  // A hidden window takes nothing.
  window->setHidden(true);
  EXPECT_EQ(Application::shared().hitTest({10, 10}), nullptr);
}

TEST_F(ViewTest, SafeAreaInsetsClipToTheScreensUnsafeEdges) {
  Screen::main().setSafeAreaInsets({44, 0, 34, 0});
  auto window = std::make_shared<Window>();
  auto top = std::make_shared<View>(Rect{0, 0, 375, 100});
  auto middle = std::make_shared<View>(Rect{0, 200, 375, 100});
  window->addSubview(top);
  window->addSubview(middle);
  EXPECT_EQ(window->safeAreaInsets(), (EdgeInsets{44, 0, 34, 0}));
  // A view's insets are the parts of the screen's unsafe strips that it overlaps. The top view
  // spans y from 0 to 100, so it meets the 44 point strip at the top but not the bottom one. The
  // middle view, from 200 to 300, meets neither.
  EXPECT_EQ(top->safeAreaInsets(), (EdgeInsets{44, 0, 0, 0}));
  EXPECT_EQ(middle->safeAreaInsets(), EdgeInsets());
}

TEST_F(ViewTest, ChangeGenerationGrowsOnVisibleChanges) {
  auto v = std::make_shared<View>();
  // The counter is shared by all views. The checks ask only that it grew, not by how much, so one
  // change may count several steps.
  auto g = View::changeGeneration();
  v->setBackgroundColor(Color::red());
  EXPECT_GT(View::changeGeneration(), g);
  g = View::changeGeneration();
  v->setBackgroundColor(Color::red());
  // Setting the colour a view already has is no visible change, so the counter must stand still.
  EXPECT_EQ(View::changeGeneration(), g);
  auto child = std::make_shared<View>();
  v->addSubview(child);
  EXPECT_GT(View::changeGeneration(), g);
}

// A view is touched on the main queue only: in a debug build any member
// function used on another thread stops the process, a setter or a getter,
// written in the header or not, the tree's and the destructor too.
TEST_F(ViewTest, ADebugBuildStopsAViewTouchedOffTheMainQueue) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled out of release builds";
#else
  // This style runs the test program afresh for each death check instead of relying on a bare
  // fork, which matters because the checked statements start threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
  auto sub = std::make_shared<View>();
  // The lambdas capture by reference. Each death check runs its touch in a child process, so the
  // views here are unchanged afterwards. In that child the subview has no other owner, so the last
  // row really destroys it off the main queue. That row must stay last, because it empties the
  // pointer that the addSubview row uses.
  const std::vector<std::pair<std::string, std::function<void()>>> touches = {
      {"setAlpha", [&] { view->setAlpha(0.5); }},
      {"setTag", [&] { view->setTag(3); }},
      {"setHidden", [&] { view->setHidden(true); }},
      {"bounds", [&] { (void)view->bounds(); }},
      {"frame", [&] { (void)view->frame(); }},
      {"subviews", [&] { (void)view->subviews(); }},
      {"addSubview", [&] { view->addSubview(sub); }},
      {"setNeedsLayout", [&] { view->setNeedsLayout(); }},
      {"~View", [&] { std::shared_ptr<View>(std::move(sub)).reset(); }},
  };
  for (const auto& [name, touch] : touches) {
    // Joining keeps the child process alive until the thread has touched the view. The message
    // must match as well, so a crash for some other reason does not pass.
    EXPECT_DEATH(std::thread(touch).join(), "must run on the main queue") << name;
  }
  // On the main queue nothing stops.
  for (const auto& [name, touch] : touches) touch();
  // The tag was set by the loop on the main queue, which shows that the touches took effect in
  // this process.
  EXPECT_EQ(view->tag(), 3);
#endif
}
