// The remote image loader against the stand-in HTTP server over loopback,
// which serves one 4096 x 4096 PNG (the most pixels a picture may declare)
// under 60 addresses: 60 loads of the whole picture at once, and 60 icon
// views (40 x 40 points at scale 2) asking for it at once, each run with an
// empty disk cache. Reports the process's peak and held resident memory
// during a run and the loader's memory cache, "failed": the loads that
// answered an error or never answered (a load's answer, an icon that shows
// no picture once the run ends), "timed_out": 1 when the run did not end
// within its 600 s (the run is then marked as an error). Target: a run peaks
// under 300 MB (the cache holds at most 64 MB of decoded pixels, and one
// picture decodes at a time), flagged in the output with the failures.
#include "bench/Memory.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RemoteImageLoader.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

constexpr int kSide = 4096;

struct PictureServer {
  explicit PictureServer(int addresses) {
    const int side = bench::measuredOrSmoke(kSide, 256);
    const std::string png =
        Image::filled(Color::rgb255(40, 120, 200), Size(side, side), 1)->pngData().value();
    for (int i = 0; i < addresses; ++i) {
      server.addRoute("GET", "/pictures/" + std::to_string(i) + ".png",
                      [png](const devserver::JournalEntry&) {
                        return devserver::Reply::text(png, 200, "image/png");
                      });
    }
    (void)server.start();
  }
  ~PictureServer() { server.stop(); }
  std::string url(int i) const {
    return server.baseUrl() + "/pictures/" + std::to_string(i) + ".png";
  }

  std::shared_ptr<devserver::Scenario> scenario = std::make_shared<devserver::Scenario>();
  std::shared_ptr<devserver::Journal> journal = std::make_shared<devserver::Journal>();
  devserver::HttpStandIn server{"pictures", scenario, journal};
};

std::filesystem::path freshCacheFolder() {
  const auto folder =
      std::filesystem::temp_directory_path() / ("remote-image-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  return folder;
}

constexpr int kPictures = 60;
constexpr auto kRunLimit = 600s;
constexpr double kPeakTargetMegabytes = 300;

struct RunOutcome {
  double peakMegabytes = 0;
  int failed = 0;
  bool timedOut = false;
};

void report(benchmark::State& state, const RemoteImageLoader& loader, const RunOutcome& run) {
  state.counters["peak_MB"] = run.peakMegabytes;
  state.counters["held_MB"] = bench::residentMegabytes();
  state.counters["cache_MB"] = static_cast<double>(loader.memoryCacheBytes()) / (1 << 20);
  state.counters["failed"] = run.failed;
  state.counters["timed_out"] = run.timedOut ? 1 : 0;
  if (run.timedOut) state.SkipWithError("the run did not end within 600 s");
}

// After the loop: the peak against its target, and no failure.
void checkTargets(benchmark::State& state, const std::string& name, const RunOutcome& run) {
  bench::Targets targets(state, name);
  targets.atMost("peak_MB", run.peakMegabytes, kPeakTargetMegabytes);
  targets.atMost("failed", run.failed, 0);
}

void BM_SixtyWholePictureLoads(benchmark::State& state) {
  testing::UIHarness ui;
  PictureServer pictures(kPictures);
  RunOutcome run;
  for (auto _ : state) {
    const auto cache = freshCacheFolder();
    RemoteImageLoader loader({.cacheDirectory = cache});
    bench::resetPeakMemory();
    int answered = 0;
    int failed = 0;
    for (int i = 0; i < kPictures; ++i) {
      loader.load(pictures.url(i), [&](Expected<ImageRef> image) {
        ++answered;
        failed += image.has_value() && *image ? 0 : 1;
      });
    }
    run.timedOut = !mainQueue()->runUntil([&] { return answered == kPictures; }, kRunLimit);
    run.failed = failed + (kPictures - answered);
    run.peakMegabytes = bench::peakResidentMegabytes();
    report(state, loader, run);
    std::filesystem::remove_all(cache);
  }
  checkTargets(state, "BM_SixtyWholePictureLoads", run);
}
BENCHMARK(BM_SixtyWholePictureLoads)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SixtyIconViews(benchmark::State& state) {
  testing::UIHarness ui;
  PictureServer pictures(kPictures);
  RunOutcome run;
  for (auto _ : state) {
    const auto cache = freshCacheFolder();
    auto loader =
        std::make_shared<RemoteImageLoader>(RemoteImageLoaderOptions{.cacheDirectory = cache});
    ApplicationContext::current().registerSingleton(loader);
    bench::resetPeakMemory();
    std::vector<std::shared_ptr<ImageView>> icons;
    for (int i = 0; i < kPictures; ++i) {
      auto icon = std::make_shared<ImageView>(Rect(0, 0, 40, 40));
      icon->setContentMode(ContentMode::ScaleAspectFit);
      icon->setImageURL(pictures.url(i));
      icons.push_back(std::move(icon));
    }
    const auto shown = [&] {
      return static_cast<int>(std::count_if(icons.begin(), icons.end(),
                                            [](const auto& icon) { return icon->image(); }));
    };
    run.timedOut = !mainQueue()->runUntil([&] { return shown() == kPictures; }, kRunLimit);
    run.failed = kPictures - shown();
    run.peakMegabytes = bench::peakResidentMegabytes();
    report(state, *loader, run);
    icons.clear();
    std::filesystem::remove_all(cache);
  }
  checkTargets(state, "BM_SixtyIconViews", run);
}
BENCHMARK(BM_SixtyIconViews)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
