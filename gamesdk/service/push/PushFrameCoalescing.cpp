#include "gamesdk/service/push/PushFrameCoalescing.h"

#include <nlohmann/json.hpp>

#include "gamesdk/service/helpers/ZRJHDataFormat.h"
#include "platform/values/Json.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using platform::Json;

constexpr std::int64_t kCoalescedBookedGameType = 1100;

bool holdsBookedGame(const Json& data) {
  const auto list = data.find("gameAppointmentMessageList");
  if (list == data.end() || !list->is_array()) return false;
  for (const auto& entry : *list)
    if (entry.is_object() && platform::integerValue(platform::textOfKey(entry, "messageTypeId")) ==
                                 kCoalescedBookedGameType)
      return true;
  return false;
}

}  // namespace

std::string pushFrameCoalescingKey(const std::string& text) {
  // Read as the frame's handler reads it.
  const auto frame = ZRJHDataFormat::dictionaryWithJsonString(text);
  if (!frame || !frame->is_object()) return "inert";
  const std::string command = platform::textOfKey(*frame, "commandId");
  const std::string inert = "inert:" + command;
  if (platform::textOfKey(*frame, "code") != "200") return inert;
  static const Json kNoData = Json::object();
  const auto found = frame->find("data");
  const Json& data = found != frame->end() && found->is_object() ? *found : kNoData;
  if (command == "10001")
    return platform::textOfKey(data, "haveMessageRemind") == "1" ? "10001:remind" : inert;
  if (command == "10003") return holdsBookedGame(data) ? "10003:booked" : inert;
  if (command == "10006")
    return platform::textOfKey(data, "isHaveGift") == "1" ? "10006:gift" : inert;
  if (command == "10000") return {};
  if (command == "10005")
    return platform::textOfKey(data, "isForbidLogin") == "1" ? std::string() : inert;
  return inert;
}

}  // namespace gamesdk
