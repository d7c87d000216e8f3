// The renderer's blur views, checked through pixels: what lies under a blur
// view comes out smoothed and tinted, what lies over it or beside it stays
// sharp, and the blur does not fade at the picture's edges.
#include "platform/render/Renderer.h"

#include "platform/testing/UITest.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PopupLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {
namespace {

using testing::UITest;

// Black and white squares of `cell` points: the sharpest pattern there is.
class Checkerboard : public View {
 public:
  Checkerboard(const Rect& frame, double cell) : View(frame), cell_(cell) {}
  void draw(GraphicsContext& context, const Rect&) const override {
    context.setFillColor(Color::white());
    context.fillRect(bounds());
    context.setFillColor(Color::black());
    const int columns = static_cast<int>(std::ceil(bounds().width() / cell_));
    const int rows = static_cast<int>(std::ceil(bounds().height() / cell_));
    for (int row = 0; row < rows; ++row) {
      for (int column = row % 2; column < columns; column += 2)
        context.fillRect(Rect(column * cell_, row * cell_, cell_, cell_));
    }
  }

 private:
  double cell_;
};

struct Spread {
  double mean = 0;
  double deviation = 0;  // standard deviation of the luminance, 0..255
};

// The luminance of the pixels in a rectangle of points.
Spread spreadIn(const RenderedImage& image, const Rect& r) {
  const double s = image.scale();
  double sum = 0, squares = 0;
  int count = 0;
  for (int y = static_cast<int>(r.minY() * s); y < static_cast<int>(r.maxY() * s); ++y) {
    for (int x = static_cast<int>(r.minX() * s); x < static_cast<int>(r.maxX() * s); ++x) {
      const Pixel p = image.pixel(x, y);
      const double luma = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
      sum += luma;
      squares += luma * luma;
      ++count;
    }
  }
  if (count == 0) return {};
  const double mean = sum / count;
  return {mean, std::sqrt(std::max(0.0, squares / count - mean * mean))};
}

void keepBlurPicture(const RenderedImage& image, const std::string& name) {
  if (const char* artifacts = std::getenv("GAMEHOST_ARTIFACTS"); artifacts && *artifacts) {
    std::filesystem::create_directories(artifacts);
    (void)image.writePng(std::filesystem::path(artifacts) / name);
  }
}

class BlurRenderTest : public UITest {};

struct BlurCase {
  const char* name;
  // Adds the blurring view over a 200 x 120 checkerboard; returns the
  // rectangle it blurs.
  std::function<Rect(View& root)> addBlur;
  // The blurred backdrop ends darker than the pattern's mid-grey.
  bool darkens;
};

TEST_F(BlurRenderTest, WhatLiesUnderABlurViewIsSmoothedAndWhatLiesOverItStaysSharp) {
  const BlurCase cases[] = {
      {"pop-up cover",
       [](View& root) {
         auto cover = popup::makeCover(root.bounds());
         root.addSubview(cover);
         return root.bounds();
       },
       true},
      {"light blur over the left half",
       [](View& root) {
         root.addSubview(
             std::make_shared<BlurEffectView>(BlurEffectStyle::Light, Rect(0, 0, 100, 120)));
         return Rect(0, 0, 100, 120);
       },
       false},
      {"dark blur with round corners inside a faded panel",
       [](View& root) {
         auto panel = std::make_shared<View>(Rect(0, 0, 100, 120));
         panel->setAlpha(0.6);
         auto blur = std::make_shared<BlurEffectView>(BlurEffectStyle::Dark, panel->bounds());
         blur->setCornerRadius(12);
         panel->addSubview(blur);
         root.addSubview(panel);
         return Rect(0, 0, 100, 120);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = std::make_shared<View>(Rect(0, 0, 200, 120));
    root->addSubview(std::make_shared<Checkerboard>(root->bounds(), 2));
    const Rect blurred = c.addBlur(*root);
    // A later sibling lies over the blur, not under it.
    const Rect overRect(120, 40, 60, 40);
    root->addSubview(std::make_shared<Checkerboard>(overRect, 2));

    const RenderedImage image = render(*root, 2);
    keepBlurPicture(image, std::string("blur-") + c.name + ".png");

    const Spread sharp = spreadIn(image, overRect);
    EXPECT_GT(sharp.deviation, 120) << "the view over the blur stays a sharp checkerboard";
    // Away from the round corners (where the pattern shows beside them)
    // and from the view over the blur.
    const Spread under =
        spreadIn(image, blurred.insetBy(14, 14).intersection(Rect(0, 0, 110, 120)));
    EXPECT_LT(under.deviation, 6) << "mean " << under.mean;
    if (c.darkens) {
      EXPECT_LT(under.mean, 110) << "the pattern's mean is 127";
    }
    if (blurred.maxX() < 120) {
      const Spread beside = spreadIn(image, Rect(blurred.maxX() + 4, 0, 12, 30));
      EXPECT_GT(beside.deviation, 120) << "what lies beside the blur view stays sharp";
    }
  }
}

TEST_F(BlurRenderTest, TheBlurKeepsItsStrengthUpToThePictureEdges) {
  auto root = std::make_shared<View>(Rect(0, 0, 120, 80));
  root->setBackgroundColor(Color::white());
  auto stripe = std::make_shared<View>(Rect(0, 60, 120, 20));
  stripe->setBackgroundColor(Color::black());
  root->addSubview(stripe);
  root->addSubview(std::make_shared<BlurEffectView>(BlurEffectStyle::Light, root->bounds()));

  const RenderedImage image = render(*root, 2);
  // White blurred with white beyond the edge stays white and opaque there;
  // the black stripe spreads upwards into the white.
  const Pixel corner = image.pixel(0, 0);
  EXPECT_EQ(corner.a, 255);
  EXPECT_GT(corner.r, 245);
  const Pixel aboveStripe = image.pixelAt({60, 55});
  EXPECT_LT(aboveStripe.r, 230);
  EXPECT_GT(aboveStripe.r, 40);
  EXPECT_EQ(image.pixelAt({60, 79}).a, 255);
}

}  // namespace
}  // namespace platform
