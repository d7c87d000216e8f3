// The channel codec against what it cannot avoid, for a 2 KB and a 64 KB
// reply. Encoding (JSON, Base64 in lines, the scramble, gzip) against
// deflating the same scrambled text alone; decoding (gunzip, unscramble,
// strict Base64, parse) against zlib inflating the same body plus parsing
// the reply's JSON (the part of decoding that is not the codec's), and,
// for reading only, against zlib inflating it alone. "zlib alone" is zlib
// itself, called directly with the codec's settings (gzip wrapper, default
// level, its state reset and its output buffer kept between calls), not the
// project's gzip wrapper, so the wrapper's own cost counts on the codec's
// side. Goals: encoding within 1.1x of deflating alone
// ("encode_over_deflate"), decoding within 2x of inflating and parsing
// ("decode_over_inflate_parse"); each repetition of encodeOverBaseline and
// decodeOverBaseline says in its label whether it met its goal, and the
// median of "targets_missed" over the repetitions says whether the medians
// did. The *OverBaseline / *OverInflate benchmarks run both sides in turn
// (read their medians); the others give each side alone, in bytes of JSON
// per second.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/Interleaved.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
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

// One reply and everything both sides of a measure need.
struct Sample {
  explicit Sample(std::size_t bytes)
      : reply(replyOfSize(bytes)),
        json(platform::dumpJson(reply)),
        requestText(DecodeGzipBase64::scramble(
            platform::base64Encode(json, platform::Base64Wrap::Crlf64), table())),
        // A reply's Base64 is on one line, as the server writes it.
        replyText(DecodeGzipBase64::scramble(platform::base64Encode(json), table())),
        replyBody(platform::gzip(replyText).value()),
        inflatedSize(replyText.size()) {}

  platform::Json reply;
  std::string json;
  std::string requestText;  // what encoding compresses
  std::string replyText;    // what the reply's body inflates to
  std::string replyBody;    // what decoding reads
  std::size_t inflatedSize;
};

struct Encode {
  const Sample& sample;
  void operator()() const {
    auto body = DecodeGzipBase64::codingJSON(sample.reply, table());
    benchmark::DoNotOptimize(body);
  }
};

// zlib itself: one deflate or inflate state, made once and reset before each
// stream, writing into a buffer kept between calls.
class ZlibDeflater {
 public:
  ZlibDeflater() {
    // A gzip wrapper (15 + 16), the default level and memory, as the codec.
    deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  }
  ~ZlibDeflater() { deflateEnd(&stream_); }
  ZlibDeflater(const ZlibDeflater&) = delete;
  ZlibDeflater& operator=(const ZlibDeflater&) = delete;

  // The compressed size of `text`, or 0 when zlib fails.
  std::size_t deflateAll(const std::string& text) {
    deflateReset(&stream_);
    output_.resize(deflateBound(&stream_, static_cast<uLong>(text.size())));
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream_.avail_in = static_cast<uInt>(text.size());
    stream_.next_out = output_.data();
    stream_.avail_out = static_cast<uInt>(output_.size());
    if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) return 0;
    return output_.size() - stream_.avail_out;
  }

 private:
  z_stream stream_{};
  std::vector<Bytef> output_;
};

class ZlibInflater {
 public:
  // Reads a zlib or gzip wrapper (15 + 32), as the codec.
  ZlibInflater() { inflateInit2(&stream_, 15 + 32); }
  ~ZlibInflater() { inflateEnd(&stream_); }
  ZlibInflater(const ZlibInflater&) = delete;
  ZlibInflater& operator=(const ZlibInflater&) = delete;

  // The inflated size of `body` (at most `limit` bytes), or 0 when zlib fails.
  std::size_t inflateAll(const std::string& body, std::size_t limit) {
    inflateReset(&stream_);
    output_.resize(limit);
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream_.avail_in = static_cast<uInt>(body.size());
    stream_.next_out = output_.data();
    stream_.avail_out = static_cast<uInt>(output_.size());
    if (inflate(&stream_, Z_FINISH) != Z_STREAM_END) return 0;
    return output_.size() - stream_.avail_out;
  }

 private:
  z_stream stream_{};
  std::vector<Bytef> output_;
};

// zlib itself on the scrambled text.
struct DeflateAlone {
  const Sample& sample;
  ZlibDeflater& compressor;
  void operator()() const {
    auto compressed = compressor.deflateAll(sample.requestText);
    benchmark::DoNotOptimize(compressed);
  }
};

struct Decode {
  const Sample& sample;
  benchmark::State& state;
  void operator()() const {
    auto decoded =
        DecodeGzipBase64::decodingJSON(sample.replyBody, table(), platform::kDefaultGunzipLimit);
    if (!decoded) state.SkipWithError("did not decode");
    benchmark::DoNotOptimize(decoded);
  }
};

// zlib itself on the reply's bytes.
struct InflateAlone {
  const Sample& sample;
  ZlibInflater& decompressor;
  void operator()() const {
    auto inflated = decompressor.inflateAll(sample.replyBody, sample.inflatedSize);
    benchmark::DoNotOptimize(inflated);
  }
};

struct InflateAndParse {
  const Sample& sample;
  ZlibInflater& decompressor;
  void operator()() const {
    auto inflated = decompressor.inflateAll(sample.replyBody, sample.inflatedSize);
    benchmark::DoNotOptimize(inflated);
    auto parsed = platform::parseJson(sample.json);
    benchmark::DoNotOptimize(parsed);
  }
};

void encodeCodec(benchmark::State& state) {
  const Sample sample(static_cast<std::size_t>(state.range(0)));
  const Encode encode{sample};
  for (auto _ : state) encode();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.json.size()));
}

void deflateScrambledAlone(benchmark::State& state) {
  const Sample sample(static_cast<std::size_t>(state.range(0)));
  ZlibDeflater compressor;
  const DeflateAlone deflate{sample, compressor};
  for (auto _ : state) deflate();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.json.size()));
}

void decodeCodec(benchmark::State& state) {
  const Sample sample(static_cast<std::size_t>(state.range(0)));
  const Decode decode{sample, state};
  for (auto _ : state) decode();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.json.size()));
}

void inflateAndParseAlone(benchmark::State& state) {
  const Sample sample(static_cast<std::size_t>(state.range(0)));
  ZlibInflater decompressor;
  const InflateAndParse baseline{sample, decompressor};
  for (auto _ : state) baseline();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.json.size()));
}

// Parsing the reply's JSON alone: what decoding pays beyond inflate that is
// not the codec's.
void parseAlone(benchmark::State& state) {
  const Sample sample(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto parsed = platform::parseJson(sample.json);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.json.size()));
}

void inflateAlone(benchmark::State& state) {
  const Sample sample(static_cast<std::size_t>(state.range(0)));
  ZlibInflater decompressor;
  const InflateAlone baseline{sample, decompressor};
  for (auto _ : state) baseline();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.json.size()));
}

// The goals, as ratios to the baselines above.
constexpr double kEncodeGoal = 1.1;  // deflating alone
constexpr double kDecodeGoal = 2.0;  // inflating and parsing

// Batches of about a millisecond or more on either side.
int batchFor(std::size_t bytes) {
  return bench::measuredOrSmoke(bytes < 16 * 1024 ? 50 : 4, 1);
}

void encodeOverBaseline(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const Sample sample(bytes);
  ZlibDeflater compressor;
  bench::interleaved(state, batchFor(bytes), "encode", Encode{sample}, "deflate",
                     DeflateAlone{sample, compressor});
  bench::Targets(state, "encodeOverBaseline/" + std::to_string(bytes))
      .atMost("encode_over_deflate", state.counters["encode_over_deflate"], kEncodeGoal);
}

void decodeOverBaseline(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const Sample sample(bytes);
  ZlibInflater decompressor;
  bench::interleaved(state, batchFor(bytes), "decode", Decode{sample, state}, "inflate_parse",
                     InflateAndParse{sample, decompressor});
  bench::Targets(state, "decodeOverBaseline/" + std::to_string(bytes))
      .atMost("decode_over_inflate_parse", state.counters["decode_over_inflate_parse"],
              kDecodeGoal);
}

void decodeOverInflate(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const Sample sample(bytes);
  ZlibInflater decompressor;
  bench::interleaved(state, batchFor(bytes), "decode", Decode{sample, state}, "inflate",
                     InflateAlone{sample, decompressor});
}

}  // namespace

BENCHMARK(encodeCodec)->Arg(2 * 1024)->Arg(64 * 1024);
BENCHMARK(deflateScrambledAlone)->Arg(2 * 1024)->Arg(64 * 1024);
BENCHMARK(decodeCodec)->Arg(2 * 1024)->Arg(64 * 1024);
BENCHMARK(inflateAndParseAlone)->Arg(2 * 1024)->Arg(64 * 1024);
BENCHMARK(inflateAlone)->Arg(2 * 1024)->Arg(64 * 1024);
BENCHMARK(parseAlone)->Arg(2 * 1024)->Arg(64 * 1024);
BENCHMARK(encodeOverBaseline)
    ->Arg(2 * 1024)
    ->Arg(64 * 1024)
    ->Iterations(bench::iterations(100))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(decodeOverBaseline)
    ->Arg(2 * 1024)
    ->Arg(64 * 1024)
    ->Iterations(bench::iterations(100))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(decodeOverInflate)
    ->Arg(2 * 1024)
    ->Arg(64 * 1024)
    ->Iterations(bench::iterations(100))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);
