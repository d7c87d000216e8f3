#pragma once
// Frames of a window as the desktop shell draws them, each timed by itself
// (manual time: only the drawing counts), reported as the median and the
// worst frame of the run against the frame target: a median of at most
// 8 ms and no frame over 16 ms, on one core (pin the run: taskset -c 2).
// bench::Targets flags each of the two (bench/Target.h). The
// first frame (nothing kept yet: every blur, shadow and scaled image is
// made) is reported by itself too, with the worst of the frames after it.
//
// The shell draws the native layer over a picture of the game page, which
// its blur views blur (platform::renderScreenInto with the page picture);
// PagePicture stands for that page: a busy, colourful picture the size of
// the screen.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/Target.h"
#include "platform/render/CairoRender.h"
#include "platform/ui/Screen.h"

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

// One frame of the shell's native layer at `scale`, over `page`.
inline void drawShellFrame(double scale, const PagePicture& page) {
  const int w = cairo_image_surface_get_width(page.surface());
  const int h = cairo_image_surface_get_height(page.surface());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  platform::renderScreenInto(cr, platform::WebContent::CutOut, true, page.surface());
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_surface_destroy(surface);
}

class FrameTimes {
 public:
  // Times `frame` and hands the time to the benchmark (UseManualTime).
  template <class Frame>
  void time(benchmark::State& state, Frame&& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    millis_.push_back(took.count() * 1e3);
  }

  // `benchmark` names the run in a missed target's line.
  void report(benchmark::State& state, std::string benchmark) const {
    if (millis_.empty()) return;
    std::vector<double> sorted = millis_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    const double worst = sorted.back();
    const double first = millis_.front();
    const double warmWorst =
        n > 1 ? *std::max_element(millis_.begin() + 1, millis_.end()) : millis_.front();
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = worst;
    state.counters["first_ms"] = first;
    state.counters["warm_worst_ms"] = warmWorst;
    state.counters["frames"] = static_cast<double>(n);
    Targets targets(state, std::move(benchmark));
    targets.atMost("median_ms", median, kFrameMedianTargetMs);
    targets.atMost("worst_ms", worst, kFrameWorstTargetMs);
  }

 private:
  std::vector<double> millis_;
};

}  // namespace bench
