#ifndef BENCH_FRAMETIMES_H_
#define BENCH_FRAMETIMES_H_
// Frames of a window as the desktop shell draws them, each timed by itself
// (manual time: only the drawing counts), reported as the median and the
// worst frame of the run against the frame target: a median of at most
// 8 ms and no frame over 16 ms, on one core (pin the run: taskset -c 2).
// bench::Targets flags each of the two (bench/Target.h).
//
// The shell draws the native layer over a picture of the game page, which
// its blur views blur, and keeps it between frames (platform::ScreenLayer:
// a frame redraws what changed since the one before); PagePicture stands
// for that page: a busy, colourful picture the size of the screen. As in
// the app, the layer has drawn the page's frames (no window yet) before a
// window opens (drawPageFrames), and it prepares on a background queue
// what a newly shown window needs before a frame can draw it cheaply
// (copies of its pictures at their drawn sizes): the frame after the
// window opens starts that and keeps showing the page; the main queue then
// runs as the shell's loop runs between frames, until the preparation's
// end has been handed over (awaitWindow); that turn also lays out the
// window's text. Those waiting frames, and the longest main-queue turn
// meanwhile (wall time), count in the worst frame and are reported by
// themselves (waiting_worst_ms, waiting_turn_ms), and so is the wall time
// from the window's opening until it is ready (prepare_ms). The first
// frame timed is then the frame that shows the window: whatever of it was
// not prepared (its blurs, shadows, the glyphs of its text) is made in
// it. It counts in the worst frame and is reported by itself too
// (first_ms), with the worst of the frames after it
// (warm_worst_ms); whole_median_ms is the median of frames drawn whole,
// with the window's effects kept.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/MainTurns.h"
#include "bench/Target.h"
#include "platform/dispatch/Queue.h"
#include "platform/render/CairoRender.h"
#include "platform/render/ScreenLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace bench {

inline constexpr double kFrameMedianTargetMs = 8;
inline constexpr double kFrameWorstTargetMs = 16;

class PagePicture {
 public:
  explicit PagePicture(double scale) {
    const auto size = platform::Screen::main().bounds().size;
    const int w = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface_);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.15, 0.35, 0.7);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.8, 0.5, 0.2);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    for (int i = 0; i < 60; ++i) {
      cairo_set_source_rgba(cr, (i * 37 % 100) / 100.0, (i * 61 % 100) / 100.0,
                            (i * 17 % 100) / 100.0, 0.8);
      cairo_arc(cr, (i * 97 % 1000) / 1000.0 * w, (i * 53 % 1000) / 1000.0 * h,
                10 + i % 7 * 12 * scale, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
  }
  ~PagePicture() { cairo_surface_destroy(surface_); }
  PagePicture(const PagePicture&) = delete;
  PagePicture& operator=(const PagePicture&) = delete;

  cairo_surface_t* surface() const { return surface_; }

 private:
  cairo_surface_t* surface_ = nullptr;
};

// The layer as the shell keeps it: preparing on a background queue.
inline platform::ScreenLayer shellLayer() {
  return platform::ScreenLayer(platform::globalQueue(platform::QueuePriority::Background));
}

// One frame of the shell's native layer at `scale`, over `page`, as the
// shell draws it: `layer` holds the frame before and redraws what changed.
inline void drawShellFrame(platform::ScreenLayer& layer, double scale, const PagePicture& page) {
  cairo_surface_t* surface =
      layer.update(scale, platform::WebContent::CutOut, true, page.surface());
  benchmark::DoNotOptimize(surface ? cairo_image_surface_get_data(surface) : nullptr);
}

// The frames the shell draws of the game page alone, before a window opens:
// the same layer then draws the window's first frame.
inline void drawPageFrames(platform::ScreenLayer& layer, double scale, const PagePicture& page,
                           int frames = 3) {
  for (int i = 0; i < frames; ++i) drawShellFrame(layer, scale, page);
}

// A player's touch each frame: the first button under `root` (drawing
// order) pressed and let go in turn, as a finger on it would.
class PressEachFrame {
 public:
  explicit PressEachFrame(platform::View& root) : button_(firstButton(root)) {}
  bool found() const { return button_ != nullptr; }
  void next() {
    if (button_) button_->setHighlighted(!button_->isHighlighted());
  }

 private:
  static platform::Button* firstButton(platform::View& view) {
    if (auto* button = dynamic_cast<platform::Button*>(&view)) return button;
    for (const auto& sub : view.subviews())
      if (auto* found = firstButton(*sub)) return found;
    return nullptr;
  }
  platform::Button* button_;
};

class FrameTimes {
 public:
  // Times `frame` and hands the time to the benchmark (UseManualTime).
  template <class Frame>
  void time(benchmark::State& state, Frame&& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    if (count_ < millis_.size()) millis_[count_++] = took.count() * 1e3;
  }

  // The frames from a window's opening until the layer is ready to show
  // it, as the shell draws them: one frame, which starts the preparation
  // of what the window needs and keeps the frame before, then the main
  // queue run (untimed) until the preparation's end is handed over. Call
  // it before the timed frames.
  void awaitWindow(platform::ScreenLayer& layer, double scale, const PagePicture& page) {
    const auto opened = std::chrono::steady_clock::now();
    drawShellFrame(layer, scale, page);
    const std::chrono::duration<double, std::milli> frame =
        std::chrono::steady_clock::now() - opened;
    waiting_.push_back(frame.count());
    MainTurns turns;
    if (layer.isPreparing())
      turns.runUntil([&] { return !layer.isPreparing(); }, std::chrono::seconds(30));
    waitingTurnMs_ = turns.longestMs();
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - opened;
    prepareMs_ = took.count();
    ready_ = !layer.isPreparing();
  }

  // Draws `frames` frames whole (nothing kept from the frame before, as
  // after a resize) and reports their median as whole_median_ms: what a
  // frame that changes everything costs. Not a target: the shell redraws
  // what changed.
  static void reportWhole(benchmark::State& state, platform::ScreenLayer& layer, double scale,
                          const PagePicture& page, int frames) {
    std::vector<double> millis;
    for (int i = 0; i < frames; ++i) {
      layer.invalidate();
      const auto start = std::chrono::steady_clock::now();
      drawShellFrame(layer, scale, page);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      millis.push_back(took.count());
    }
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    state.counters["whole_median_ms"] = millis[millis.size() / 2];
  }

  // `benchmark` names the run in a missed target's line.
  void report(benchmark::State& state, std::string benchmark) const {
    if (count_ == 0) return;
    std::vector<double> sorted(millis_.begin(), millis_.begin() + count_);
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    double worst = sorted.back();
    const double first = millis_.front();
    const double warmWorst =
        n > 1 ? *std::max_element(millis_.begin() + 1, millis_.begin() + count_) : first;
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = worst;
    state.counters["first_ms"] = first;
    state.counters["warm_worst_ms"] = warmWorst;
    state.counters["frames"] = static_cast<double>(n);
    if (!waiting_.empty()) {
      const double waitingWorst = *std::max_element(waiting_.begin(), waiting_.end());
      worst = std::max({worst, waitingWorst, waitingTurnMs_});
      state.counters["worst_ms"] = worst;
      state.counters["waiting_worst_ms"] = waitingWorst;
      state.counters["waiting_turn_ms"] = waitingTurnMs_;
      state.counters["prepare_ms"] = prepareMs_;
      if (!ready_) state.counters["prepare_timed_out"] = 1;
    }
    Targets targets(state, std::move(benchmark));
    targets.atMost("median_ms", median, kFrameMedianTargetMs);
    targets.atMost("worst_ms", worst, kFrameWorstTargetMs);
  }

 private:
  // The frames' times, in place: a list grown between frames once took a
  // corner of the big block a freed frame left in the heap, and the next
  // frame's buffer came from fresh pages (1,400 page faults, 20 ms, in a
  // frame the product never draws so). Frames beyond it are not counted.
  std::array<double, 4096> millis_{};
  size_t count_ = 0;
  // The frames while the window was prepared, and the time it took.
  std::vector<double> waiting_;
  double waitingTurnMs_ = 0;
  double prepareMs_ = 0;
  bool ready_ = true;
};

}  // namespace bench

#endif  // BENCH_FRAMETIMES_H_
