// The UI driver: finding by every key, taps and drags through the
// windows' hit-testing, the clock, the tree dump and snapshots.
#include "platform/testing/UIDriver.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/render/RenderedImage.h"
#include "platform/testing/TreeDump.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform {
namespace {

using testing::QueryKey;
using testing::UITest;
using testing::ViewQuery;
using testing::Visibility;

// Fixture with one panel already on screen, reached in the tests through driver(). The children
// are added in a fixed order (title, buy, close, picture, hiddenNote), and several searches depend
// on it because find() returns the first match: asking for a Label gives title, not hiddenNote.
// The buy button's targets feed two counters, so a test can tell a completed tap from a touch that
// ended elsewhere. gtest builds a new fixture for each test, so a test may change or cover these
// views freely.
class DriverTest : public UITest {
 protected:
  DriverTest() {
    // The offset matters to the tests that use screen points. With the panel at (20, 20) and buy
    // at (10, 50) sized 120 by 44, the button's centre is at x = 20 + 10 + 60 = 90 and y = 20 + 50
    // + 22 = 92.
    panel = std::make_shared<View>(Rect(20, 20, 400, 300));
    panel->setDebugName("panel");
    panel->setBackgroundColor(Color::white());

    title = std::make_shared<Label>(Rect(10, 10, 200, 30));
    title->setText("每日礼包");
    title->setDebugName("title");
    panel->addSubview(title);

    buy = std::make_shared<Button>(Rect(10, 50, 120, 44));
    buy->setTitle("购买", ControlState::Normal);
    // A second title for the selected state lets the tests check that text search follows the
    // button's current state.
    buy->setTitle("已购买", ControlState::Selected);
    buy->setAccessibilityIdentifier("gift.buy");
    // Both targets capture the fixture itself, so the counters must live as long as the button can
    // still send events.
    buy->addTarget(ControlEvents::TouchUpInside, [this](Control&) { ++buyTaps; });
    buy->addTarget(ControlEvents::TouchUpOutside, [this](Control&) { ++buyUpOutside; });
    panel->addSubview(buy);

    close = std::make_shared<Button>(Rect(360, 0, 40, 40));
    // Neither image has to exist: the tree dump marks both as missing, yet a search by name still
    // finds the button.
    close->setImage(Image::named("btn_close"), ControlState::Normal);
    close->setImage(Image::named("btn_close_h"), ControlState::Highlighted);
    panel->addSubview(close);

    picture = std::make_shared<ImageView>(Rect(150, 50, 100, 80));
    picture->setImageNamed("gifts/bg");
    panel->addSubview(picture);

    hiddenNote = std::make_shared<Label>(Rect(10, 150, 100, 20));
    hiddenNote->setText("隐藏");
    // Hidden from the start, so a plain search finds this label while an onlyVisible() search does
    // not.
    hiddenNote->setHidden(true);
    panel->addSubview(hiddenNote);

    show(panel);
  }

  std::shared_ptr<View> panel;
  std::shared_ptr<Label> title;
  std::shared_ptr<Button> buy;
  std::shared_ptr<Button> close;
  std::shared_ptr<ImageView> picture;
  std::shared_ptr<Label> hiddenNote;
  int buyTaps = 0;
  int buyUpOutside = 0;
};

TEST_F(DriverTest, FindsByEveryKey) {
  // A null expected view means that nothing may match. text() compares the whole string, so "礼包"
  // finds nothing although textContaining() accepts it. byClass() takes the name with or without
  // its namespace, and imageName() also finds a button by the image of a state it is not in, here
  // the highlighted one.
  const struct {
    ViewQuery query;
    std::shared_ptr<View> expected;
  } cases[] = {
      {ViewQuery::byClass("ImageView"), picture},
      {ViewQuery::byClass("platform::Label"), title},
      {ViewQuery::text("每日礼包"), title},
      {ViewQuery::text("购买"), buy},
      {ViewQuery::textContaining("礼包"), title},
      {ViewQuery::accessibilityId("gift.buy"), buy},
      {ViewQuery::imageName("gifts/bg"), picture},
      {ViewQuery::imageName("btn_close_h"), close},
      {ViewQuery::debugName("title"), title},
      {ViewQuery::text("隐藏"), hiddenNote},
      {ViewQuery::text("隐藏").onlyVisible(), nullptr},
      {ViewQuery::text("礼包"), nullptr},
      {ViewQuery::byClass("Nothing"), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query.description());
    EXPECT_EQ(driver().find(c.query), c.expected);
  }
  // A button reports its title itself; its title label does not match too.
  EXPECT_EQ(driver().findAll(ViewQuery::text("购买")).size(), 1u);
  // Results come in tree order, so buy, added first, precedes close.
  EXPECT_EQ(driver().findAll(ViewQuery::byClass("Button")),
            (std::vector<std::shared_ptr<View>>{buy, close}));
  // Asking for a base type also finds derived views: buy is a Button, and it is the first Control
  // in the tree.
  EXPECT_EQ(driver().findOfType<Control>(), buy);
  // Typed search sees the whole tree, a button's parts included.
  EXPECT_EQ(driver().findAllOfType<Label>(Visibility::OnlyVisible),
            (std::vector<std::shared_ptr<Label>>{title, buy->titleLabel()}));
}

TEST_F(DriverTest, ButtonTextFollowsItsState) {
  // The selected title is already set on the button but is not its current text, so it must not
  // match yet.
  EXPECT_EQ(driver().find(ViewQuery::text("已购买")), nullptr);
  buy->setSelected(true);
  EXPECT_EQ(driver().find(ViewQuery::text("已购买")), buy);
  EXPECT_EQ(driver().find(ViewQuery::text("购买")), nullptr);
}

TEST_F(DriverTest, OnlyVisibleSkipsWhatCannotBeSeen) {
  // The clipper is 50 wide. One label starts at x = 60 and lies wholly outside it; the other
  // starts at 40, which leaves a strip 10 points wide inside.
  auto clipper = std::make_shared<View>(Rect(300, 150, 50, 50));
  // Without clipping, the label at x = 60 would still be on screen and would count as visible.
  clipper->setMasksToBounds(true);
  auto clippedAway = std::make_shared<Label>(Rect(60, 0, 40, 20));
  clippedAway->setText("clipped");
  clipper->addSubview(clippedAway);
  auto overhang = std::make_shared<Label>(Rect(40, 0, 40, 20));
  overhang->setText("overhang");
  clipper->addSubview(overhang);
  panel->addSubview(clipper);

  // Far beyond the 667-point width of the window, so it is the screen's edge that excludes this
  // one.
  auto offScreen = std::make_shared<Label>(Rect(2000, 0, 40, 20));
  offScreen->setText("off screen");
  panel->addSubview(offScreen);
  auto transparent = std::make_shared<Label>(Rect(0, 0, 40, 20));
  transparent->setText("transparent");
  // Not hidden, and placed on screen: zero alpha alone has to exclude it.
  transparent->setAlpha(0);
  panel->addSubview(transparent);

  for (const char* text : {"clipped", "off screen", "transparent"}) {
    SCOPED_TRACE(text);
    // The unfiltered search must succeed first. Otherwise a label missing from the tree would also
    // satisfy the next check.
    EXPECT_NE(driver().find(ViewQuery::text(text)), nullptr);
    EXPECT_EQ(driver().find(ViewQuery::text(text).onlyVisible()), nullptr);
  }
  // A partly clipped view still counts as visible.
  EXPECT_EQ(driver().find(ViewQuery::text("overhang").onlyVisible()), overhang);

  // Hiding an ancestor is enough; the title's own hidden flag is not touched.
  panel->setHidden(true);
  EXPECT_EQ(driver().find(ViewQuery::text("每日礼包").onlyVisible()), nullptr);
}

TEST_F(DriverTest, FindsInTheFrontWindowFirst) {
  auto alert = std::make_shared<Window>();
  // The alert level puts this window in front of the harness window, and find() looks there first.
  alert->setWindowLevel(kWindowLevelAlert);
  auto ok = std::make_shared<Label>(Rect(100, 100, 80, 30));
  ok->setText("每日礼包");
  alert->addSubview(ok);
  alert->makeKeyAndVisible();
  EXPECT_EQ(driver().find(ViewQuery::text("每日礼包")), ok);
  // findAll() does not stop at the front window: it returns the alert's label and the panel's
  // title.
  EXPECT_EQ(driver().findAll(ViewQuery::text("每日礼包")).size(), 2u);

  // A driver bound to one tree looks nowhere else.
  testing::UIDriver panelDriver(panel);
  // The alert's label has the same text and lies in front, but it is outside the panel's tree.
  EXPECT_EQ(panelDriver.find(ViewQuery::text("每日礼包")), title);
}

TEST_F(DriverTest, TapsGoThroughHitTesting) {
  auto tapped = driver().tap(*buy);
  // Stops the test here on an error, because the following lines read the value.
  ASSERT_TRUE(tapped.has_value());
  EXPECT_TRUE(tapped->reachedTarget);
  EXPECT_EQ(buyTaps, 1);

  // A label on top takes no touches: the button still gets the tap.
  auto caption = std::make_shared<Label>(buy->frame());
  caption->setText("caption");
  panel->addSubview(caption);
  EXPECT_TRUE(driver().tap(ViewQuery::accessibilityId("gift.buy"))->reachedTarget);
  EXPECT_EQ(buyTaps, 2);

  // A view that takes touches covers it.
  auto cover = std::make_shared<View>(buy->frame());
  // Added last, with the button's frame, so it lies in front of both the caption and the button.
  panel->addSubview(cover);
  tapped = driver().tap(*buy);
  // A covered target is not an error: the tap is still delivered, and the result says which view
  // took it.
  EXPECT_FALSE(tapped->reachedTarget);
  EXPECT_EQ(tapped->hitView, cover);
  EXPECT_EQ(buyTaps, 2);

  // A disabled control lets the touch pass to what lies behind it.
  cover->removeFromSuperview();
  // The caption is still on top but takes no touches, so with the button disabled the touch falls
  // through to the panel.
  buy->setEnabled(false);
  tapped = driver().tap(*buy);
  EXPECT_FALSE(tapped->reachedTarget);
  EXPECT_EQ(tapped->hitView, panel);
  EXPECT_EQ(buyTaps, 2);
}

TEST_F(DriverTest, TapsAtScreenPoints) {
  // The panel sits at (20, 20) in the window; the button at (10, 50) in it.
  EXPECT_EQ(testing::UIDriver::centerOnScreen(*buy), Point(90, 92));
  // On screen the button spans (30, 70) to (150, 114), so this point is 5 points inside its top
  // left corner.
  const auto result = driver().tapAt({35, 75});
  EXPECT_EQ(result.hitView, buy);
  EXPECT_EQ(buyTaps, 1);
  // The panel ends at (420, 320) on screen, so this point misses it and hits the root view behind.
  EXPECT_EQ(driver().tapAt({600, 350}).hitView, rootView());
}

TEST_F(DriverTest, TapOutsideLiftsBeyondTheControl) {
  auto result = driver().tapOutside(*buy);
  ASSERT_TRUE(result.has_value());
  // The touch goes down on the button, which is why the target counts as reached although the lift
  // happens outside and no tap is counted.
  EXPECT_TRUE(result->reachedTarget);
  EXPECT_EQ(buyTaps, 0);
  EXPECT_EQ(buyUpOutside, 1);
}

TEST_F(DriverTest, FailuresAreReportedNotThrown) {
  const auto missing = driver().tap(ViewQuery::text("不存在"));
  ASSERT_FALSE(missing.has_value());
  // The error quotes the query, so a failed test shows what was searched for.
  EXPECT_NE(missing.error().message.find("text \"不存在\""), std::string::npos);

  // This button is in no window, so it has no place on screen to touch, and both kinds of tap must
  // return an error.
  auto loose = std::make_shared<Button>(Rect(0, 0, 10, 10));
  EXPECT_FALSE(driver().tap(*loose).has_value());
  EXPECT_FALSE(driver().tapOutside(*loose).has_value());

  // Nothing has been focused in this test, so there is no view to receive the text.
  const auto typed = driver().typeText("abc");
  ASSERT_FALSE(typed.has_value());
  EXPECT_NE(typed.error().message.find("no first responder"), std::string::npos);
}

TEST_F(DriverTest, DragsPanInSteps) {
  auto pad = std::make_shared<View>(Rect(300, 200, 100, 100));
  int changes = 0;
  // Starts as Possible so that the later check for Ended fails if the handler does not run.
  GestureRecognizerState last = GestureRecognizerState::Possible;
  Point translation;
  // The handler writes to locals by reference, so the drag has to happen before they go out of
  // scope.
  auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& r) {
    if (r.state() == GestureRecognizerState::Changed) ++changes;
    last = r.state();
    // The cast is unchecked; it holds because this handler is given to a pan recognizer.
    translation = static_cast<PanGestureRecognizer&>(r).translationInView(nullptr);
  });
  pad->addGestureRecognizer(pan);
  panel->addSubview(pad);

  testing::DragOptions options;
  // Eight steps split the drag of (80, -40) into moves of (10, -5).
  options.steps = 8;
  const auto result = driver().drag(*pad, {80, -40}, options);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->reachedTarget);
  EXPECT_EQ(last, GestureRecognizerState::Ended);
  // The reported translation is the full distance, with nothing taken off for the movement needed
  // to recognize the pan.
  EXPECT_NEAR(translation.x, 80, 1e-9);
  EXPECT_NEAR(translation.y, -40, 1e-9);
  // A lower bound, because the first of the eight steps may go into recognizing the pan instead of
  // reporting a change.
  EXPECT_GE(changes, 6);
}

TEST_F(DriverTest, DragsScrollAScrollView) {
  auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 200, 200));
  // The content can scroll by 1000 - 200 = 800 points, so a drag of 120 does not run into the end.
  scroll->setContentSize({200, 1000});
  scroll->setBounces(false);
  panel->addSubview(scroll);
  testing::DragOptions slow;
  // Twenty steps of 50 ms take one second of driver time, moving 6 points a step.
  slow.steps = 20;
  slow.stepInterval = std::chrono::milliseconds(50);
  ASSERT_TRUE(driver().drag(*scroll, {0, -120}, slow).has_value());
  // Gives scrolling that continues after the lift time to finish before the offset is read.
  driver().advance(std::chrono::seconds(3));
  // Dragging up by 120 raises the offset. The bound of 100 leaves room for movement used up before
  // scrolling begins.
  EXPECT_GT(scroll->contentOffset().y, 100);
}

TEST_F(DriverTest, AdvanceRunsWhatFallsDue) {
  bool fired = false;
  mainQueue()->after(std::chrono::seconds(2), [&] { fired = true; });
  // One millisecond short of the two seconds. The next advance adds it, so the pair pins down the
  // exact moment the block falls due.
  driver().advance(std::chrono::milliseconds(1999));
  EXPECT_FALSE(fired);
  driver().advance(std::chrono::milliseconds(1));
  EXPECT_TRUE(fired);
}

TEST_F(DriverTest, DumpsTheTreeAsText) {
  // The fractional size checks that numbers are printed without padding: 70.5 and 40.25 next to a
  // plain 5 and 6.
  auto group = std::make_shared<View>(Rect(5, 6, 70.5, 40.25));
  // Quotes in a name have to be escaped in the dump, as does the line break in the note's text,
  // which would otherwise split one view over two lines.
  group->setDebugName("group \"a\"");
  group->setAlpha(0.5);
  group->setTag(7);
  auto note = std::make_shared<Label>(Rect(0, 0, 50, 20));
  note->setText("第一行\n第二行");
  note->setAccessibilityIdentifier("note");
  note->setHidden(true);
  group->addSubview(note);
  auto icon = std::make_shared<ImageView>(Rect(50, 0, 20, 20));
  icon->setImageNamed("icons/star");
  // With interaction on, the dump says nothing about it; the label, left as it was, prints
  // interaction=off.
  icon->setUserInteractionEnabled(true);
  group->addSubview(icon);

  // The group is in no window, so dumping needs just a view. Values such as full alpha are left
  // out, and each level is indented by two spaces.
  EXPECT_EQ(testing::dumpViewTree(*group),
            "View \"group \\\"a\\\"\" tag=7 frame=(5, 6, 70.5, 40.25) alpha=0.5\n"
            "  Label id=note frame=(0, 0, 50, 20) hidden interaction=off text=\"第一行\\n第二行\"\n"
            "  ImageView frame=(50, 0, 20, 20) image=\"icons/star\" (missing)\n");

  buy->setSelected(true);
  EXPECT_EQ(testing::describeView(*buy),
            "Button id=gift.buy frame=(10, 50, 120, 44) selected text=\"已购买\"");
  // Disabled and selected together is a state of its own: the normal title.
  buy->setEnabled(false);
  EXPECT_EQ(testing::describeView(*buy),
            "Button id=gift.buy frame=(10, 50, 120, 44) disabled selected text=\"购买\"");
  EXPECT_EQ(testing::describeView(*close),
            "Button frame=(360, 0, 40, 40) image[normal]=\"btn_close\" (missing) "
            "image[highlighted]=\"btn_close_h\" (missing)");

  const std::string all = driver().dumpTree();
  // rfind() with position 0 can match only at the very start, so this is a prefix test. The window
  // is 667 by 375.
  EXPECT_EQ(all.rfind("Window \"harness window\" frame=(0, 0, 667, 375)\n", 0), 0u) << all;
  // Six spaces put the title three levels down: window, root view, panel, title.
  EXPECT_NE(
      all.find(
          "\n      Label \"title\" frame=(10, 10, 200, 30) interaction=off text=\"每日礼包\"\n"),
      std::string::npos)
      << all;
}

TEST_F(DriverTest, SnapshotsTheScreen) {
  const auto path =
      std::filesystem::temp_directory_path() / "platform_ui_test" / "driver_snapshot.png";
  std::filesystem::create_directories(path.parent_path());
  // Removes a picture left by an earlier run, which could otherwise pass for the one written
  // below.
  std::filesystem::remove(path);
  ASSERT_TRUE(driver().snapshot(path).has_value());
  // Read back at scale 2, so the 667 by 375 screen is 1334 by 750 pixels, while pixelAt() takes
  // points.
  const auto image = RenderedImage::readPng(path, 2);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width(), 1334);
  EXPECT_EQ(image->height(), 750);
  // The white panel at (20, 20) on the transparent screen.
  EXPECT_EQ(image->pixelAt({25, 300}).a, 255);
  // Outside the panel, where nothing has been drawn.
  EXPECT_EQ(image->pixelAt({5, 5}).a, 0);
}

}  // namespace
}  // namespace platform
