#include "gamesdk/service/push/PushFrameReading.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/service/helpers/ZRJHDataFormat.h"
#include "gamesdk/service/records/ZRJHSuperMessageModel.h"
#include "platform/log/LogFields.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using platform::Json;

constexpr std::int64_t kBookedGameMessageType = 1100;

const Json& dataOf(const Json& frame) {
  static const Json kNoData = Json::object();
  const auto data = frame.find("data");
  return data != frame.end() && data->is_object() ? *data : kNoData;
}

std::shared_ptr<ZRJHSuperMessageModel> lastBookedGame(const Json& data) {
  const auto list = data.find("gameAppointmentMessageList");
  if (list == data.end() || !list->is_array()) return nullptr;
  const Json* last = nullptr;
  for (const auto& entry : *list)
    if (entry.is_object() && platform::integerValue(platform::textOfKey(entry, "messageTypeId")) ==
                                 kBookedGameMessageType)
      last = &entry;
  if (!last) return nullptr;
  auto message = std::make_shared<ZRJHSuperMessageModel>();
  platform::fillRecord(*message, *last);
  return message;
}

// The effect of a "200" frame of `commandId`; nothing when it asks nothing.
std::optional<PushFrameEffect> effectOf(const std::string& commandId, const Json& frame) {
  const Json& data = dataOf(frame);
  PushFrameEffect effect;
  if (commandId == "10001") {
    if (platform::textOfKey(data, "haveMessageRemind") != "1") return std::nullopt;
    effect.showBadge = true;
  } else if (commandId == "10000") {
    effect.alert = platform::textOfKey(frame, "msg");
  } else if (commandId == "10005") {
    if (platform::textOfKey(data, "isForbidLogin") != "1") return std::nullopt;
    effect.alert = platform::textOfKey(data, "forbidLoginStr");
  } else if (commandId == "10003") {
    effect.bookedGame = lastBookedGame(data);
    if (!effect.bookedGame) return std::nullopt;
  } else if (commandId == "10006") {
    if (platform::textOfKey(data, "isHaveGift") != "1") return std::nullopt;
    auto items = ZRJHDataFormat::arrayWithJsonString(platform::textOfKey(data, "giftItems"));
    effect.giftItems =
        std::make_shared<Json>(items && items->is_array() ? std::move(*items) : Json::array());
  } else {
    return std::nullopt;
  }
  return effect;
}

// The key of a "200" frame: its kind when the latest of its kind says all,
// none when each must act.
std::string keyOf(const std::string& commandId, const std::optional<PushFrameEffect>& effect) {
  const std::string inert = "inert:" + commandId;
  if (commandId == "10000") return {};
  if (!effect) return inert;
  if (commandId == "10001") return "10001:remind";
  if (commandId == "10003") return "10003:booked";
  if (commandId == "10006") return "10006:gift";
  if (commandId == "10005") return {};
  return inert;
}

}  // namespace

PushFrameRecord readPushFrame(const std::string& text) {
  PushFrameRecord record;
  // Parsed here once; the tree goes when this returns.
  const auto frame = ZRJHDataFormat::dictionaryWithJsonString(text);
  if (!frame || !frame->is_object()) {
    record.key = "inert";
    record.ignored = "a frame that is not a JSON object, ignored";
    return record;
  }
  record.commandId = platform::textOfKey(*frame, "commandId");
  const std::string code = platform::textOfKey(*frame, "code");
  if (code != "200") {
    record.key = "inert:" + record.commandId;
    record.ignored = "command " + record.commandId + " answered " + code + " " +
                     platform::log::shownSize(platform::textOfKey(*frame, "msg"));
    return record;
  }
  record.effect = effectOf(record.commandId, *frame);
  record.key = keyOf(record.commandId, record.effect);
  return record;
}

}  // namespace gamesdk
