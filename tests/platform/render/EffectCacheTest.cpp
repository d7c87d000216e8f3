// The blurs a frame takes from the frame before (a blur view's backdrop, a
// shadow's mask): reused while what they are made from stays the same,
// made again as soon as anything under them, their size or their place
// changes, and always the picture a fresh drawing gives. Also the blur
// passes against a plain reference.
#include "platform/render/AlphaBlur.h"
#include "platform/render/CairoRender.h"
#include "platform/render/PixelBlur.h"
#include "platform/render/Renderer.h"
#include "platform/render/internal/EffectCache.h"

#include "platform/testing/UITest.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace platform {
namespace {

using testing::UITest;

bool samePixels(const RenderedImage& a, const RenderedImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  const auto ra = a.rows();
  const auto rb = b.rows();
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (ra.word(x, y) != rb.word(x, y)) return false;
    }
  }
  return true;
}

EffectCache::Counts countsNow() {
  return EffectCache::forThisThread().counts();
}

struct Made {
  std::uint64_t made = 0;
  std::uint64_t reused = 0;
};

// What was made and reused since `before`.
Made backdropsSince(const EffectCache::Counts& before) {
  const auto now = countsNow();
  return {now.backdropsMade - before.backdropsMade, now.backdropsReused - before.backdropsReused};
}
Made shadowsSince(const EffectCache::Counts& before) {
  const auto now = countsNow();
  return {now.shadowsMade - before.shadowsMade, now.shadowsReused - before.shadowsReused};
}

class EffectCacheTest : public UITest {};

// A backdrop (a grey field with a red square), a blur view over its left
// half and a label-like square over the blur.
struct BlurScene {
  std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 200, 120));
  std::shared_ptr<View> square = std::make_shared<View>(Rect(20, 30, 30, 30));
  std::shared_ptr<View> beside = std::make_shared<View>(Rect(170, 90, 20, 20));
  std::shared_ptr<BlurEffectView> blur =
      std::make_shared<BlurEffectView>(BlurEffectStyle::Light, Rect(0, 0, 100, 120));
  std::shared_ptr<View> over = std::make_shared<View>(Rect(30, 40, 20, 20));

  BlurScene() {
    root->setBackgroundColor(Color(0.5, 0.5, 0.5, 1));
    square->setBackgroundColor(Color(1, 0, 0, 1));
    beside->setBackgroundColor(Color(0, 0, 1, 1));
    over->setBackgroundColor(Color(0, 1, 0, 1));
    root->addSubview(square);
    root->addSubview(beside);
    root->addSubview(blur);
    root->addSubview(over);
  }
};

struct BlurChange {
  const char* name;
  std::function<void(BlurScene&)> apply;
  // Whether the blur must be made again.
  bool remakes;
  // Over the pages, where what lies under it is told from the steps drawn
  // before it: a change to any of them, near or not, makes it again.
  bool remakesWhenTold = remakes;
};

std::vector<BlurChange> blurChanges() {
  return {
      {"nothing", [](BlurScene&) {}, false},
      {"a view over the blur changes colour",
       [](BlurScene& s) { s.over->setBackgroundColor(Color(1, 1, 0, 1)); }, false},
      {"a view beyond the blur's reach changes colour",
       [](BlurScene& s) { s.beside->setBackgroundColor(Color(0, 0, 0, 1)); }, false, true},
      {"the square under the blur changes colour",
       [](BlurScene& s) { s.square->setBackgroundColor(Color(0, 0, 1, 1)); }, true},
      {"the square under the blur moves",
       [](BlurScene& s) { s.square->setFrame(Rect(24, 34, 30, 30)); }, true},
      {"the square under the blur is hidden", [](BlurScene& s) { s.square->setHidden(true); },
       true},
      {"the square under the blur gets a border",
       [](BlurScene& s) {
         s.square->setBorderWidth(2);
         s.square->setBorderColor(Color(0, 0, 0, 1));
       },
       true},
      {"the square under the blur rounds its corners",
       [](BlurScene& s) { s.square->setCornerRadius(8); }, true},
      {"the backdrop changes colour",
       [](BlurScene& s) { s.root->setBackgroundColor(Color(0.4, 0.5, 0.5, 1)); }, true},
      {"a text appears under the blur",
       [](BlurScene& s) {
         auto label = std::make_shared<Label>(Rect(5, 70, 80, 20));
         label->setText("礼包 Gifts");
         s.root->insertSubview(label, 0);
       },
       true},
      {"the blur view changes size", [](BlurScene& s) { s.blur->setFrame(Rect(0, 0, 80, 120)); },
       true},
      {"the blur view moves", [](BlurScene& s) { s.blur->setFrame(Rect(10, 0, 100, 120)); }, true},
  };
}

TEST_F(EffectCacheTest, ABlurViewsBackdropIsReusedUntilWhatLiesUnderItChanges) {
  const auto changes = blurChanges();
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    BlurScene scene;
    auto start = countsNow();
    const RenderedImage first = render(*scene.root, 2);
    EXPECT_EQ(backdropsSince(start).made, 1u);

    change.apply(scene);
    start = countsNow();
    const RenderedImage second = render(*scene.root, 2);
    const Made made = backdropsSince(start);
    EXPECT_EQ(made.made, change.remakes ? 1u : 0u);
    EXPECT_EQ(made.reused, change.remakes ? 0u : 1u);
    // New views: nothing kept for them.
    BlurScene fresh;
    change.apply(fresh);
    EXPECT_TRUE(samePixels(second, render(*fresh.root, 2)))
        << "the kept blur draws what a fresh one does";
    if (change.remakes) {
      EXPECT_FALSE(samePixels(first, second)) << "the change shows through the blur";
    }
  }
}

// The shell's layer: the screen drawn over a picture of the pages, which
// the blur views blur too. What lies under a blur is told from what was
// drawn there (fills, clips, blurs) rather than read back, and read when it
// cannot be told (a text); either way the kept blur goes exactly when the
// picture under it changes.
class ShellLayer {
 public:
  explicit ShellLayer(const Color& page) {
    const Size size = Screen::main().bounds().size;
    width_ = static_cast<int>(size.width * 2);
    height_ = static_cast<int>(size.height * 2);
    page_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_t* cr = cairo_create(page_);
    cairo_set_source_rgba(cr, page.r, page.g, page.b, page.a);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 0);
    cairo_arc(cr, 60, 60, 30, 0, 6.3);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(page_);
  }
  ~ShellLayer() { cairo_surface_destroy(page_); }
  ShellLayer(const ShellLayer&) = delete;
  ShellLayer& operator=(const ShellLayer&) = delete;

  std::vector<std::uint32_t> draw() const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    renderScreenInto(cr, WebContent::CutOut, true, page_);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> pixels;
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height_; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      pixels.insert(pixels.end(), row, row + width_);
    }
    cairo_surface_destroy(surface);
    return pixels;
  }

 private:
  cairo_surface_t* page_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

TEST_F(EffectCacheTest, ABlurOverThePagesIsReusedUntilWhatLiesUnderItChanges) {
  const ShellLayer layer(Color(0.2, 0.4, 0.8, 1));
  for (const auto& change : blurChanges()) {
    SCOPED_TRACE(change.name);
    BlurScene scene;
    show(scene.root);
    auto start = countsNow();
    const auto first = layer.draw();
    EXPECT_EQ(backdropsSince(start).made, 1u);

    change.apply(scene);
    start = countsNow();
    const auto second = layer.draw();
    const Made made = backdropsSince(start);
    EXPECT_EQ(made.made, change.remakesWhenTold ? 1u : 0u);
    EXPECT_EQ(made.reused, change.remakesWhenTold ? 0u : 1u);
    EXPECT_EQ(layer.draw(), second) << "drawn again, the kept blur gives the same pixels";
    scene.root->removeFromSuperview();
    // New views: nothing kept for them.
    BlurScene fresh;
    change.apply(fresh);
    show(fresh.root);
    EXPECT_TRUE(layer.draw() == second) << "the kept blur draws what a fresh one does";
    if (change.remakes) {
      EXPECT_FALSE(first == second) << "the change shows through the blur";
    }
    fresh.root->removeFromSuperview();
  }
}

TEST_F(EffectCacheTest, ABlurOverAnotherPictureOfThePagesIsMadeAgain) {
  BlurScene scene;
  show(scene.root);
  const ShellLayer blue(Color(0.2, 0.4, 0.8, 1));
  const ShellLayer red(Color(0.8, 0.2, 0.2, 1));
  const auto onBlue = blue.draw();
  auto start = countsNow();
  EXPECT_EQ(blue.draw(), onBlue);
  EXPECT_EQ(backdropsSince(start).reused, 1u);
  start = countsNow();
  const auto onRed = red.draw();
  EXPECT_EQ(backdropsSince(start).made, 1u);
  EXPECT_FALSE(onRed == onBlue);
}

TEST_F(EffectCacheTest, ABackdropChangedUnderTheBlurChangesTheDrawnPixelsUnderIt) {
  BlurScene scene;
  // Over the square's blur, away from the view over it.
  const Point probe(60, 70);
  const Pixel red = render(*scene.root, 2).pixelAt(probe);
  scene.square->setBackgroundColor(Color(0, 0, 1, 1));
  const Pixel blue = render(*scene.root, 2).pixelAt(probe);
  EXPECT_GT(red.r, blue.r);
  EXPECT_LT(red.b, blue.b);
}

TEST_F(EffectCacheTest, AKeptBlurGoesWithItsView) {
  BlurScene scene;
  render(*scene.root, 2);
  EXPECT_EQ(EffectCache::forThisThread().count(), 1u);
  scene.blur->removeFromSuperview();
  scene.blur.reset();
  render(*scene.root, 2);
  EXPECT_EQ(EffectCache::forThisThread().count(), 0u);
}

TEST_F(EffectCacheTest, AShadowsMaskIsKeptForItsSizeAndCaster) {
  // A shape shadow (a backed layer casts its outline) and a content shadow
  // (a clear layer casts what it draws: here a square subview; its mask
  // area is cut to the picture, so a move changes the mask too).
  struct Change {
    const char* name;
    std::function<void(View& caster, View& content)> apply;
    bool remakesShape;
    bool remakesContent;
  };
  const Change changes[] = {
      {"nothing", [](View&, View&) {}, false, false},
      {"moved by whole pixels", [](View& c, View&) { c.setFrame(c.frame().offsetBy(5, 3)); }, false,
       true},
      {"its colour changes", [](View& c, View&) { c.setShadowColor(Color(1, 0, 0, 1)); }, false,
       false},
      {"resized", [](View& c, View&) { c.setFrame(Rect(40, 30, 70, 50)); }, true, true},
      {"moved within a pixel", [](View& c, View&) { c.setFrame(c.frame().offsetBy(0.25, 0)); },
       true, true},
      {"its radius changes", [](View& c, View&) { c.setShadowRadius(6); }, true, true},
      {"its corners round", [](View& c, View&) { c.setCornerRadius(8); }, true, false},
      {"what it draws moves", [](View&, View& content) { content.setFrame(Rect(14, 10, 20, 20)); },
       false, true},
  };
  // A root with a caster of a shadow over white.
  const auto scene = [](bool shaped) {
    auto root = std::make_shared<View>(Rect(0, 0, 200, 140));
    root->setBackgroundColor(Color::white());
    auto caster = std::make_shared<View>(Rect(40, 30, 60, 50));
    auto content = std::make_shared<View>(Rect(10, 10, 20, 20));
    content->setBackgroundColor(Color(0, 0, 1, 1));
    caster->addSubview(content);
    // A backed layer casts its outline; a clear one what it draws.
    if (shaped) caster->setBackgroundColor(Color(0.9, 0.9, 0.9, 1));
    caster->setShadowOpacity(0.5);
    caster->setShadowRadius(4);
    caster->setShadowOffset(Size(0, 3));
    root->addSubview(caster);
    return root;
  };
  for (const bool shaped : {true, false}) {
    for (const auto& change : changes) {
      SCOPED_TRACE(std::string(change.name) + (shaped ? ", shape shadow" : ", content shadow"));
      const auto root = scene(shaped);
      View& caster = *root->subviews().front();
      auto start = countsNow();
      render(*root, 2);
      EXPECT_EQ(shadowsSince(start).made, 1u);
      change.apply(caster, *caster.subviews().front());
      start = countsNow();
      const RenderedImage second = render(*root, 2);
      const Made made = shadowsSince(start);
      const bool remakes = shaped ? change.remakesShape : change.remakesContent;
      EXPECT_EQ(made.made, remakes ? 1u : 0u);
      EXPECT_EQ(made.reused, remakes ? 0u : 1u);
      const auto fresh = scene(shaped);
      change.apply(*fresh->subviews().front(), *fresh->subviews().front()->subviews().front());
      EXPECT_TRUE(samePixels(second, render(*fresh, 2)));
    }
  }
}

TEST_F(EffectCacheTest, AContentShadowFollowsWhatItsCasterDraws) {
  auto root = std::make_shared<View>(Rect(0, 0, 120, 100));
  auto caster = std::make_shared<View>(Rect(20, 20, 60, 50));
  auto content = std::make_shared<View>(Rect(0, 0, 20, 20));
  content->setBackgroundColor(Color(0, 0, 1, 1));
  caster->addSubview(content);
  caster->setShadowOpacity(1);
  caster->setShadowRadius(3);
  root->addSubview(caster);
  render(*root, 2);
  const auto start = countsNow();
  content->setFrame(Rect(30, 20, 20, 20));
  const RenderedImage moved = render(*root, 2);
  EXPECT_EQ(shadowsSince(start).made, 1u);
  content->setFrame(Rect(0, 0, 20, 20));
  const RenderedImage back = render(*root, 2);
  EXPECT_EQ(shadowsSince(start).made, 2u);
  EXPECT_FALSE(samePixels(moved, back));
}

// The blur passes against a plain one: three box passes each way, each
// box reading its samples one by one (edges: zero for alpha, repeated for
// pixels), on images whose rows are padded.
template <class Sample, class Read, class Average>
void referenceBlur(std::vector<Sample>& image, int width, int height, int strideSamples,
                   double sigma, Read read, Average average) {
  const GaussianBoxes boxes = gaussianBoxes(sigma);
  for (const bool columns : {false, true}) {
    const int lines = columns ? width : height;
    const int count = columns ? height : width;
    for (int line = 0; line < lines; ++line) {
      for (const auto& span : boxes.spans) {
        std::vector<Sample> in(static_cast<size_t>(count));
        const auto at = [&](int i) -> Sample& {
          return columns ? image[static_cast<size_t>(i * strideSamples + line)]
                         : image[static_cast<size_t>(line * strideSamples + i)];
        };
        for (int i = 0; i < count; ++i) in[static_cast<size_t>(i)] = at(i);
        for (int i = 0; i < count; ++i) at(i) = average(in, i, span[0], span[1], read);
      }
    }
  }
}

TEST(BlurPassesTest, AlphaAndPixelBlursMatchAPlainBoxBlur) {
  std::mt19937 random(7);
  for (const auto& [width, height, sigma] :
       {std::tuple{37, 23, 2.0}, std::tuple{5, 41, 3.5}, std::tuple{64, 3, 1.2}}) {
    SCOPED_TRACE(::testing::Message() << width << " x " << height << ", sigma " << sigma);
    const int stride = width + 3;

    std::vector<std::uint8_t> alpha(static_cast<size_t>(stride * height));
    for (auto& a : alpha) a = static_cast<std::uint8_t>(random() % 256);
    std::vector<std::uint8_t> alphaExpected = alpha;
    referenceBlur(alphaExpected, width, height, stride, sigma, 0,
                  [](const std::vector<std::uint8_t>& in, int i, int left, int right, int) {
                    int sum = 0;
                    for (int k = i - left; k <= i + right; ++k) {
                      if (k >= 0 && k < static_cast<int>(in.size()))
                        sum += in[static_cast<size_t>(k)];
                    }
                    const int size = left + right + 1;
                    return static_cast<std::uint8_t>((sum + size / 2) / size);
                  });
    blurAlpha(alpha.data(), width, height, stride, sigma);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        ASSERT_EQ(alpha[static_cast<size_t>(y * stride + x)],
                  alphaExpected[static_cast<size_t>(y * stride + x)])
            << "alpha at " << x << ", " << y;
      }
    }

    std::vector<std::uint32_t> pixels(static_cast<size_t>(stride * height));
    for (auto& p : pixels) {
      const std::uint32_t a = random() % 256;
      const auto channel = [&] { return static_cast<std::uint32_t>(random() % (a + 1)); };
      p = a << 24 | channel() << 16 | channel() << 8 | channel();
    }
    std::vector<std::uint32_t> pixelsExpected = pixels;
    referenceBlur(pixelsExpected, width, height, stride, sigma, 0,
                  [](const std::vector<std::uint32_t>& in, int i, int left, int right, int) {
                    const int size = left + right + 1;
                    const std::uint64_t reciprocal = ((std::uint64_t{1} << 24) + size / 2) / size;
                    std::uint32_t out = 0;
                    for (int shift = 0; shift < 32; shift += 8) {
                      std::uint64_t sum = 0;
                      for (int k = i - left; k <= i + right; ++k) {
                        const int c = std::clamp(k, 0, static_cast<int>(in.size()) - 1);
                        sum += (in[static_cast<size_t>(c)] >> shift) & 0xFFu;
                      }
                      const std::uint64_t v = std::min<std::uint64_t>(
                          (sum * reciprocal + (std::uint64_t{1} << 23)) >> 24, 255);
                      out |= static_cast<std::uint32_t>(v) << shift;
                    }
                    return out;
                  });
    blurPixels(reinterpret_cast<std::uint8_t*>(pixels.data()), width, height, stride * 4, sigma);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        ASSERT_EQ(pixels[static_cast<size_t>(y * stride + x)],
                  pixelsExpected[static_cast<size_t>(y * stride + x)])
            << "pixel at " << x << ", " << y;
      }
    }
  }
}

// What a kept blur is checked against: a digest of the pixels it read.
// One byte changed anywhere (a row's tail past its last whole 32 bytes, a
// row's first byte, the last row) changes it; the same pixels at another
// stride do not.
TEST_F(EffectCacheTest, APixelDigestFollowsEveryByteAndNotTheStride) {
  constexpr int kWidth = 37, kHeight = 5;  // 148 bytes a row: 4 whole blocks and a tail
  std::vector<std::uint8_t> pixels(kWidth * 4 * kHeight);
  std::mt19937 random(7);
  for (auto& byte : pixels) byte = static_cast<std::uint8_t>(random());
  const auto digestAt = [&](const std::vector<std::uint8_t>& data, std::ptrdiff_t stride) {
    const EffectCache::PixelRows rows{data.data(), stride, kWidth * 4, kHeight};
    return EffectCache::digestOf({&rows, 1});
  };
  const auto base = digestAt(pixels, kWidth * 4);
  std::vector<std::uint8_t> wide(static_cast<size_t>(kWidth * 4 + 12) * kHeight, 0xAB);
  for (int y = 0; y < kHeight; ++y)
    std::copy_n(pixels.begin() + y * kWidth * 4, kWidth * 4, wide.begin() + y * (kWidth * 4 + 12));
  EXPECT_EQ(digestAt(wide, kWidth * 4 + 12), base);
  for (const size_t at :
       {size_t{0}, size_t{31}, size_t{130}, size_t{147}, size_t{148}, pixels.size() - 1}) {
    SCOPED_TRACE(at);
    auto changed = pixels;
    changed[at] ^= 1;
    EXPECT_NE(digestAt(changed, kWidth * 4), base);
  }
  // Fewer rows of the same bytes are another input.
  const EffectCache::PixelRows fewer{pixels.data(), kWidth * 4, kWidth * 4, kHeight - 1};
  EXPECT_NE(EffectCache::digestOf({&fewer, 1}), base);
}

}  // namespace
}  // namespace platform
