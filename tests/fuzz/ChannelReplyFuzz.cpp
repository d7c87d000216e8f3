// A channel server reply body, read as the encoded transport reads it:
// bounded inflate, unscrambling with the demo table, strict Base64, JSON,
// then the reply models over whatever came out; and the older transport's
// plain inflate-and-parse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/models/LoginResponses.h"
#include "channel/models/PayResponses.h"
#include "channel/wire/DecodeGzipBase64.h"
#include "channel/wire/ScrambleTable.h"

namespace {

const channel::ScrambleTable& demoTable() {
  static const channel::ScrambleTable table = [] {
    const std::string characters =
        "B0yjw1ISql7ct8ZYDfdAOrG/LM+XhHQgz3KpsPuToiek5CnFRb92WEmvxa46JUNV";
    std::vector<std::string> entries;
    for (const char c : characters) entries.emplace_back(1, c);
    return *channel::ScrambleTable::fromEntries(entries);
  }();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  // A small inflate limit keeps a hostile body from using the fuzzer's memory.
  const auto reply = channel::DecodeGzipBase64::decodingJSON(body, demoTable(), 1 << 20);
  if (reply) {
    (void)channel::LoginResult::responseWithDic(*reply);
    (void)channel::GetNotice::responseWithDic(*reply);
    (void)channel::OrderRecords::responseWithDic(*reply);
    (void)channel::PayWay::responseWithDic(*reply);
    (void)channel::WeiXinInfo::responseWithDic(*reply);
  }
  (void)channel::DecodeGzipBase64::unscramble(body, demoTable());
  return 0;
}
