// The channel codec against the platform's gzip and gunzip alone on the same
// JSON bytes, for a 2 KB and a 64 KB reply, in bytes of JSON per second.
// Encoding adds Base64 with line breaks and one decimal number per Base64
// character (about 5x the bytes to compress); decoding adds the UTF-16 walk,
// the table arithmetic and a strict Base64 decode.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "channel/wire/DecodeGzipBase64.h"
#include "channel/wire/ScrambleTable.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Gzip.h"
#include "platform/values/JsonText.h"

namespace {

using channel::DecodeGzipBase64;
using channel::ScrambleTable;

const ScrambleTable& table() {
  static const ScrambleTable demo = [] {
    const std::string characters =
        "B0yjw1ISql7ct8ZYDfdAOrG/LM+XhHQgz3KpsPuToiek5CnFRb92WEmvxa46JUNV";
    std::vector<std::string> entries;
    for (const char c : characters) entries.emplace_back(1, c);
    return *ScrambleTable::fromEntries(entries);
  }();
  return demo;
}

// A reply-like dictionary whose compact JSON is about `bytes` long.
platform::Json replyOfSize(std::size_t bytes) {
  platform::Json reply = {{"z", 1}, {"b", "登录成功"}, {"data", platform::Json::array()}};
  std::size_t size = platform::dumpJson(reply).size();
  for (int i = 0; size < bytes; ++i) {
    platform::Json entry = {{"id", i},
                            {"nickname", "小号" + std::to_string(i)},
                            {"sign", "7c4a8d09ca3762af61e59520943dc264"},
                            {"login_time", "1714528800"}};
    size += platform::dumpJson(entry).size() + 1;
    reply["data"].push_back(std::move(entry));
  }
  return reply;
}

void encodeCodec(benchmark::State& state) {
  const platform::Json reply = replyOfSize(static_cast<std::size_t>(state.range(0)));
  const std::size_t jsonBytes = platform::dumpJson(reply).size();
  for (auto _ : state) {
    auto body = DecodeGzipBase64::codingJSON(reply, table());
    benchmark::DoNotOptimize(body);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jsonBytes));
}

void decodeCodec(benchmark::State& state) {
  const platform::Json reply = replyOfSize(static_cast<std::size_t>(state.range(0)));
  const std::size_t jsonBytes = platform::dumpJson(reply).size();
  // A reply's Base64 is on one line, as the server writes it.
  const std::string body =
      platform::gzip(
          DecodeGzipBase64::scramble(platform::base64Encode(platform::dumpJson(reply)), table()))
          .value();
  for (auto _ : state) {
    auto decoded = DecodeGzipBase64::decodingJSON(body, table(), platform::kDefaultGunzipLimit);
    if (!decoded) state.SkipWithError("did not decode");
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jsonBytes));
}

void gzipAlone(benchmark::State& state) {
  const std::string json =
      platform::dumpJson(replyOfSize(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    auto compressed = platform::gzip(json);
    benchmark::DoNotOptimize(compressed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}

void gunzipAlone(benchmark::State& state) {
  const std::string json =
      platform::dumpJson(replyOfSize(static_cast<std::size_t>(state.range(0))));
  const std::string compressed = platform::gzip(json).value();
  for (auto _ : state) {
    auto inflated = platform::gunzip(compressed);
    benchmark::DoNotOptimize(inflated);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}

}  // namespace

BENCHMARK(encodeCodec)->Arg(2 * 1024)->Arg(64 * 1024);
BENCHMARK(gzipAlone)->Arg(2 * 1024)->Arg(64 * 1024);
BENCHMARK(decodeCodec)->Arg(2 * 1024)->Arg(64 * 1024);
BENCHMARK(gunzipAlone)->Arg(2 * 1024)->Arg(64 * 1024);
