// Drawing a full landscape screen of 300 views (text and images) at scale
// 2, the same screen under a pop-up's blurring cover, hit-testing in it,
// and measuring 1,000 labels. Target: a frame under 8 ms on one core (the
// cover's blur adds well under a frame more).
#include "platform/render/Renderer.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/View.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A 40 x 40 point picture at @2x with a diagonal blend, so scaling has
// real work to do.
ImageRef samplePicture() {
  ImagePixels pixels;
  pixels.width = 80;
  pixels.height = 80;
  pixels.argb.resize(80 * 80);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) {
      const auto r = static_cast<std::uint32_t>(x * 3);
      const auto g = static_cast<std::uint32_t>(y * 3);
      pixels.argb[static_cast<size_t>(y * 80 + x)] = 0xFF000000u | (r << 16) | (g << 8) | 0x60u;
    }
  }
  return Image::fromPixels(std::move(pixels), 2);
}

const char* const kTitles[] = {"每日礼包", "限时折扣", "累计充值",
                               "签到有礼", "VIP 特权", "新手福利"};

// 60 cells of 5 views: a rounded, bordered card, a picture, a title, a
// price line and a badge - 300 views on a 667 x 375 panel.
std::shared_ptr<View> makeScreen(const ImageRef& picture) {
  auto root = std::make_shared<View>(Rect(0, 0, 667, 375));
  root->setBackgroundColor(Color::rgb255(30, 30, 40));
  for (int i = 0; i < 60; ++i) {
    const double x = 4 + (i % 10) * 66;
    const double y = 4 + (i / 10) * 62;
    auto card = std::make_shared<View>(Rect(x, y, 62, 58));
    card->setBackgroundColor(Color::rgb255(250, 245, 235));
    card->setCornerRadius(6);
    card->setBorderWidth(1);
    card->setBorderColor(Color::rgb255(200, 160, 90));
    root->addSubview(card);

    auto image = std::make_shared<ImageView>(Rect(x + 3, y + 3, 24, 24));
    image->setImage(picture);
    root->addSubview(image);

    auto title = std::make_shared<Label>(Rect(x + 3, y + 29, 56, 14));
    title->setText(kTitles[i % 6]);
    title->setFont(Font::systemFont(11));
    root->addSubview(title);

    auto price = std::make_shared<Label>(Rect(x + 3, y + 43, 56, 12));
    price->setText("¥" + std::to_string(6 + i) + ".00");
    price->setFont(Font::systemFont(9));
    price->setTextColor(Color::rgb255(220, 60, 40));
    root->addSubview(price);

    auto badge = std::make_shared<View>(Rect(x + 48, y + 4, 10, 10));
    badge->setBackgroundColor(Color::red());
    badge->setCornerRadius(5);
    root->addSubview(badge);
  }
  return root;
}

void BM_RenderScreenOf300Views(benchmark::State& state) {
  testing::UIHarness ui;
  const auto screen = makeScreen(samplePicture());
  render(*screen, 2);  // warm the font caches
  for (auto _ : state) {
    RenderedImage image = render(*screen, 2);
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_RenderScreenOf300Views)->Unit(benchmark::kMillisecond);

// The screen behind a full-screen pop-up: the cover blurs all of it.
void BM_RenderScreenUnderAPopupCover(benchmark::State& state) {
  testing::UIHarness ui;
  const auto screen = makeScreen(samplePicture());
  screen->addSubview(popup::makeCover(screen->bounds()));
  auto panel = std::make_shared<Label>(Rect(183, 87, 300, 200));
  panel->setBackgroundColor(Color::rgb255(250, 245, 235));
  panel->setText("很遗憾，未中奖");
  screen->addSubview(panel);
  render(*screen, 2);
  for (auto _ : state) {
    RenderedImage image = render(*screen, 2);
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_RenderScreenUnderAPopupCover)->Unit(benchmark::kMillisecond);

void BM_HitTestScreenOf300Views(benchmark::State& state) {
  testing::UIHarness ui;
  const auto screen = makeScreen(samplePicture());
  // Cards take touches; pictures and labels do not.
  std::vector<Point> points;
  for (int i = 0; i < 100; ++i) points.push_back({(i * 37) % 667 + 0.5, (i * 53) % 375 + 0.5});
  size_t hits = 0;
  for (auto _ : state) {
    for (const Point p : points) hits += screen->hitTest(p) != nullptr;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_HitTestScreenOf300Views)->Unit(benchmark::kMicrosecond);

void BM_MeasureThousandLabels(benchmark::State& state) {
  testing::UIHarness ui;
  std::vector<std::shared_ptr<Label>> labels;
  for (int i = 0; i < 1000; ++i) {
    auto label = std::make_shared<Label>();
    label->setText(std::string(kTitles[i % 6]) + " 第" + std::to_string(i) + "天 reward x" +
                   std::to_string(i * 7));
    label->setFont(Font::systemFont(10 + i % 8));
    label->setNumberOfLines(i % 3);
    labels.push_back(std::move(label));
  }
  for (auto _ : state) {
    double total = 0;
    for (const auto& label : labels) total += label->sizeThatFits({200, 0}).height;
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_MeasureThousandLabels)->Unit(benchmark::kMillisecond);

}  // namespace
