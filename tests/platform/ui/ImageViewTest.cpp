/*
 * Tests an image view from name lookup through placement to playback. The fixture writes a PNG and
 * a GIF below a temporary directory and makes that directory the main bundle, so setImageNamed
 * works on real files. Placement is checked twice: as pure arithmetic through imageRect and as
 * pixels of a rendered view. Playback depends on advance(), which moves the clock that the frame
 * timer follows, so each expected frame comes from the total time advanced since the animation
 * began.
 */
#include "platform/ui/ImageView.h"

#include "ImageFixtures.h"
#include "UiTestSupport.h"
#include "platform/render/Renderer.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/Window.h"

#include <unistd.h>

namespace platform {
namespace {

using namespace imagefixtures;
using testsupport::UiTest;

class ImageViewTest : public UiTest {
 protected:
  ImageViewTest()
      : root_(std::filesystem::temp_directory_path() /
              ("imageview-test-" + std::to_string(::getpid()))) {
    // Clears whatever an earlier process with the same id may have left, so a stale file can't
    // satisfy a lookup.
    std::filesystem::remove_all(root_);
    // The file is 40 by 20 pixels and marked @2x, so at scale 2 it measures 20 by 10 points, the
    // size the first test expects.
    writeFile(root_ / "ZRDAXSDK.bundle/gifts/notice_close@2x.png", pngBytes(Color::red(), 40, 20));
    // The second number of each frame is its delay in hundredths of a second: the frames start at
    // 0, 0.1 and 0.2 s, and one loop lasts 0.4 s.
    writeFile(root_ / "loading.gif", gifBytes({{0, 10}, {1, 10}, {2, 20}}));
    Bundle::setMainBundle(root_);
    ImageCache::shared().setPreferredScale(2);
  }
  ~ImageViewTest() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
};

TEST_F(ImageViewTest, KeepsTheBundleNameOfItsImageEvenWhenMissing) {
  ImageView view;
  EXPECT_FALSE(view.isUserInteractionEnabled());
  view.setImageNamed("ZRDAXSDK.bundle/gifts/notice_close");
  EXPECT_EQ(view.imageName(), "ZRDAXSDK.bundle/gifts/notice_close");
  EXPECT_FALSE(view.image()->isMissing());
  EXPECT_EQ(view.sizeThatFits(Size()), Size(20, 10));

  // The extension is optional for the lookup, and the name comes back as it was given, not in a
  // normalised form.
  view.setImageNamed("ZRDAXSDK.bundle/gifts/notice_close.png");
  EXPECT_EQ(view.imageName(), "ZRDAXSDK.bundle/gifts/notice_close.png");
  EXPECT_FALSE(view.image()->isMissing());

  // A failed lookup still yields an image object, one that reports itself missing, so image() can
  // be dereferenced here.
  view.setImageNamed("ZRDAXSDK.bundle/gifts/bg_notice");
  EXPECT_EQ(view.imageName(), "ZRDAXSDK.bundle/gifts/bg_notice");
  EXPECT_TRUE(view.image()->isMissing());

  view.setImage(nullptr);
  EXPECT_EQ(view.imageName(), "");
}

TEST_F(ImageViewTest, PlacesTheImageByContentMode) {
  const Rect bounds(0, 0, 100, 50);
  const Size image(20, 20);
  struct Case {
    ContentMode mode;
    Rect expected;
  };
  // Fit takes the smaller ratio, min(100/20, 50/20) = 2.5, giving 50 by 50 at x = (100 - 50) / 2 =
  // 25. Fill takes the larger, 5, giving 100 by 100 at y = (50 - 100) / 2 = -25, outside the
  // bounds. The remaining modes keep 20 by 20 and only move it.
  const std::vector<Case> cases{
      {ContentMode::ScaleToFill, Rect(0, 0, 100, 50)},
      {ContentMode::ScaleAspectFit, Rect(25, 0, 50, 50)},
      {ContentMode::ScaleAspectFill, Rect(0, -25, 100, 100)},
      {ContentMode::Center, Rect(40, 15, 20, 20)},
      {ContentMode::Top, Rect(40, 0, 20, 20)},
      {ContentMode::BottomRight, Rect(80, 30, 20, 20)},
      {ContentMode::Left, Rect(0, 15, 20, 20)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImageView::imageRect(c.mode, image, bounds), c.expected) << static_cast<int>(c.mode);
  }
  // An empty image has no ratio to scale by; the result is an empty rectangle at the centre of the
  // bounds.
  EXPECT_EQ(ImageView::imageRect(ContentMode::ScaleAspectFit, Size(), bounds), Rect(50, 25, 0, 0));
}

TEST_F(ImageViewTest, RendersTheImageWhereTheContentModePutsIt) {
  auto view = std::make_shared<ImageView>(Rect(0, 0, 100, 100));
  view->setImage(Image::filled(Color::red(), Size(20, 10)));
  view->setContentMode(ContentMode::ScaleAspectFit);
  const auto image = render(*view, 1);
  // Fitting 20 by 10 into 100 by 100 scales by 5, so the red covers y from 25 to 75 and the bands
  // above and below stay transparent.
  EXPECT_EQ(image.pixelAt(Point(50, 50)), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(image.pixelAt(Point(50, 10)).a, 0);
  EXPECT_EQ(image.countVisiblePixels(Rect(0, 0, 100, 24)), 0u);
}

TEST_F(ImageViewTest, TemplateImagesTakeTheTintColour) {
  ImageView view;
  view.setImage(Image::filled(Color::red(), Size(4, 4)));
  EXPECT_EQ(view.tintForDrawing(), std::nullopt);
  view.setImage(Image::filled(Color::red(), Size(4, 4))
                    ->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
  view.setTintColor(Color::green());
  EXPECT_EQ(view.tintForDrawing(), Color::green());
}

TEST_F(ImageViewTest, PlaysAnimationImagesOnTheClock) {
  const ImageRef still = Image::filled(Color::white(), Size(4, 4));
  const std::vector<ImageRef> frames{Image::filled(Color::red(), Size(4, 4)),
                                     Image::filled(Color::green(), Size(4, 4)),
                                     Image::filled(Color::blue(), Size(4, 4))};
  auto view = std::make_shared<ImageView>(still);
  view->setAnimationImages(frames);
  // Three frames in 0.3 s last 0.1 s each, and two loops end at 0.6 s.
  view->setAnimationDuration(0.3);
  view->setAnimationRepeatCount(2);
  EXPECT_EQ(view->displayedImage(), still);

  view->startAnimating();
  EXPECT_TRUE(view->isAnimating());
  EXPECT_EQ(view->displayedImage(), frames[0]);
  const auto generation = View::changeGeneration();
  advance(0.1);
  EXPECT_EQ(view->displayedImage(), frames[1]);
  EXPECT_GT(View::changeGeneration(), generation) << "each frame marks the view changed";
  // 0.35 s in total, which is 0.05 s into the second loop.
  advance(0.25);
  EXPECT_EQ(view->displayedImage(), frames[0]) << "second loop";
  // At 0.65 s both loops are over, so the view stops by itself and shows its still image again.
  advance(0.3);
  EXPECT_FALSE(view->isAnimating());
  EXPECT_EQ(view->displayedImage(), still);

  view->startAnimating();
  view->stopAnimating();
  EXPECT_EQ(view->displayedImage(), still);
}

TEST_F(ImageViewTest, AnimatedImagesPlayByThemselves) {
  auto view = std::make_shared<ImageView>();
  view->setImageNamed("loading.gif");
  const ImageRef gif = view->image();
  ASSERT_TRUE(gif->isAnimated());
  EXPECT_EQ(view->imageName(), "loading.gif");
  EXPECT_TRUE(view->isAnimating());
  EXPECT_EQ(view->displayedImage(), gif->images()[0]);
  // The total runs 0.15, 0.25, 0.45 s: inside the second frame, inside the third, then 0.05 s into
  // the next loop.
  advance(0.15);
  EXPECT_EQ(view->displayedImage(), gif->images()[1]);
  advance(0.1);
  EXPECT_EQ(view->displayedImage(), gif->images()[2]);
  advance(0.2);
  EXPECT_EQ(view->displayedImage(), gif->images()[0]) << "loops forever";

  view->setImage(Image::filled(Color::white(), Size(2, 2)));
  EXPECT_FALSE(view->isAnimating());
}

TEST_F(ImageViewTest, TheFrameTimerDiesWithItsView) {
  auto view = std::make_shared<ImageView>();
  view->setImageNamed("loading.gif");
  ASSERT_TRUE(view->isAnimating());
  // Proves that a tick does move the counter; otherwise the unchanged counter at the end would
  // prove nothing.
  const auto beforeTick = View::changeGeneration();
  advance(0.15);
  ASSERT_GT(View::changeGeneration(), beforeTick) << "a frame tick marks the view changed";

  const std::weak_ptr<ImageView> weak = view;
  view.reset();
  EXPECT_TRUE(weak.expired()) << "the frame timer keeps its view alive";
  // Read only after the view is gone, so that a change caused by its destruction isn't taken for a
  // tick.
  const auto afterDestruction = View::changeGeneration();
  // One second spans more than two loops of the GIF, so a surviving timer would have had several
  // frames to show.
  advance(1);
  EXPECT_EQ(View::changeGeneration(), afterDestruction) << "a frame ticked after its view went";
}

}  // namespace
}  // namespace platform
