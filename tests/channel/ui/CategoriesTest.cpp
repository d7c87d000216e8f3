// The view categories: the button spacing table, VLShowLabel's rows, the
// frame geometry setters, shadows and corners, one-pixel and gradient
// images, the pausable timer on the manual clock, and the game icon against
// a picture of the stand-in web site. Plus a picture of a button in each
// spacing style on both screens.
#include "ChannelUITestSupport.h"
#include "channel/ui/UIViewExtension.h"
#include "channel/ui/VLBarButtonItemExtension.h"
#include "channel/ui/VLButtonExtension.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/ui/VLShowLabel.h"
#include "channel/ui/VLTimer.h"
#include "channel/ui/VLWebProgressLayer.h"
#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/StandInServers.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/TextMeasurer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace channel {
namespace {

using testsupport::ChannelScreen;
using Style = VLButtonEdgeInsetsStyle;

// Makes a button with both a picture and a title, since the spacing moves the two against each
// other. The picture is a single coloured pixel.
std::shared_ptr<platform::Button> spacedButton(const platform::Rect& frame) {
  auto button = std::make_shared<platform::Button>(frame);
  button->setImage(VLImage::imageWithColor(platform::Color::hex(0xFF8800)),
                   platform::ControlState::Normal);
  button->setTitle("充值", platform::ControlState::Normal);
  button->setTitleColor(platform::Color::black(), platform::ControlState::Normal);
  // The image view has its real frame only after layout, and the spacing is worked out from that
  // frame.
  button->layoutIfNeeded();
  return button;
}

class CategoriesTest : public testsupport::ChannelUITest {};

TEST_F(CategoriesTest, SpacingTable) {
  auto button = spacedButton({0, 0, 120, 60});
  show(button);
  // Measured, not written as numbers, because the title's size depends on the font. The table
  // below is then built from the same sizes the code under test has to work with.
  const auto image = button->imageView()->frame().size;
  const auto title = button->titleLabel()->intrinsicContentSize();
  const double iw = image.width, ih = image.height, lw = title.width, lh = title.height;
  const double s = 10;
  // Insets are in the order top, left, bottom, right. With s = 10 each part moves by 5: style 1
  // shifts the title right by 5 and the picture left by 5, giving a gap of 10. Style 3 also moves
  // each past the other's width, so they change places. Styles 0 and 2 stack them, and style 4
  // clears both insets.
  const struct {
    int style;
    platform::EdgeInsets title;
    platform::EdgeInsets image;
  } cases[] = {
      {0, {0, -iw, -ih - s / 2, 0}, {-lh - s / 2, 0, 0, -lw}},
      {1, {0, s / 2, 0, -s / 2}, {0, -s / 2, 0, s / 2}},
      {2, {-ih - s / 2, -iw, 0, 0}, {0, 0, -lh - s / 2, -lw}},
      {3, {0, -iw - s / 2, 0, iw + s / 2}, {0, lw + s / 2, 0, -lw - s / 2}},
      {4, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    // From a non-zero start, so that style 4 visibly resets.
    button->setTitleEdgeInsets({1, 1, 1, 1});
    button->setImageEdgeInsets({1, 1, 1, 1});
    VLButtonExtension::layoutButtonWithEdgeInsetsStyle(*button, static_cast<Style>(c.style), s);
    EXPECT_EQ(button->titleEdgeInsets(), c.title);
    EXPECT_EQ(button->imageEdgeInsets(), c.image);
  }
}

TEST_F(CategoriesTest, ShowLabelRowsAndFoldedHeight) {
  const auto font = platform::Font::systemFont(14);
  const double line = platform::TextMeasurer::lineHeight(font);
  // Line feeds alone make the rows here: each piece is short enough to fit the width of 200.
  const struct {
    const char* text;
    int rows;
  } cases[] = {
      {"一行", 1},
      {"第一行\n第二行", 2},
      {"第一行\n第二行\n第三行", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto label = std::make_shared<VLShowLabel>(platform::Rect());
    label->setFont(font);
    label->setFrame({12, 30, 200, 100});
    label->setW(200);
    label->setText(c.text);
    EXPECT_EQ(label->rows, c.rows);
    // The height of 1e9 stands for no limit, so this is the full height of the text at width 200,
    // rounded up to a whole number.
    EXPECT_EQ(label->maxHeight,
              static_cast<int>(std::ceil(label->sizeThatFits({200, 1e9}).height)));
    // The cast cuts the fraction off the lower bound: a line height of 16.7 and three rows would
    // give 50.1, compared as 50.
    EXPECT_GE(label->maxHeight, static_cast<int>(line * c.rows));
    // The label is folded to one line whatever its row count, with origin and width kept. The full
    // height is only remembered in maxHeight, for unfolding.
    EXPECT_EQ(label->frame(), (platform::Rect{12, 30, 200, line}));
    // Zero means no limit on lines, so the frame alone does the folding.
    EXPECT_EQ(label->numberOfLines(), 0);
  }
}

TEST_F(CategoriesTest, GeometrySettersKeepTheRestOfTheFrame) {
  using X = UIViewExtension;
  platform::View v({10, 20, 30, 40});
  // The expected frames show that these setters move the view and never stretch it: centerX 100
  // gives x = 100 - 30 / 2 = 85, right 100 gives x = 100 - 30 = 70, and bottom 100 gives y = 100 -
  // 40 = 60. Only width, height and size change the extent.
  const struct {
    const char* what;
    std::function<void(platform::View&)> set;
    platform::Rect expected;
  } cases[] = {
      {"x", [](platform::View& w) { X::setX(w, 5); }, {5, 20, 30, 40}},
      {"y", [](platform::View& w) { X::setY(w, 6); }, {10, 6, 30, 40}},
      {"width", [](platform::View& w) { X::setWidth(w, 7); }, {10, 20, 7, 40}},
      {"height", [](platform::View& w) { X::setHeight(w, 8); }, {10, 20, 30, 8}},
      {"centerX", [](platform::View& w) { X::setCenterX(w, 100); }, {85, 20, 30, 40}},
      {"centerY", [](platform::View& w) { X::setCenterY(w, 100); }, {10, 80, 30, 40}},
      {"size",
       [](platform::View& w) {
         X::setSize(w, {1, 2});
       },
       {10, 20, 1, 2}},
      {"origin",
       [](platform::View& w) {
         X::setOrigin(w, {3, 4});
       },
       {3, 4, 30, 40}},
      {"right", [](platform::View& w) { X::setRight(w, 100); }, {70, 20, 30, 40}},
      {"bottom", [](platform::View& w) { X::setBottom(w, 100); }, {10, 60, 30, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows share one view, so each must start from the same frame or the changes would add up.
    v.setFrame({10, 20, 30, 40});
    c.set(v);
    EXPECT_EQ(v.frame(), c.expected);
  }
  v.setFrame({10, 20, 30, 40});
  // Right is 10 + 30, bottom is 20 + 40 and centerX is 10 + 30 / 2.
  EXPECT_EQ(X::right(v), 40);
  EXPECT_EQ(X::bottom(v), 60);
  EXPECT_EQ(X::centerX(v), 25);
  EXPECT_EQ(X::left(v), 10);
  EXPECT_EQ(X::top(v), 20);
}

TEST_F(CategoriesTest, ShadowsCornersAndBorders) {
  platform::View v({0, 0, 80, 40});
  // Turned on first so that the test can see the shadow call turn it off: a view that clips to its
  // bounds would cut off its own shadow.
  v.setMasksToBounds(true);
  UIViewExtension::setShadowWithRadius(v, 6);
  EXPECT_EQ(v.shadow().color, platform::Color::rgb255(230, 230, 230));
  EXPECT_DOUBLE_EQ(v.shadow().opacity, 0.9);
  EXPECT_DOUBLE_EQ(v.shadow().radius, 3);
  EXPECT_EQ(v.shadow().offset, (platform::Size{0, 0}));
  EXPECT_DOUBLE_EQ(v.cornerRadius(), 6);
  EXPECT_FALSE(v.clipsToBounds());
  UIViewExtension::setShadow(v);
  // Without a radius argument the corner radius becomes 5, replacing the 6 set before.
  EXPECT_DOUBLE_EQ(v.cornerRadius(), 5);

  // A plain corner radius rounds all four corners, so a chosen corner needs a mask path. The path
  // takes the bounds the view has at the time of the call.
  UIViewExtension::setCornerRadius(v, 8, platform::RectCorner::TopLeft);
  ASSERT_TRUE(v.maskPath().has_value());
  EXPECT_EQ(v.maskPath()->rect, v.bounds());
  EXPECT_EQ(v.maskPath()->corners, platform::RectCorner::TopLeft);
  EXPECT_EQ(v.maskPath()->cornerRadii, (platform::Size{8, 8}));

  UIViewExtension::setLayerBorderWidth(v, 2, platform::Color::red());
  EXPECT_EQ(UIViewExtension::borderUIColor(v), platform::Color::red());
  EXPECT_DOUBLE_EQ(v.borderWidth(), 2);
  UIViewExtension::setLayerCornerRadius(v, 4);
  // Rounding through this call turns clipping on again, which undoes what the shadow calls set.
  // The order of the two therefore matters on one view.
  EXPECT_TRUE(v.clipsToBounds());
  // Ten full-width characters at size 14 need about 140 points, so at a width of 40 they must
  // wrap. More than one and a half line heights proves that without fixing the number of rows.
  EXPECT_GT(UIViewExtension::getLabelHeightByWidth(40, "一二三四五六七八九十",
                                                   platform::Font::systemFont(14)),
            platform::TextMeasurer::lineHeight(platform::Font::systemFont(14)) * 1.5);
}

TEST_F(CategoriesTest, OnePixelAndGradientPixels) {
  const auto red = platform::Color::rgb255(255, 0, 0);
  const auto blue = platform::Color::rgb255(0, 0, 255);
  const auto pixel = VLImage::imageWithColor(red);
  EXPECT_EQ(pixel->size(), (platform::Size{1, 1}));
  EXPECT_EQ(pixel->pixels().colorAt(0, 0), red);

  // Each row names the pixels where the first and the last colour should appear. The picture is 10
  // by 10, so indexes run from 0 to 9, and 5 is near the middle of the axis along which the colour
  // does not change.
  const struct {
    VLGradientType type;
    platform::Point redEnd;
    platform::Point blueEnd;
  } cases[] = {
      {VLGradientType::TopToBottom, {5, 0}, {5, 9}},
      {VLGradientType::LeftToRight, {0, 5}, {9, 5}},
      {VLGradientType::TopLeftToBottomRight, {0, 0}, {9, 9}},
      {VLGradientType::TopRightToBottomLeft, {9, 0}, {0, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto image = VLImage::gradientColorImageFromColors({red, blue}, c.type, {10, 10});
    const auto pixels = image->pixels();
    const auto start = pixels.colorAt(static_cast<int>(c.redEnd.x), static_cast<int>(c.redEnd.y));
    const auto end = pixels.colorAt(static_cast<int>(c.blueEnd.x), static_cast<int>(c.blueEnd.y));
    // The end pixels need not be pure: a pixel's centre lies half a pixel inside, and 0.5 of 10
    // leaves red at about 0.95. The limits still fail if the direction is reversed or turned.
    EXPECT_GT(start.r, 0.85);
    EXPECT_LT(start.b, 0.15);
    EXPECT_GT(end.b, 0.85);
    EXPECT_LT(end.r, 0.15);
    EXPECT_DOUBLE_EQ(start.a, 1);
  }
}

TEST_F(CategoriesTest, PausableTimer) {
  int fired = 0;
  auto timer = VLTimer::wy_scheduledTimerWithTimeInterval(1, true, [&](VLTimer&) { ++fired; });
  advanceSeconds(1);
  EXPECT_EQ(fired, 1);
  // A paused timer stays valid but has no fire date. Five intervals pass below without a call, and
  // they are not made up for later.
  timer->pause();
  EXPECT_FALSE(timer->fireDate().has_value());
  advanceSeconds(5);
  EXPECT_EQ(fired, 1);
  timer->resume();
  // Resuming makes the timer due at once, so a millisecond is enough; it does not wait for a new
  // full interval.
  advanceSeconds(0.001);
  EXPECT_EQ(fired, 2);
  timer->pause();
  // Here the first call waits for the given 2 seconds instead: nothing at 1.9, then a call by 2.1.
  timer->resumeWithTimeInterval(2);
  advanceSeconds(1.9);
  EXPECT_EQ(fired, 2);
  advanceSeconds(0.2);
  EXPECT_EQ(fired, 3);
  // Once invalid, nothing brings it back.
  timer->invalidate();
  timer->resume();
  advanceSeconds(3);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(timer->isValid());

  // Four intervals pass, but a timer that does not repeat fires once and then makes itself
  // invalid.
  auto once = VLTimer::wy_scheduledTimerWithTimeInterval(0.5, false, [&](VLTimer&) { ++fired; });
  advanceSeconds(2);
  EXPECT_EQ(fired, 4);
  EXPECT_FALSE(once->isValid());
}

class GameIconTest : public testsupport::ChannelUITest {
 protected:
  void SetUp() override {
    auto started = devServer_.start();
    ASSERT_TRUE(started.has_value()) << started.error().message;
  }
  void TearDown() override {
    // Runs what finished loads have already queued while the loader still exists.
    platform::mainQueue()->runPending();
    // The loader ends (its transfers cancelled) before the server stops.
    platform::ApplicationContext::current().registerSingleton<platform::RemoteImageLoader>(nullptr);
    devServer_.stop();
  }
  std::string picture() { return devServer_.servers().web().baseUrl() + "/images/menu/x9k2.png"; }

  testsupport::BuiltBundle bundle_;
  devserver::DevServerFixture devServer_;
};

TEST_F(GameIconTest, AddressPlaceholderAndNoChange) {
  // Set on each view beforehand and compared by pointer, so "unchanged" means the very same
  // picture object, not an equal one.
  const auto untouched = VLImage::imageWithColor(platform::Color::red());
  struct Case {
    const char* what;
    std::string url;
    std::string placeIcon;
    bool loads;
    bool placeholderShown;
    bool unchanged;
  };
  // A usable address always replaces the old picture: with the placeholder if one is named,
  // otherwise with nothing until the download arrives. Without a usable address the named picture
  // is final, and with no name either the view is left as it was.
  const Case cases[] = {
      {"address with placeholder", picture(), "VL_nav_back", true, true, false},
      {"address without placeholder", picture(), "", true, false, false},
      {"no address, named picture", "not an address", "VL_nav_back", false, true, false},
      {"no address, nothing named", "not an address", "", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh loader: nothing in its memory cache.
    platform::ApplicationContext::current().registerSingleton(
        std::make_shared<platform::RemoteImageLoader>());
    // Owned by a shared pointer: the load answers it weakly.
    auto owned = std::make_shared<platform::ImageView>(platform::Rect(0, 0, 40, 40));
    auto& view = *owned;
    view.setImage(untouched);
    VLImageViewExtension::setGameIconWithUrlStr(view, c.url, c.placeIcon);
    if (c.unchanged) {
      EXPECT_EQ(view.image(), untouched);
      continue;
    }
    if (c.placeholderShown) {
      ASSERT_NE(view.image(), nullptr);
      // The same pointer is expected, so asking for a picture by name twice must give the same
      // object.
      EXPECT_EQ(view.image(), VLImage::sdkImageNamed("VL_nav_back"));
    } else {
      EXPECT_EQ(view.image(), nullptr);
    }
    if (!c.loads) continue;
    ASSERT_TRUE(platform::mainQueue()->runUntil(
        [&] {
          // The placeholder is 25 by 25, so any other size means the download has replaced it. In
          // the row without a placeholder the null check does the waiting.
          return view.image() && view.image()->size() != platform::Size{25, 25};
        },
        std::chrono::seconds(10)));
    // A failed load could also put a picture of another size in place, so the wait alone is no
    // proof. The flag and the exact size show that the served picture arrived.
    EXPECT_FALSE(view.image()->isMissing());
    EXPECT_EQ(view.image()->size(), (platform::Size{66, 108}));
  }
}

class SpacingPictureTest : public testsupport::ChannelUITest,
                           public ::testing::WithParamInterface<ChannelScreen> {
 protected:
  // The screen is chosen while the fixture is built, before the window exists, so the setup is
  // passed to the base constructor.
  SpacingPictureTest() : ChannelUITest(GetParam().setup) {}
};

TEST_P(SpacingPictureTest, ButtonInEachStyle) {
  testsupport::BuiltBundle bundle;
  rootView()->setBackgroundColor(platform::Color::white());
  for (int style = 0; style < 5; ++style) {
    // A step of 70 with a width of 64 leaves 6 points between buttons: they start at 20, 90, 160,
    // 230 and 300, and the last ends at 364.
    auto button = spacedButton({20.0 + style * 70, 100, 64, 64});
    button->setImage(VLImage::sdkImageNamed("VL_nav_back"), platform::ControlState::Normal);
    UIViewExtension::setLayerBorderWidth(*button, 1, platform::Color::fromWhite(0.8));
    show(button);
    // spacedButton did its layout with the single pixel. The larger picture needs another pass, or
    // the insets would be worked out from the old image frame.
    button->layoutIfNeeded();
    VLButtonExtension::layoutButtonWithEdgeInsetsStyle(*button, static_cast<Style>(style), 6);
  }
  testsupport::writeChannelSnapshot(driver(), std::string("button-spacing-") + GetParam().name,
                                    *rootView());
}

// One run for each screen; the screen's name keeps the picture files apart.
INSTANTIATE_TEST_SUITE_P(Screens, SpacingPictureTest,
                         ::testing::ValuesIn(testsupport::kChannelScreens),
                         testsupport::channelScreenName);

}  // namespace
}  // namespace channel

namespace channel {
namespace {

class WebProgressLayerTest : public testsupport::ChannelUITest {};

TEST_F(WebProgressLayerTest, CreepsWaitsAndLeavesAfterFinishing) {
  // The test keeps its own pointer, so the line can still be asked for its superview after it has
  // removed itself.
  auto line = VLWebProgressLayer::create();
  show(line);
  EXPECT_DOUBLE_EQ(line->lineWidth(), 2);
  EXPECT_EQ(line->strokeColor(), platform::Color(1, 127.0 / 255, 0));
  advanceSeconds(1);
  EXPECT_DOUBLE_EQ(line->strokeEnd(), 0);  // paused until the page starts
  line->startLoad();
  // One millisecond past 0.3 seconds, so that the step due at 0.3 has surely run.
  advanceSeconds(0.301);
  EXPECT_NEAR(line->strokeEnd(), 0.1, 1e-9);
  advanceSeconds(60);
  // However long the page takes, the line creeps up to about 0.97 and stops there, so it never
  // looks finished before finishedLoad. The small margins allow for the rounding of many added
  // steps.
  EXPECT_GE(line->strokeEnd(), 0.97 - 1e-9);
  EXPECT_LT(line->strokeEnd(), 0.971);
  line->finishedLoad();
  EXPECT_DOUBLE_EQ(line->strokeEnd(), 1);
  // The full line stays visible for a moment: it is still in place after 0.24 seconds and gone
  // after 0.26.
  advanceSeconds(0.24);
  EXPECT_NE(line->superview(), nullptr);
  advanceSeconds(0.02);
  EXPECT_EQ(line->superview(), nullptr);
}

TEST_F(CategoriesTest, BarButtonFactorySizesToThePicture) {
  // The factory looks its pictures up by name, so the bundle must be set before the first item is
  // made.
  testsupport::BuiltBundle bundle;
  int taps = 0;
  // A size of {0, 0} asks for the picture's own size, here 25 by 25.
  auto item = VLBarButtonItemExtension::itemWithTarget([&] { ++taps; }, "VLSDK.bundle/VL_nav_back",
                                                       "VLSDK.bundle/VL_nav_back", {0, 0});
  auto button = std::dynamic_pointer_cast<platform::Button>(item->customView());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->frame().size, (platform::Size{25, 25}));
  // Sent straight to the button because the item is never put on a screen, so there is nothing for
  // the driver to tap.
  button->sendActions(platform::ControlEvents::TouchUpInside);
  EXPECT_EQ(taps, 1);
  auto sized =
      VLBarButtonItemExtension::itemWithTarget({}, "VLSDK.bundle/VL_nav_back", "", {40, 30});
  EXPECT_EQ(sized->customView()->frame().size, (platform::Size{40, 30}));
}

}  // namespace
}  // namespace channel
