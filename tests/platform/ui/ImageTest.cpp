/*
 * Exercises images from lookup to pixels: finding files in a bundle by name and scale, caching,
 * decoding PNG and GIF data, and deriving variants. The fixture writes a small bundle of
 * solid-colour pictures to a temporary directory, and tests read back a pixel's colour to learn
 * which file or frame they got. Image::named() goes through the shared ImageCache, whose preferred
 * scale decides between the @2x and @3x files, so it is set before each test body runs.
 * Image::fromData() takes bytes directly and reports failure as an error, where named() returns a
 * missing image.
 */
#include "platform/ui/Image.h"

#include "ImageFixtures.h"
#include "platform/dispatch/Queue.h"
#include "platform/testing/ContextTest.h"
#include "platform/ui/GifStructure.h"
#include "platform/ui/ImageCache.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <thread>

namespace platform {
namespace {

using namespace imagefixtures;

class ImageTest : public testing::ContextTest {
 protected:
  // The process id keeps test processes running at the same time out of each other's files.
  ImageTest()
      : root_(std::filesystem::temp_directory_path() /
              ("image-test-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left behind after ending without
    // the destructor.
    std::filesystem::remove_all(root_);
    // Both scales come to 20 x 10 points, so only the colour, red or green, tells which file was
    // chosen.
    writeFile(root_ / "ZRDAXSDK.bundle/gifts/bg@2x.png", pngBytes(Color::red(), 40, 20));
    writeFile(root_ / "ZRDAXSDK.bundle/gifts/bg@3x.png", pngBytes(Color::green(), 60, 30));
    writeFile(root_ / "ZRDAXSDK.bundle/age8.png", pngBytes(Color::blue(), 35, 55));
    writeFile(root_ / "icon.png", pngBytes(Color::white(), 10, 10));
    writeFile(root_ / "broken.png", "not a picture");
    writeFile(root_ / "spin.gif", gifBytes({{0, 10}, {1, 20}, {2, 30}}));
    ImageCache::shared().setPreferredScale(2);
  }
  ~ImageTest() override { std::filesystem::remove_all(root_); }

  Bundle bundle() const { return Bundle(root_); }

  std::filesystem::path root_;
};

TEST_F(ImageTest, FindsBundleImagesWithOrWithoutExtensionAtTheScreenScale) {
  for (const char* name : {"ZRDAXSDK.bundle/gifts/bg", "ZRDAXSDK.bundle/gifts/bg.png"}) {
    const ImageRef image = Image::named(name, bundle());
    ASSERT_FALSE(image->isMissing()) << name;
    EXPECT_EQ(image->name(), name);
    EXPECT_EQ(image->scale(), 2);
    // 40 x 20 pixels at scale 2.
    EXPECT_EQ(image->size(), Size(20, 10));
    EXPECT_EQ(image->pixels().colorAt(0, 0), Color::red());
  }
  const ImageRef plain = Image::named("icon", bundle());
  // There is no @2x file for this name, so the plain one is used and its pixels count as points
  // one to one.
  EXPECT_EQ(plain->scale(), 1);
  EXPECT_EQ(plain->size(), Size(10, 10));

  ImageCache::shared().setPreferredScale(3);
  // The same name was already loaded at scale 2, so an answer kept from then would be red instead
  // of green.
  EXPECT_EQ(Image::named("ZRDAXSDK.bundle/gifts/bg", bundle())->size(), Size(20, 10));
  EXPECT_EQ(Image::named("ZRDAXSDK.bundle/gifts/bg", bundle())->pixels().colorAt(0, 0),
            Color::green());
}

TEST_F(ImageTest, FindsImagesInsideANamedResourceBundle) {
  const auto sdk = bundle().subBundle("ZRDAXSDK.bundle");
  ASSERT_TRUE(sdk.has_value());
  EXPECT_FALSE(Image::named("gifts/bg", *sdk)->isMissing());
  EXPECT_EQ(Image::named("age8", *sdk)->size(), Size(35, 55));
}

TEST_F(ImageTest, AnImageTheBundleLacksIsMissingButKeepsItsName) {
  // A file that is absent, one that does not decode and a path leading out of the bundle end the
  // same way: a non-null image that is marked missing.
  for (const char* name : {"ZRDAXSDK.bundle/gifts/none", "broken", "../outside", ""}) {
    const ImageRef image = Image::named(name, bundle());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isMissing()) << name;
    EXPECT_EQ(image->name(), name);
    EXPECT_EQ(image->size(), Size());
    EXPECT_FALSE(image->pngData().has_value());
  }
}

TEST_F(ImageTest, TheCacheSharesOneImagePerNameAcrossThreads) {
  std::vector<ImageRef> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    // The index is captured by value since the loop goes on changing it; each thread writes only
    // its own element, so the vector needs no lock.
    threads.emplace_back([&, i] { seen[i] = Image::named("ZRDAXSDK.bundle/gifts/bg", bundle()); });
  }
  for (auto& t : threads) t.join();
  // Compares the references themselves, so eight equal but separately decoded images would fail.
  for (const auto& image : seen) EXPECT_EQ(image, seen.front());
  EXPECT_EQ(ImageCache::shared().count(), 1u);
}

TEST_F(ImageTest, DecodesEveryFrameOfAnAnimatedGif) {
  const auto gif = gifBytes({{0, 10}, {1, 20}, {2, 30}});
  const auto structure = readGifStructure(gif);
  ASSERT_TRUE(structure.has_value());
  EXPECT_EQ(structure->frameCount, 3u);
  // Zero means the animation repeats forever.
  EXPECT_EQ(structure->loopCount, 0u);

  const ImageRef image = Image::named("spin.gif", bundle());
  ASSERT_TRUE(image->isAnimated());
  ASSERT_EQ(image->images().size(), 3u);
  EXPECT_EQ(image->images()[0]->pixels().colorAt(1, 1), Color::red());
  EXPECT_EQ(image->images()[1]->pixels().colorAt(1, 1), Color::green());
  EXPECT_EQ(image->images()[2]->pixels().colorAt(1, 1), Color::blue());
  EXPECT_EQ(image->frameDurations(), (std::vector<double>{0.1, 0.2, 0.3}));
  EXPECT_DOUBLE_EQ(image->duration(), 0.6);
  EXPECT_EQ(image->size(), Size(2, 2));

  struct Case {
    double seconds;
    size_t frame;
  };
  // Frames change at 0.1 and 0.3 s and the cycle lasts 0.6 s: 1.45 s is 0.25 s into the third
  // round, hence frame 1. The times stay clear of the exact boundaries, where rounding could
  // decide either way.
  for (const auto& c : std::vector<Case>{
           {0, 0}, {0.05, 0}, {0.11, 1}, {0.29, 1}, {0.31, 2}, {0.65, 0}, {1.45, 1}, {1.55, 2}}) {
    EXPECT_EQ(image->frameIndexAt(c.seconds), c.frame) << c.seconds;
  }
}

TEST_F(ImageTest, AStillGifIsAStillImage) {
  const auto image = Image::fromData(gifBytes({{3, 0}}));
  ASSERT_TRUE(image.has_value());
  EXPECT_FALSE((*image)->isAnimated());
  EXPECT_EQ((*image)->pixels().colorAt(0, 0), Color::white());
}

TEST_F(ImageTest, BadDataFailsWithAnError) {
  for (const std::string& bytes : {std::string(), std::string("GIF89a"),
                                   std::string("\x89PNG\r\n\x1a\n", 8), std::string(500, '\x07')}) {
    EXPECT_FALSE(Image::fromData(bytes).has_value());
  }
  EXPECT_FALSE(Image::fromFile(root_ / "nothing-here.png").has_value());
  // A GIF cut short keeps the frames that were whole.
  const auto gif = gifBytes({{0, 10}, {1, 10}});
  // The 12 bytes removed are the trailer, the second frame's pixel data and part of its width and
  // height, so only the first frame is whole.
  const auto cut = readGifStructure(gif.substr(0, gif.size() - 12));
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(cut->frameCount, 1u);
}

TEST_F(ImageTest, PngDataRoundTrips) {
  for (const Color& color : {Color::rgb255(121, 94, 24), Color::rgb255(121, 94, 24, 0.5)}) {
    const ImageRef image = Image::filled(color, Size(3, 2), 2);
    EXPECT_EQ(image->size(), Size(3, 2));
    const auto png = image->pngData();
    ASSERT_TRUE(png.has_value());
    // The scale is passed in again so that the 6 x 4 pixels read as 3 x 2 points.
    const auto back = Image::fromData(*png, 2);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)->size(), Size(3, 2));
    // The last pixel of the 6 x 4, so a row or column lost on the way would show.
    const Color read = (*back)->pixels().colorAt(5, 3);
    // Premultiplied storage keeps colours to about 1/128 at half alpha.
    EXPECT_NEAR(read.r, color.r, 0.01);
    EXPECT_NEAR(read.g, color.g, 0.01);
    EXPECT_NEAR(read.b, color.b, 0.01);
    EXPECT_NEAR(read.a, color.a, 0.01);
  }
}

TEST_F(ImageTest, VariantsKeepPixelsAndNameAndChangeOneProperty) {
  const ImageRef base = Image::named("icon", bundle());
  const ImageRef capped = base->resizable(EdgeInsets(2, 3, 2, 3));
  EXPECT_EQ(capped->capInsets(), EdgeInsets(2, 3, 2, 3));
  EXPECT_EQ(capped->resizingMode(), ImageResizingMode::Tile);
  // Equal addresses: the variant shares the pixels instead of copying them.
  EXPECT_EQ(&capped->pixels(), &base->pixels());
  EXPECT_EQ(capped->name(), "icon");
  EXPECT_FALSE(base->isResizable());

  const ImageRef stretched = base->stretchable(4, 3);
  // The caps leave a one-point middle to stretch: right = 10 - 4 - 1 = 5 and bottom = 10 - 3 - 1 =
  // 6, in the order top, left, bottom, right.
  EXPECT_EQ(stretched->capInsets(), EdgeInsets(3, 4, 6, 5));
  EXPECT_EQ(stretched->resizingMode(), ImageResizingMode::Stretch);

  const ImageRef tmpl = base->withRenderingMode(ImageRenderingMode::AlwaysTemplate);
  EXPECT_EQ(tmpl->renderingMode(), ImageRenderingMode::AlwaysTemplate);
  EXPECT_EQ(base->renderingMode(), ImageRenderingMode::Automatic);
}

TEST_F(ImageTest, AnimatedImagesFromFramesShareTheDuration) {
  const ImageRef a = Image::filled(Color::red(), Size(4, 4));
  const ImageRef b = Image::filled(Color::blue(), Size(4, 4));
  const ImageRef animation = Image::animated({a, nullptr, b}, 1.0);
  ASSERT_TRUE(animation->isAnimated());
  // The null frame is dropped before the second is divided, giving two frames of 0.5 s rather than
  // three of a third.
  EXPECT_EQ(animation->frameDurations(), (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(animation->frameIndexAt(0.75), 1u);
  EXPECT_EQ(animation->size(), Size(4, 4));
}

}  // namespace
}  // namespace platform
