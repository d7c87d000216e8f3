// An SDK server reply body, read as the SDK's clients read it: the JSON
// envelope, then the bad-request message and the usual members as texts.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "gamesdk/common/ReplyReading.h"
#include "platform/values/TextOf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const platform::Json reply = gamesdk::parseReplyBody(body);
  (void)gamesdk::badRequestMessage(reply);
  for (const char* key : {"code", "msg", "data", "state", "message"})
    (void)platform::textOfKey(reply, key);
  return 0;
}
