#include "gamesdk/service/push/PushFrameReading.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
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

std::optional<PushFrameEffect> forcedLogout(const Json& frame, const Json& /*data*/) {
  PushFrameEffect effect;
  effect.alert = platform::textOfKey(frame, "msg");
  return effect;
}

std::optional<PushFrameEffect> messageRemind(const Json& /*frame*/, const Json& data) {
  if (platform::textOfKey(data, "haveMessageRemind") != "1") return std::nullopt;
  PushFrameEffect effect;
  effect.showBadge = true;
  return effect;
}

std::optional<PushFrameEffect> bookedGames(const Json& /*frame*/, const Json& data) {
  PushFrameEffect effect;
  effect.bookedGame = lastBookedGame(data);
  if (!effect.bookedGame) return std::nullopt;
  return effect;
}

std::optional<PushFrameEffect> loginBan(const Json& /*frame*/, const Json& data) {
  if (platform::textOfKey(data, "isForbidLogin") != "1") return std::nullopt;
  PushFrameEffect effect;
  effect.alert = platform::textOfKey(data, "forbidLoginStr");
  return effect;
}

std::optional<PushFrameEffect> customerServiceGift(const Json& /*frame*/, const Json& data) {
  if (platform::textOfKey(data, "isHaveGift") != "1") return std::nullopt;
  auto items = ZRJHDataFormat::arrayWithJsonString(platform::textOfKey(data, "giftItems"));
  PushFrameEffect effect;
  effect.giftItems =
      std::make_shared<Json>(items && items->is_array() ? std::move(*items) : Json::array());
  return effect;
}

// What the app does with a "200" frame, by command: the one table that
// both what the client applies and which frames wait as one come from.
struct PushCommand {
  std::string_view commandId;
  // The frame's effect; nothing when it asks nothing.
  std::optional<PushFrameEffect> (*effect)(const Json& frame, const Json& data);
  // The key of a frame that has an effect: empty when each such frame must
  // act, else the kind whose latest frame sets the state in full.
  std::string_view key;
};

constexpr PushCommand kPushCommands[] = {
    {"10000", forcedLogout, ""},
    {"10001", messageRemind, "10001:remind"},
    {"10003", bookedGames, "10003:booked"},
    {"10005", loginBan, ""},
    {"10006", customerServiceGift, "10006:gift"},
};

const PushCommand* pushCommand(std::string_view commandId) {
  for (const auto& command : kPushCommands)
    if (command.commandId == commandId) return &command;
  return nullptr;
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
  const PushCommand* command = pushCommand(record.commandId);
  if (command) record.effect = command->effect(*frame, dataOf(*frame));
  // A frame that changes nothing waits as one with the others of its
  // command.
  record.key = command && record.effect ? std::string(command->key) : "inert:" + record.commandId;
  return record;
}

}  // namespace gamesdk
