// Redacting one long log line of escaped quotes (what a reply carrying JSON
// inside JSON inside JSON looks like), 1, 8 and 50 MB: BM_RedactSecrets
// redacts the whole text and should grow linearly with it;
// BM_RedactLogLine is what the log does with a line, cut to what one line
// may carry first, so its time should not grow with the input at all.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Smoke.h"
#include "platform/log/RedactSecrets.h"

namespace {

// The argument counts megabytes by hand, kilobytes in the smoke run.
const int kUnitShift = bench::measuredOrSmoke(20, 10);

std::string escapedQuotes(std::size_t bytes) {
  const std::string unit = R"({\"k\":\"\\\"v\\\"\",)";
  std::string text;
  text.reserve(bytes + unit.size());
  while (text.size() < bytes) text += unit;
  return text;
}

void BM_RedactSecrets(benchmark::State& state) {
  const std::string text = escapedQuotes(static_cast<std::size_t>(state.range(0)) << kUnitShift);
  for (auto _ : state) benchmark::DoNotOptimize(platform::redactSecrets(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RedactSecrets)->Arg(1)->Arg(8)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_RedactLogLine(benchmark::State& state) {
  const std::string text = escapedQuotes(static_cast<std::size_t>(state.range(0)) << kUnitShift);
  for (auto _ : state) benchmark::DoNotOptimize(platform::redactLogLine(text));
}
BENCHMARK(BM_RedactLogLine)->Arg(1)->Arg(8)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
