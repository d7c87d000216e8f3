// A picture in nine parts, a template or a tinted one is kept drawn at its
// device size and copied again while nothing it is drawn from changes: its
// caps follow the drawing's scale, its tint and the picture itself, and the
// copy gives the pixels drawing it in place gives.
#include "platform/render/Renderer.h"
#include "platform/render/internal/ScaledImageCache.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/internal/ImageDrawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
namespace {

using testing::UITest;

constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kGreen = 0xff00ff00u;
constexpr std::uint32_t kBlue = 0xff0000ffu;

// 12 x 12 pixels: a red frame 4 pixels wide round a green middle; with
// caps of 4 points.
ImageRef framedPicture() {
  ImagePixels pixels;
  pixels.width = pixels.height = 12;
  pixels.argb.resize(144);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool middle = x >= 4 && x < 8 && y >= 4 && y < 8;
      pixels.argb[static_cast<size_t>(y * 12 + x)] = middle ? kGreen : kRed;
    }
  }
  return Image::fromPixels(std::move(pixels))
      ->resizable(EdgeInsets{4, 4, 4, 4}, ImageResizingMode::Stretch);
}

std::uint32_t pixelAt(const RenderedImage& image, int x, int y) {
  return image.rows().word(x, y);
}

class KeptImageTest : public UITest {};

TEST_F(KeptImageTest, CapsKeepTheirSizeInPointsAtEveryScale) {
  struct Case {
    double scale;
    double width;
  };
  // The last two are the same 120 device pixels wide at two scales.
  const Case cases[] = {{2, 40}, {2, 60}, {3, 40}, {2, 60}};
  auto view = std::make_shared<ImageView>(Rect(0, 0, 40, 20));
  view->setImage(framedPicture());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale * 10 + c.width);
    view->setFrame(Rect(0, 0, c.width, 20));
    const RenderedImage image = render(*view, c.scale);
    const int cap = static_cast<int>(4 * c.scale);
    const int middleY = image.height() / 2;
    EXPECT_EQ(pixelAt(image, cap - 2, middleY), kRed);
    EXPECT_EQ(pixelAt(image, cap + 2, middleY), kGreen);
    EXPECT_EQ(pixelAt(image, image.width() - cap + 1, middleY), kRed);
    EXPECT_EQ(pixelAt(image, image.width() - cap - 3, middleY), kGreen);
  }
}

TEST_F(KeptImageTest, ATintOrAnotherPictureIsDrawnAnew) {
  auto view = std::make_shared<ImageView>(Rect(0, 0, 30, 30));
  view->setImage(Image::filled(Color::white(), Size(6, 6))
                     ->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
  view->setTintColor(Color(1, 0, 0, 1));
  EXPECT_EQ(pixelAt(render(*view, 2), 30, 30), kRed);
  view->setTintColor(Color(0, 0, 1, 1));
  EXPECT_EQ(pixelAt(render(*view, 2), 30, 30), kBlue);
  view->setImage(framedPicture());
  view->setTintColor(std::nullopt);
  EXPECT_EQ(pixelAt(render(*view, 2), 30, 30), kGreen);
  EXPECT_EQ(pixelAt(render(*view, 2), 2, 30), kRed);
}

TEST_F(KeptImageTest, TheKeptCopyGivesThePixelsOfDrawingInPlace) {
  const ImageRef picture = framedPicture();
  auto view = std::make_shared<ImageView>(Rect(0, 0, 37, 23));
  view->setImage(picture);
  view->setBackgroundColor(Color::white());
  for (int pass = 0; pass < 2; ++pass) {  // made, then copied
    const RenderedImage kept = render(*view, 2);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kept.width(), kept.height());
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, 2, 2);
    imaging::drawImage(cr, *picture, Rect(0, 0, 37, 23));
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int differing = 0;
    for (int y = 0; y < kept.height(); ++y) {
      for (int x = 0; x < kept.width(); ++x) {
        const auto* word = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
        differing += *word != pixelAt(kept, x, y);
      }
    }
    EXPECT_EQ(differing, 0) << "pass " << pass;
    cairo_surface_destroy(surface);
  }
}

// Variants of one picture share its pixels: drawn alike they share one
// kept copy, drawn with other caps they do not.
TEST_F(KeptImageTest, VariantsOfOnePictureDrawnAlikeShareOneKeptCopy) {
  ImagePixels pixels;
  pixels.width = pixels.height = 12;
  pixels.argb.assign(144, kRed);
  const ImageRef picture = Image::fromPixels(std::move(pixels));
  const auto drawnWith = [&](const EdgeInsets& caps) {
    // A size no other test draws at: no copy of theirs is taken for it.
    auto view = std::make_shared<ImageView>(Rect(0, 0, 41, 29));
    view->setImage(picture->resizable(caps, ImageResizingMode::Stretch));
    return render(*view, 2);
  };
  ScaledImageCache& cache = ScaledImageCache::forThisThread();
  const size_t before = cache.count();
  const RenderedImage first = drawnWith(EdgeInsets{4, 4, 4, 4});
  EXPECT_EQ(cache.count(), before + 1);
  const RenderedImage second = drawnWith(EdgeInsets{4, 4, 4, 4});
  EXPECT_EQ(cache.count(), before + 1) << "the second variant takes the first one's copy";
  EXPECT_EQ(pixelAt(second, 10, 10), pixelAt(first, 10, 10));
  (void)drawnWith(EdgeInsets{2, 2, 2, 2});
  EXPECT_EQ(cache.count(), before + 2) << "other caps make another copy";
}

}  // namespace
}  // namespace platform
