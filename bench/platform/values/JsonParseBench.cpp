// Parsing a ~1 MB object of 80,000 members against a ~1 MB array of the same
// values: object members cost a hash lookup each, so the object should parse
// within 3x of the array (an ordered object searched linearly took minutes).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/values/JsonText.h"

namespace {

constexpr int kMembers = 80000;

std::string keyText(int i) {
  return "\"k" + std::to_string(i) + "\"";
}

std::string objectText() {
  std::string text = "{";
  for (int i = 0; i < kMembers; ++i) {
    if (i) text += ',';
    text += keyText(i) + ":" + std::to_string(i);
  }
  return text + "}";
}

std::string arrayText() {
  std::string text = "[";
  for (int i = 0; i < kMembers; ++i) {
    if (i) text += ',';
    text += keyText(i) + "," + std::to_string(i);
  }
  return text + "]";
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
  static const std::string text = objectText();
  parse(state, text);
}
BENCHMARK(BM_ParseObjectOf80000Members)->Unit(benchmark::kMillisecond);

// The same keys and values as elements of an array: no member lookups at all.
void BM_ParseArrayOfTheSameTexts(benchmark::State& state) {
  static const std::string text = arrayText();
  parse(state, text);
}
BENCHMARK(BM_ParseArrayOfTheSameTexts)->Unit(benchmark::kMillisecond);

}  // namespace
