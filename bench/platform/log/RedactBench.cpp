// Redacting one long log line of escaped quotes (what a reply carrying JSON
// inside JSON inside JSON looks like), 1, 8 and 50 MB: BM_RedactSecrets
// redacts the whole text and should grow linearly with it;
// BM_RedactLogLine is what the log does with a line, cut to what one line
// may carry first, so its time should not grow with the input at all.
// BM_RedactReply redacts the whole of an ordinary reply's text of those
// sizes: records with ids, amounts, dates, Chinese names, addresses and a
// secret or two, the shapes a log line mostly holds.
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

std::string replyRecords(std::size_t bytes) {
  const std::string unit =
      R"({"id":1024,"name":"张三","level":"35","order_no":"202401011234567890","amount":6.00,)"
      R"("time":"2024-01-01 12:30:45","url":"https://h.example/p?a=1&token=abc&b=2",)"
      R"("sign":"9e107d9d372bb6826bd81d3542a419d6","msg":"ok, see key points"},)";
  std::string text = "[";
  text.reserve(bytes + unit.size());
  while (text.size() < bytes) text += unit;
  return text;
}

void BM_RedactReply(benchmark::State& state) {
  const std::string text = replyRecords(static_cast<std::size_t>(state.range(0)) << kUnitShift);
  for (auto _ : state) benchmark::DoNotOptimize(platform::redactSecrets(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RedactReply)->Arg(1)->Arg(8)->Arg(50)->Unit(benchmark::kMillisecond);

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
