// Parsing a ~1 MB object of 80,000 members against a ~1 MB array of the same
// texts: object members cost a hash lookup each, so the object should parse
// within 3x of the array (an ordered object searched linearly took minutes).
//
// The machine's load moves both times by more than their difference, so
// BM_ObjectOverArray parses the two texts in turn in every iteration and
// reports the ratio of their times (object_over_array), which the load
// moves far less. Inputs are fixed, iterations and repetitions set here:
// read the medians.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/Smoke.h"
#include "platform/values/JsonText.h"

namespace {

const int kMembers = bench::measuredOrSmoke(80000, 1000);
const int kRepetitions = bench::repetitions(5);

std::string keyText(int i) {
  return "\"k" + std::to_string(i) + "\"";
}

const std::string& objectText() {
  static const std::string text = [] {
    std::string built = "{";
    for (int i = 0; i < kMembers; ++i) {
      if (i) built += ',';
      built += keyText(i) + ":" + std::to_string(i);
    }
    return built + "}";
  }();
  return text;
}

// The same keys and values as elements of an array: no member lookups at all.
const std::string& arrayText() {
  static const std::string text = [] {
    std::string built = "[";
    for (int i = 0; i < kMembers; ++i) {
      if (i) built += ',';
      built += keyText(i) + "," + std::to_string(i);
    }
    return built + "]";
  }();
  return text;
}

// One parse and the release of its value, in seconds.
double secondsToParse(benchmark::State& state, const std::string& text) {
  const auto start = std::chrono::steady_clock::now();
  {
    auto parsed = platform::parseJson(text);
    if (!parsed.has_value()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(parsed);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto parsed = platform::parseJson(text);
    if (!parsed.has_value()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParseObjectOf80000Members(benchmark::State& state) {
  parse(state, objectText());
}
BENCHMARK(BM_ParseObjectOf80000Members)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_ParseArrayOfTheSameTexts(benchmark::State& state) {
  parse(state, arrayText());
}
BENCHMARK(BM_ParseArrayOfTheSameTexts)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The array and the object in turn; the counters are per parse.
void BM_ObjectOverArray(benchmark::State& state) {
  double object = 0, array = 0;
  for (auto _ : state) {
    array += secondsToParse(state, arrayText());
    object += secondsToParse(state, objectText());
  }
  const double parses = static_cast<double>(state.iterations());
  state.counters["array_ms"] = array / parses * 1e3;
  state.counters["object_ms"] = object / parses * 1e3;
  state.counters["object_over_array"] = array > 0 ? object / array : 0;
}
BENCHMARK(BM_ObjectOverArray)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(40))
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
