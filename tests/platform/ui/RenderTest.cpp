// The renderer, checked through pixels: a sample panel of the kit's views,
// transparency and alpha, clipping and shadows, a view's own drawing and
// the presentation of running animations.
#include "platform/render/Renderer.h"

#include "platform/testing/UITest.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

using testing::UITest;

// Compares channel by channel. The wanted value is rounded to a byte first: 0.5 becomes 128, so
// 104 to 152 passes. The tolerance of 24 leaves room for antialiasing and rounding, but two
// colours that a test tells apart must differ by more than that in some channel.
bool near(Pixel p, const Color& c, int tolerance = 24) {
  auto close = [&](std::uint8_t v, double want) {
    return std::abs(v - static_cast<int>(want * 255 + 0.5)) <= tolerance;
  };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b) && close(p.a, c.a);
}

::testing::AssertionResult pixelIs(const RenderedImage& image, Point at, const Color& c) {
  // Takes the place in points, and pixelAt() applies the image's scale; pixel() by contrast wants
  // pixel indexes. The bytes are printed as int below, since a stream would show them as
  // characters.
  const Pixel p = image.pixelAt(at);
  if (near(p, c)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel at (" << at.x << ", " << at.y << ") is rgba(" << int(p.r) << ", " << int(p.g)
         << ", " << int(p.b) << ", " << int(p.a) << "), expected " << c.description();
}

// Pixels in a rectangle (points) that differ from a colour.
size_t pixelsOtherThan(const RenderedImage& image, const Rect& r, const Color& c) {
  // Turns points into pixels by the scale: at scale 2 a 200 x 6 strip is 400 x 12 = 4,800 pixels.
  // Right and bottom edges are left out, so adjoining rectangles share no pixel. The rectangle
  // isn't cut to the image, so it must lie inside it.
  size_t count = 0;
  const double s = image.scale();
  for (int y = static_cast<int>(r.minY() * s); y < static_cast<int>(r.maxY() * s); ++y) {
    for (int x = static_cast<int>(r.minX() * s); x < static_cast<int>(r.maxX() * s); ++x) {
      if (!near(image.pixel(x, y), c)) ++count;
    }
  }
  return count;
}

std::filesystem::path outputDir() {
  auto dir = std::filesystem::temp_directory_path() / "platform_ui_test";
  std::filesystem::create_directories(dir);
  return dir;
}

// The ASSERT returns from this helper alone: a failed write marks the test as failed, and the
// caller goes on with its pixel checks.
void keepArtifact(const RenderedImage& image, const std::string& name) {
  ASSERT_TRUE(image.writePng(outputDir() / name).has_value());
  if (const char* artifacts = std::getenv("GAMEHOST_ARTIFACTS"); artifacts && *artifacts) {
    std::filesystem::create_directories(artifacts);
    (void)image.writePng(std::filesystem::path(artifacts) / name);
  }
}

const Color kPaper = Color::rgb255(245, 240, 230);
const Color kBox = Color::rgb255(250, 210, 60);
const Color kBorder = Color::rgb255(200, 30, 30);
const Color kButton = Color::rgb255(30, 90, 200);
const Color kTilted = Color::rgb255(40, 170, 80);

struct SamplePanel {
  std::shared_ptr<View> root;
  std::shared_ptr<View> box;
  std::shared_ptr<Label> label;
  std::shared_ptr<Button> button;
  std::shared_ptr<ImageView> missing;
  std::shared_ptr<View> tilted;
  std::shared_ptr<GradientView> gradient;
  std::shared_ptr<View> hidden;
};

// Lays the views out without overlap on bare paper, so a check of one frame isn't disturbed by its
// neighbours. The root holds the views as subviews, and the struct shares them so tests can ask
// for their frames.
SamplePanel makeSamplePanel() {
  SamplePanel p;
  p.root = std::make_shared<View>(Rect(0, 0, 400, 300));
  p.root->setBackgroundColor(kPaper);

  p.box = std::make_shared<View>(Rect(20, 20, 160, 100));
  p.box->setBackgroundColor(kBox);
  p.box->setCornerRadius(16);
  p.box->setBorderWidth(3);
  p.box->setBorderColor(kBorder);
  p.root->addSubview(p.box);

  p.label = std::make_shared<Label>(Rect(20, 130, 200, 30));
  p.label->setText("每日礼包 领取");
  p.label->setFont(Font::systemFont(20));
  p.label->setTextColor(Color::black());
  p.root->addSubview(p.label);

  p.button = std::make_shared<Button>(Rect(240, 20, 120, 44));
  p.button->setTitle("购买", ControlState::Normal);
  p.button->setTitleColor(Color::white(), ControlState::Normal);
  p.button->setBackgroundColor(kButton);
  p.root->addSubview(p.button);

  p.missing = std::make_shared<ImageView>(Rect(240, 80, 100, 60));
  p.missing->setImageNamed("gifts/no_such_picture");
  p.root->addSubview(p.missing);

  // 80 x 40 turned by 45 degrees about its centre (100, 220).
  p.tilted = std::make_shared<View>(Rect(60, 200, 80, 40));
  p.tilted->setBackgroundColor(kTilted);
  p.tilted->setTransform(AffineTransform::makeRotation(degreesToRadians(45)));
  p.root->addSubview(p.tilted);

  p.gradient = std::make_shared<GradientView>(Rect(240, 160, 140, 60));
  p.gradient->setColors({Color::red(), Color::blue()});
  p.root->addSubview(p.gradient);

  p.hidden = std::make_shared<View>(Rect(300, 240, 60, 40));
  p.hidden->setBackgroundColor(Color::magenta());
  p.hidden->setHidden(true);
  p.root->addSubview(p.hidden);
  return p;
}

class RenderTest : public UITest {};

TEST_F(RenderTest, SamplePanelAtScaleTwo) {
  const SamplePanel panel = makeSamplePanel();
  const RenderedImage image = render(*panel.root, 2);
  keepArtifact(image, "sample_panel.png");

  ASSERT_EQ(image.width(), 800);
  ASSERT_EQ(image.height(), 600);
  EXPECT_EQ(image.scale(), 2);
  EXPECT_TRUE(pixelIs(image, {5, 5}, kPaper));

  // The rounded, bordered box: fill inside, border at the edge, the
  // paper showing through the rounded-off corner.
  EXPECT_TRUE(pixelIs(image, {100, 70}, kBox));
  // The 3-point border lies inside the frame, covering y from 20 to 23 here. The next point is 15
  // in both directions from the corner's arc centre at (36, 36), about 21.2 away, so a radius of
  // 16 doesn't reach it.
  EXPECT_TRUE(pixelIs(image, {100, 21}, kBorder));
  EXPECT_TRUE(pixelIs(image, {21, 21}, kPaper));

  // Chinese text drawn dark in the label; nothing below its bounds.
  EXPECT_GT(pixelsOtherThan(image, panel.label->frame(), kPaper), 200u);
  // The strip from y 162 to 168 lies between the label's end at 160 and the top of the tilted
  // view, which reaches up to about 177.6.
  EXPECT_EQ(pixelsOtherThan(image, Rect(20, 162, 200, 6), kPaper), 0u);

  // The button's white title on its blue.
  EXPECT_TRUE(pixelIs(image, {243, 23}, kButton));
  EXPECT_GT(pixelsOtherThan(image, panel.button->frame(), kButton), 50u);

  // The missing picture is a placeholder over the whole view.
  EXPECT_GT(pixelsOtherThan(image, panel.missing->frame(), kPaper), 100u * 60 * 4 * 9 / 10);

  // The tilted view: its centre, a point only the turned shape covers, and
  // the unturned corner it left.
  EXPECT_TRUE(pixelIs(image, {100, 220}, kTilted));
  // (24, 24) from the centre is about 33.9 along the turned long axis, within its half length of
  // 40, while the unturned view ended at y 240.
  EXPECT_TRUE(pixelIs(image, {124, 244}, kTilted));
  // (-35, 15) from the centre lay inside the unturned view, but is now about 35.4 across the long
  // axis, past the half width of 20. Together the two points also fix the direction of the turn:
  // the other way would swap their colours.
  EXPECT_TRUE(pixelIs(image, {65, 235}, kPaper));

  // The gradient runs from red at the top to blue at the bottom.
  const Pixel top = image.pixelAt({310, 161});
  const Pixel bottom = image.pixelAt({310, 219});
  // About one point in from the end of a 60-point gradient the mix is near 1/60, so red is about
  // 250 and blue about 5, well inside the limits.
  EXPECT_GT(top.r, 230);
  EXPECT_LT(top.b, 25);
  EXPECT_GT(bottom.b, 230);
  EXPECT_LT(bottom.r, 25);

  // The hidden view leaves no trace.
  EXPECT_EQ(pixelsOtherThan(image, panel.hidden->frame(), kPaper), 0u);
}

TEST_F(RenderTest, TransparentUnlessABackgroundIsAsked) {
  auto root = std::make_shared<View>(Rect(0, 0, 100, 50));
  auto half = std::make_shared<View>(Rect(10, 10, 20, 20));
  half->setBackgroundColor(Color::red());
  half->setAlpha(0.5);
  root->addSubview(half);

  const RenderedImage clear = render(*root, 1);
  EXPECT_EQ(clear.pixel(80, 40), Pixel{});
  const Pixel blended = clear.pixel(20, 20);
  EXPECT_NEAR(blended.a, 128, 2);
  // Half of 255 is 127.5, hence an alpha of 128 with some slack. Red stays near 255 because pixels
  // carry straight alpha; a premultiplied red would read about 128.
  EXPECT_GT(blended.r, 250);

  RenderOptions options;
  options.scale = 1;
  options.background = Color::white();
  const RenderedImage filled = render(*root, options);
  EXPECT_TRUE(pixelIs(filled, {80, 40}, Color::white()));
  EXPECT_TRUE(pixelIs(filled, {20, 20}, Color(1, 0.5, 0.5, 1)));
}

TEST_F(RenderTest, AlphaAppliesToAViewAndItsSubviewsAsOne) {
  auto root = std::make_shared<View>(Rect(0, 0, 60, 60));
  auto group = std::make_shared<View>(Rect(0, 0, 60, 60));
  group->setAlpha(0.5);
  auto under = std::make_shared<View>(Rect(0, 0, 40, 40));
  under->setBackgroundColor(Color::red());
  auto over = std::make_shared<View>(Rect(20, 20, 40, 40));
  over->setBackgroundColor(Color::blue());
  group->addSubview(under);
  group->addSubview(over);
  root->addSubview(group);

  const RenderedImage image = render(*root, 1);
  // Where they overlap only the front view shows, at half strength.
  const Pixel overlap = image.pixel(30, 30);
  // Fading each view by itself would leave red showing through: alpha about 191 and red about 85.
  // Drawing the group first and then fading it once gives alpha 128 with plain blue.
  EXPECT_NEAR(overlap.a, 128, 2);
  EXPECT_LT(overlap.r, 5);
  EXPECT_GT(overlap.b, 250);
}

TEST_F(RenderTest, ClippingFollowsMasksToBoundsAndCorners) {
  auto root = std::make_shared<View>(Rect(0, 0, 200, 100));
  // The two parents differ in masksToBounds alone, apart from their place, so the round corner can
  // be seen to cut the child only where clipping is on.
  for (const bool clips : {true, false}) {
    auto parent = std::make_shared<View>(Rect(clips ? 10 : 110, 10, 60, 60));
    parent->setMasksToBounds(clips);
    parent->setCornerRadius(20);
    auto child = std::make_shared<View>(Rect(0, 0, 80, 80));
    child->setBackgroundColor(Color::green());
    parent->addSubview(child);
    root->addSubview(parent);
  }
  const RenderedImage image = render(*root, 2);
  // Clipped: the rounded corner and the overhang are cut off.
  EXPECT_TRUE(pixelIs(image, {40, 40}, Color::green()));
  // The arc's centre is at (30, 30); this point is about 26.9 from it, beyond the radius of 20.
  // The next lies in the child, which reaches to 90, but past the parent's edge at 70.
  EXPECT_EQ(image.pixelAt({11, 11}).a, 0);
  EXPECT_EQ(image.pixelAt({75, 75}).a, 0);
  // Not clipped: the child shows whole.
  EXPECT_TRUE(pixelIs(image, {111, 11}, Color::green()));
  EXPECT_TRUE(pixelIs(image, {185, 85}, Color::green()));
}

TEST_F(RenderTest, ViewsOutsideTheClipStillDrawWhatReachesIn) {
  auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
  // Placed off the image, with a child hanging back into it.
  auto away = std::make_shared<View>(Rect(150, 0, 10, 10));
  // In the root this lies at x 150 - 140 = 10 to 30. A renderer that skipped a whole subtree
  // because the parent is out of sight would lose it.
  auto child = std::make_shared<View>(Rect(-140, 10, 20, 20));
  child->setBackgroundColor(Color::red());
  away->addSubview(child);
  root->addSubview(away);
  // Off the image with a shadow that falls into it.
  auto caster = std::make_shared<View>(Rect(-30, 60, 30, 30));
  caster->setBackgroundColor(Color::white());
  caster->setShadowOpacity(1);
  caster->setShadowRadius(0);
  // The caster ends at x 0; moved by 10, its shadow covers x from 0 to 10 of the image, and the
  // shadow colour left unset is black.
  caster->setShadowOffset({10, 0});
  root->addSubview(caster);

  const RenderedImage image = render(*root, 1);
  EXPECT_TRUE(pixelIs(image, {20, 20}, Color::red()));
  EXPECT_TRUE(pixelIs(image, {5, 75}, Color::black()));
}

TEST_F(RenderTest, ShadowsFallOutsideTheCaster) {
  auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
  auto sharp = std::make_shared<View>(Rect(10, 10, 30, 30));
  sharp->setBackgroundColor(Color::white());
  sharp->setShadowOpacity(1);
  sharp->setShadowRadius(0);
  // The caster ends at 40 and the shadow at 44, so (42, 42) shows shadow alone and (46, 46)
  // nothing.
  sharp->setShadowOffset({4, 4});
  root->addSubview(sharp);

  auto soft = std::make_shared<View>(Rect(55, 10, 30, 30));
  soft->setBackgroundColor(Color::white());
  soft->setShadowOpacity(1);
  soft->setShadowRadius(4);
  soft->setShadowOffset({0, 0});
  root->addSubview(soft);

  auto clipped = std::make_shared<View>(Rect(10, 60, 30, 30));
  clipped->setBackgroundColor(Color::white());
  clipped->setShadowOpacity(1);
  clipped->setShadowRadius(0);
  clipped->setShadowOffset({4, 4});
  clipped->setMasksToBounds(true);  // clips its shadow away
  root->addSubview(clipped);

  const RenderedImage image = render(*root, 2);
  EXPECT_TRUE(pixelIs(image, {25, 25}, Color::white()));
  EXPECT_EQ(image.pixelAt({42, 92}).a, 0);
  EXPECT_TRUE(pixelIs(image, {42, 42}, Color::black()));
  EXPECT_EQ(image.pixelAt({46, 46}).a, 0);
  // A blurred shadow fades with distance from the edge.
  const int nearEdge = image.pixelAt({86, 25}).a;
  const int farther = image.pixelAt({91, 25}).a;
  // The samples lie 1 and 6 points outside the edge at 85. Even the nearer stays below full
  // strength, which tells a blur from a hard shadow.
  EXPECT_GT(nearEdge, farther);
  EXPECT_GT(farther, 0);
  EXPECT_LT(nearEdge, 255);
}

// A view that paints itself: a filled circle and a stroked line.
class Target : public View {
 public:
  using View::View;
  // Coordinates start at the view's own origin, and the renderer moves the result to the frame. In
  // a 60 x 60 view the circle is 40 across, and the line centred on y 58 covers 56 to 60, along
  // the bottom edge.
  void draw(GraphicsContext& context, const Rect& rect) const override {
    context.setFillColor(Color::red());
    context.beginPath();
    context.addEllipse(rect.insetBy(10, 10));
    context.fillPath();
    context.setStrokeColor(Color::blue());
    context.setLineWidth(4);
    context.beginPath();
    context.moveTo({0, rect.height() - 2});
    context.lineTo({rect.width(), rect.height() - 2});
    context.strokePath();
    // Drawing outside the bounds is cut off, as a layer's backing store.
    context.fillRect(Rect(-50, -50, 40, 40));
  }
};

TEST_F(RenderTest, ViewsPaintTheirOwnContentInBoundsSpace) {
  auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
  auto target = std::make_shared<Target>(Rect(20, 20, 60, 60));
  root->addSubview(target);
  const RenderedImage image = render(*root, 2);
  EXPECT_TRUE(pixelIs(image, {50, 50}, Color::red()));
  // This is (30, 58) in the view, the middle of the line. The next point is (2, 2) there, outside
  // the circle, and with no background set it stays clear.
  EXPECT_TRUE(pixelIs(image, {50, 78}, Color::blue()));
  EXPECT_EQ(image.pixelAt({22, 22}).a, 0);
  EXPECT_EQ(image.pixelAt({5, 5}).a, 0);
}

TEST_F(RenderTest, ShapesStrokeOnlyBetweenStartAndEnd) {
  auto root = std::make_shared<View>(Rect(0, 0, 100, 20));
  auto shape = std::make_shared<ShapeView>(Rect(0, 0, 100, 20));
  BezierPath line;
  line.moveTo({0, 10});
  line.lineTo({100, 10});
  shape->setPath(line);
  shape->setFillColor(std::nullopt);
  shape->setStrokeColor(Color::blue());
  shape->setLineWidth(6);
  // Fractions of the path's length: on a line of 100 points, 0.25 to 0.5 is x 25 to 50. So 10 and
  // 75 are clear and 40 is painted.
  shape->setStrokeStart(0.25);
  shape->setStrokeEnd(0.5);
  root->addSubview(shape);
  const RenderedImage image = render(*root, 1);
  EXPECT_EQ(image.pixelAt({10, 10}).a, 0);
  EXPECT_TRUE(pixelIs(image, {40, 10}, Color::blue()));
  EXPECT_EQ(image.pixelAt({75, 10}).a, 0);
}

TEST_F(RenderTest, ImagesFillTheirPlaceAndTemplatesTakeTheTint) {
  auto root = std::make_shared<View>(Rect(0, 0, 100, 50));
  auto plain = std::make_shared<ImageView>(Image::filled(Color::green(), {10, 10}));
  plain->setFrame(Rect(0, 0, 40, 40));
  auto tinted =
      std::make_shared<ImageView>(Image::filled(Color::black(), {10, 10})
                                      ->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
  tinted->setFrame(Rect(50, 0, 40, 40));
  tinted->setTintColor(Color::red());
  root->addSubview(plain);
  root->addSubview(tinted);
  RenderedImage image = render(*root, 2);
  EXPECT_TRUE(pixelIs(image, {20, 20}, Color::green()));
  EXPECT_TRUE(pixelIs(image, {70, 20}, Color::red()));
  EXPECT_EQ(image.pixelAt({95, 45}).a, 0);

  // Another picture of the same size in the same place is drawn anew.
  plain->setImage(Image::filled(Color::blue(), {10, 10}));
  // A renderer that reused the earlier picture because size and place match would still show green
  // here.
  image = render(*root, 2);
  EXPECT_TRUE(pixelIs(image, {20, 20}, Color::blue()));
}

TEST_F(RenderTest, RunningAnimationsAreDrawnAsPresented) {
  auto mover = std::make_shared<View>(Rect(0, 0, 20, 20));
  mover->setBackgroundColor(Color::blue());
  show(mover);
  View::animate(1.0, [&] { mover->setCenter({110, 10}); });
  // Half way through an ease-in-out: half way along.
  advance(std::chrono::milliseconds(500));
  RenderedImage image = render(*rootView(), 1);
  // The centre has gone from x 10 to 60 on its way to 110, so the view covers 50 to 70. An
  // ease-in-out curve is symmetric, which makes half the time half the way. The places of start
  // and end must both be clear.
  EXPECT_TRUE(pixelIs(image, {60, 10}, Color::blue()));
  EXPECT_EQ(image.pixelAt({5, 10}).a, 0);
  EXPECT_EQ(image.pixelAt({115, 10}).a, 0);

  // 500 + 600 = 1,100 ms takes it past the one-second end, where the view must stay.
  advance(std::chrono::milliseconds(600));
  image = render(*rootView(), 1);
  EXPECT_TRUE(pixelIs(image, {110, 10}, Color::blue()));
  EXPECT_EQ(image.pixelAt({60, 10}).a, 0);
}

TEST_F(RenderTest, ScreenShowsVisibleWindowsAtTheirFrames) {
  auto marker = std::make_shared<View>(Rect(0, 0, 10, 10));
  marker->setBackgroundColor(Color::red());
  show(marker);

  auto alert = std::make_shared<Window>(Rect(100, 50, 40, 30));
  alert->setBackgroundColor(Color::green());
  alert->setWindowLevel(kWindowLevelAlert);
  RenderedImage screen = renderScreen();
  EXPECT_EQ(screen.width(), 667 * 2);
  EXPECT_EQ(screen.height(), 375 * 2);
  EXPECT_TRUE(pixelIs(screen, {5, 5}, Color::red()));
  EXPECT_EQ(screen.pixelAt({120, 65}).a, 0);  // created hidden

  alert->makeKeyAndVisible();
  screen = renderScreen();
  EXPECT_TRUE(pixelIs(screen, {120, 65}, Color::green()));
  EXPECT_EQ(screen.pixelAt({99, 65}).a, 0);
}

TEST_F(RenderTest, SnapshotsAreWrittenAndReadBack) {
  const SamplePanel panel = makeSamplePanel();
  const auto path = outputDir() / "snapshot_roundtrip.png";
  ASSERT_TRUE(writeSnapshot(*panel.root, path, {.scale = 1}).has_value());
  const auto read = RenderedImage::readPng(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width(), 400);
  EXPECT_EQ(read->height(), 300);
  EXPECT_TRUE(pixelIs(*read, {100, 70}, kBox));

  EXPECT_FALSE(RenderedImage::readPng(outputDir() / "no_such.png").has_value());
  EXPECT_FALSE(render(*panel.root, 1).writePng(outputDir() / "no_such_dir" / "x.png").has_value());
  auto empty = std::make_shared<View>();
  // A view made without a frame has no area, so there is no picture to write and the call must
  // fail.
  EXPECT_FALSE(writeSnapshot(*empty, outputDir() / "empty.png").has_value());
}

}  // namespace
}  // namespace platform
