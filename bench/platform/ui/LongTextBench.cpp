// A forced-logout alert whose title is one unbroken text from outside (no
// space, no line break) of 16 KB up to 15 MB: from the alert's creation
// until it is presented, laid out and drawn at scale 2. Target: under
// 100 ms at any size (the alert shows the first kMaxDisplayedCharacters
// characters, and laying a long unbroken text out costs time linear in
// what is shown).
#include "bench/Smoke.h"
#include "platform/render/Renderer.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

using namespace platform;

namespace {

// Texts made so far: each alert's text starts with its own number.
int textsMade = 0;

void BM_AlertOfAnUnbrokenText(benchmark::State& state) {
  testing::UIHarness ui;
  const auto root = ui.window()->rootViewController();
  std::string text(static_cast<size_t>(state.range(0)), 'x');
  render(*ui.window(), 2);  // warm the font caches
  for (auto _ : state) {
    // A text not laid out before (the layouts of the last ones are kept).
    state.PauseTiming();
    const std::string number = std::to_string(++textsMade);
    text.replace(0, number.size(), number);
    state.ResumeTiming();
    auto alert = AlertController::alertControllerWithTitle(text, std::nullopt);
    alert->addAction(AlertAction::actionWithTitle("确定", AlertActionStyle::Default, nullptr));
    root->presentViewController(alert, false);
    ui.driver().layout();
    RenderedImage image = render(*ui.window(), 2);
    benchmark::DoNotOptimize(image);
    state.PauseTiming();
    root->dismissViewControllerAnimated(false);
    ui.driver().layout();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AlertOfAnUnbrokenText)
    ->Arg(16 << 10)
    ->Arg(bench::measuredOrSmoke(64 << 10, 16 << 10))
    ->Arg(bench::measuredOrSmoke(256 << 10, 16 << 10))
    ->Arg(bench::measuredOrSmoke(15 << 20, 16 << 10))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

}  // namespace
