// Hostile menu images through the product's road: the menu-image updater
// (`downLoadImageFromURL`, as the list reply calls it) → the context's image
// loader → the picture gate (decodeImage) → the updater's PNG written into
// the documents folder, against a stand-in web server on loopback, with the
// main queue driven as the shell drives it.
//
// BM_MenuImagesUnderAttack: one list of 100 times the usual few pictures:
// 60 pictures of 4096 x 4096 (the most pixels a picture may declare), a GIF
// of a 4096 x 4096 canvas and 600 one-pixel frames (some 16 KB; all its
// frames composited would take 38 GB), an SVG of a blurred rectangle, a BMP,
// and 40 padded 16 x 16 PNGs. "longest_turn_ms" is the longest slice of the
// main queue, "peak_MB" the process's resident memory at its highest
// (VmHWM), "cache_disk_MB" the loader's disk cache afterwards, "stored" the
// pictures written. Targets: the longest turn at most 100 ms, the peak at
// most 300 MB, flagged as bench/Target.h flags them.
//
// BM_HundredPaddedPictures: 100 addresses of a 16 x 16 PNG padded to 15 MB,
// loaded by the loader as shipped (its disk bound) and without a bound (as
// before it had one); "disk_MB" is the cache folder afterwards. Target (as
// shipped): the folder within the loader's bound.
//
// BM_GifBombDecode: the 600-frame GIF alone, straight through the gate:
// "decode_ms" and "peak_MB". Target: the peak at most 300 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/MainTurns.h"
#include "bench/Memory.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/core/images/ZRJHUpdateImageManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDecoder.h"
#include "platform/ui/RemoteImageLoader.h"
#include "tests/platform/ui/ImageFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace platform::imagefixtures;

constexpr double kTurnGoalMs = 100;
constexpr double kMemoryGoalMB = 300;

double folderMegabytes(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code sizeError;
    if (it->is_regular_file(sizeError)) bytes += it->file_size(sizeError);
  }
  return static_cast<double>(bytes) / (1 << 20);
}

const std::string kFilteredSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4096\" height=\"4096\">"
    "<filter id=\"f\"><feGaussianBlur stdDeviation=\"900\"/><feMorphology radius=\"400\"/>"
    "</filter><rect width=\"4096\" height=\"4096\" filter=\"url(#f)\"/></svg>";

struct WebSite {
  WebSite() { (void)server.start(); }
  ~WebSite() { server.stop(); }
  // One copy of the bytes, however many addresses serve them.
  using Bytes = std::shared_ptr<const std::string>;
  static Bytes bytes(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
  }
  std::string serve(const std::string& path, const Bytes& shared, const std::string& type) {
    server.addRoute("GET", path, [shared, type](const devserver::JournalEntry&) {
      return devserver::Reply::text(*shared, 200, type);
    });
    return server.baseUrl() + path;
  }

  std::shared_ptr<devserver::Scenario> scenario = std::make_shared<devserver::Scenario>();
  std::shared_ptr<devserver::Journal> journal = std::make_shared<devserver::Journal>();
  devserver::HttpStandIn server{"web", scenario, journal};
};

// A data folder of the process's own, emptied.
fs::path freshDataFolder(const std::string& name) {
  const auto folder = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "Documents");
  platform::setDataDirectory(folder);
  return folder;
}

void BM_GifBombDecode(benchmark::State& state) {
  const auto side = static_cast<uint16_t>(bench::measuredOrSmoke(4096, 256));
  const std::string bomb = gifOfTinyFrames(side, side, 600);
  for (auto _ : state) {
    bench::resetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    auto decoded = platform::decodeImage(bomb);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.counters["decode_ms"] = took.count();
    const double peak = bench::peakResidentMegabytes();
    state.counters["peak_MB"] = peak;
    state.counters["frames"] =
        decoded.has_value() ? static_cast<double>(decoded->frames.size()) : 0;
    state.counters["file_bytes"] = static_cast<double>(bomb.size());
    bench::Targets(state, "BM_GifBombDecode").atMost("peak_MB", peak, kMemoryGoalMB);
  }
}
BENCHMARK(BM_GifBombDecode)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MenuImagesUnderAttack(benchmark::State& state) {
  platform::testing::UIHarness ui;
  WebSite site;
  const int bigPictures = bench::measuredOrSmoke(60, 2);
  const int side = bench::measuredOrSmoke(4096, 256);
  const int padded = bench::measuredOrSmoke(40, 2);
  const size_t padding = bench::measuredOrSmoke<size_t>(4u << 20, 1024);
  std::vector<std::pair<std::string, std::string>> list;  // address, resource name
  const auto big = WebSite::bytes(
      platform::Image::filled(platform::Color::rgb255(40, 120, 200), platform::Size(side, side), 1)
          ->pngData()
          .value());
  const auto bomb = WebSite::bytes(
      gifOfTinyFrames(static_cast<uint16_t>(side), static_cast<uint16_t>(side), 600));
  list.emplace_back(site.serve("/menu/bomb.gif", bomb, "image/gif"), "img_bomb");
  list.emplace_back(site.serve("/menu/filter.png", WebSite::bytes(kFilteredSvg), "image/png"),
                    "img_filter");
  list.emplace_back(
      site.serve("/menu/plain.png", WebSite::bytes(std::string("BM") + std::string(64, '\0')),
                 "image/png"),
      "img_bmp");
  for (int i = 0; i < bigPictures; ++i) {
    list.emplace_back(site.serve("/menu/big" + std::to_string(i) + ".png", big, "image/png"),
                      "img_big_" + std::to_string(i));
  }
  const auto pad = WebSite::bytes(paddedPng(platform::Color::green(), 16, 16, padding));
  for (int i = 0; i < padded; ++i) {
    list.emplace_back(site.serve("/menu/pad" + std::to_string(i) + ".png", pad, "image/png"),
                      "img_pad_" + std::to_string(i));
  }

  for (auto _ : state) {
    const fs::path data = freshDataFolder("menu-image-bench");
    // The loader as shipped, fresh (nothing in memory).
    auto loader = std::make_shared<platform::RemoteImageLoader>();
    platform::ApplicationContext::current().registerSingleton(loader);
    auto updater = std::make_shared<gamesdk::ZRJHUpdateImageManager>();
    platform::mainQueue()->runPending();
    bench::resetPeakMemory();
    bench::MainTurns turns;
    for (const auto& [url, name] : list) updater->downLoadImageFromURL(url, name);
    const bool done = turns.runUntil([&] { return !updater->isUpdating(); }, 900s);
    if (!done) state.SkipWithError("the updater did not finish");
    const double peak = std::max(turns.peakMegabytes(), bench::peakResidentMegabytes());
    int stored = 0;
    for (const auto& file : fs::directory_iterator(platform::documentsDirectory()))
      stored += file.is_regular_file() ? 1 : 0;
    state.counters["longest_turn_ms"] = turns.longestMs();
    state.counters["longest_turn_cpu_ms"] = turns.longestCpuMs();
    state.counters["peak_MB"] = peak;
    state.counters["cache_disk_MB"] = static_cast<double>(loader->diskCacheBytes()) / (1 << 20);
    state.counters["stored"] = stored;
    state.counters["listed"] = static_cast<double>(list.size());
    bench::Targets targets(state, "BM_MenuImagesUnderAttack");
    targets.atMost("longest_turn_ms", turns.longestMs(), kTurnGoalMs);
    targets.atMost("peak_MB", peak, kMemoryGoalMB);
    updater.reset();
    platform::ApplicationContext::current().registerSingleton<platform::RemoteImageLoader>(nullptr);
    loader.reset();
    platform::mainQueue()->runPending();
    fs::remove_all(data);
  }
}
BENCHMARK(BM_MenuImagesUnderAttack)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arg 1: the loader as shipped; arg 0: no disk bound (as before it had one).
void BM_HundredPaddedPictures(benchmark::State& state) {
  platform::testing::UIHarness ui;
  WebSite site;
  const int addresses = bench::measuredOrSmoke(100, 3);
  const size_t padding = bench::measuredOrSmoke<size_t>(15'000'000, 1024);
  const auto pad = WebSite::bytes(paddedPng(platform::Color::green(), 16, 16, padding));
  std::vector<std::string> urls;
  for (int i = 0; i < addresses; ++i)
    urls.push_back(site.serve("/pad" + std::to_string(i) + ".png", pad, "image/png"));
  const bool bounded = state.range(0) == 1;
  for (auto _ : state) {
    const fs::path data = freshDataFolder("padded-picture-bench");
    platform::RemoteImageLoaderOptions options;
    if (!bounded) options.diskCapacityBytes = SIZE_MAX;
    const size_t capacity = options.diskCapacityBytes;
    platform::RemoteImageLoader loader(options);
    int answered = 0;
    for (const auto& url : urls) loader.load(url, [&](auto) { ++answered; });
    platform::mainQueue()->runUntil([&] { return answered == addresses; }, 900s);
    const double disk = folderMegabytes(platform::dataPath("Caches/images"));
    state.counters["disk_MB"] = disk;
    state.counters["file_MB"] = static_cast<double>(pad->size()) / (1 << 20);
    if (bounded) {
      bench::Targets(state, "BM_HundredPaddedPictures/1")
          .atMost("disk_MB", disk, static_cast<double>(capacity) / (1 << 20));
    } else {
      state.SetLabel("no bound (before)");
    }
    fs::remove_all(data);
  }
}
BENCHMARK(BM_HundredPaddedPictures)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// The filtered SVG (and any other refused format): what the gate costs.
void BM_RefusedSvg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::decodeImage(kFilteredSvg));
}
BENCHMARK(BM_RefusedSvg);

}  // namespace
