// Texts from outside that are measured before they are shown, on the main
// queue as the app runs them:
//  - pushed gift items ("10006"): the customer-service gift pop-up built,
//    bound to the items (each item a prop button, its name measured by
//    ZRJHPropsButton::setModel) and shown, as the pop-up queue does it once
//    the push client has read the frame off the main queue;
//  - a refusal message from the channel server in the channel's toast
//    (KVDMessage, which measures the text's width first);
//  - the two text-size helpers given a text without spaces.
// The main queue is driven as the desktop shell drives it (bench/MainTurns.h):
// "longest_turn_ms" is its longest slice (and "longest_turn_cpu_ms" the main
// thread's CPU time in its costliest, which a loaded machine does not
// inflate), "peak_mb" the process's resident memory at its highest. The
// goals as shipped: a turn under 100 ms, memory under 300 MB, each flagged
// through bench::Targets (bench/Target.h).
//
// Sizes: a usual gift carries about three items named in under ten
// characters, a usual message is a line; "x100" runs are a hundred times
// that (300 items, 1,000-character names, 6,400-character messages), the
// others the shapes of the report that asked for these bounds (2,000 items
// of 2,000 characters, 10,000 of 10, one of a million; a 1 MiB message;
// 1 MB without a space). The pushed gift list also runs at the bounds the
// app keeps of it: 200 items, of ordinary names and of names of 4,096
// characters (the most of a text that is shown or measured).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "bench/MainTurns.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/TextSize.h"
#include "gamesdk/activities/service/ZRJHKefuCenterPopView.h"
#include "gamesdk/service/helpers/TextSize.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"
#include "platform/values/Json.h"

namespace {

using platform::Json;

constexpr double kGoalTurnMs = 100;
constexpr double kGoalPeakMb = 300;
const auto kTurnLimit = std::chrono::seconds(120);

// `count` characters: Chinese and Latin mixed, with a space every
// `wordLength` characters (0: none).
std::string outsideText(long count, long wordLength) {
  static constexpr const char* kPieces[] = {"礼", "包", "a", "b", "金", "7"};
  std::string text;
  text.reserve(static_cast<size_t>(count) * 3);
  for (long i = 0; i < count; ++i) {
    if (wordLength > 0 && i % wordLength == wordLength - 1) {
      text += ' ';
    } else {
      text += kPieces[i % 6];
    }
  }
  return text;
}

Json giftItems(long count, long nameLength) {
  Json items = Json::array();
  for (long i = 0; i < count; ++i) {
    items.push_back(Json{{"mid", std::to_string(i + 1)},
                         // Each its own (a measured name is not laid out again).
                         {"name", std::to_string(i) + outsideText(nameLength, 8)},
                         {"amount", 10 * (i + 1)},
                         {"icon", ""},
                         {"bind", 1},
                         {"type", 2}});
  }
  return items;
}

// Runs `work` as one main-queue task and reports the turns it took.
void reportMainQueue(benchmark::State& state, std::string benchmark,
                     platform::testing::UIHarness& ui, const std::function<void()>& work) {
  bench::MainTurns turns;
  for (auto _ : state) {
    bool done = false;
    platform::mainQueue()->async([&] {
      work();
      done = true;
    });
    turns.runUntil([&] { return done; }, kTurnLimit);
    ui.driver().settle();
  }
  state.counters["longest_turn_ms"] = turns.longestMs();
  state.counters["longest_turn_cpu_ms"] = turns.longestCpuMs();
  state.counters["peak_mb"] = turns.peakMegabytes();
  bench::Targets targets(state, std::move(benchmark));
  targets.atMost("longest_turn_ms", turns.longestMs(), kGoalTurnMs);
  targets.atMost("peak_mb", turns.peakMegabytes(), kGoalPeakMb);
}

void BM_PushedGiftItems(benchmark::State& state) {
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  const Json items = giftItems(state.range(0), state.range(1));
  // The pop-up's pictures and the fonts loaded, as in a running app.
  gamesdk::ZRJHKefuCenterPopView::create()->binData(giftItems(1, 8));
  size_t shown = 0;
  reportMainQueue(state, "BM_PushedGiftItems", ui, [&] {
    auto popup = gamesdk::ZRJHKefuCenterPopView::create();
    popup->binData(items);
    ui.show(popup);
    shown = popup->items().size();
    popup->removeFromSuperview();
  });
  state.counters["items_shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_PushedGiftItems)
    ->ArgNames({"items", "name_chars"})
    ->Args({300, 8})
    ->Args({200, 8})
    ->Args({3, 1000})
    // The pushed list at its bound (200 items), each name at the shown
    // text's bound (4,096 characters).
    ->Args({200, bench::measuredOrSmoke(4096L, 40L)})
    ->Args({bench::measuredOrSmoke(2000L, 20L), bench::measuredOrSmoke(2000L, 20L)})
    ->Args({bench::measuredOrSmoke(10000L, 100L), 10})
    ->Args({1, bench::measuredOrSmoke(1000000L, 10000L)})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_RefusalMessage(benchmark::State& state) {
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  const std::string message = outsideText(state.range(0), 12);
  reportMainQueue(state, "BM_RefusalMessage", ui,
                  [&] { channel::KVDMessage::showMessage(message, ui.rootView()); });
}
BENCHMARK(BM_RefusalMessage)
    ->ArgName("chars")
    ->Arg(6400)
    ->Arg(bench::measuredOrSmoke(1L << 20, 1L << 12))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ChannelTextHeightWithoutSpaces(benchmark::State& state) {
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  const std::string text = std::string(static_cast<size_t>(state.range(0)), 'w');
  double height = 0;
  reportMainQueue(state, "BM_ChannelTextHeightWithoutSpaces", ui,
                  [&] { height = channel::URLEncodeText::getHeightWithText(text, 200, 13); });
  state.counters["height"] = height;
}
BENCHMARK(BM_ChannelTextHeightWithoutSpaces)
    ->ArgName("bytes")
    ->Arg(bench::measuredOrSmoke(1L << 20, 1L << 12))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ServiceTextSizeWithoutSpaces(benchmark::State& state) {
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  const std::string text = std::string(static_cast<size_t>(state.range(0)), 'w');
  platform::Size size;
  reportMainQueue(state, "BM_ServiceTextSizeWithoutSpaces", ui, [&] {
    size = gamesdk::hux_sizeForFont(text, platform::Font::systemFont(12), {200, 0});
  });
  state.counters["height"] = size.height;
}
BENCHMARK(BM_ServiceTextSizeWithoutSpaces)
    ->ArgName("bytes")
    ->Arg(bench::measuredOrSmoke(1L << 20, 1L << 12))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
