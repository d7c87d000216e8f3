/*
 * Builds the JSON texts a push server sends and reads or writes the ones its client sends. The
 * builders fill a command's data and pass it to frame(), which wraps it in the common envelope of
 * commandId, code, msg and data. On top of them, sample() gives an example frame for a command id
 * and quietAnswer() a reply with nothing to report. Nothing is kept between calls, so each result
 * depends on the arguments alone.
 */
#include "devserver/lib/WebSocketStandInCommands.h"

#include "platform/values/JsonAccess.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using platform::Json;

// With Texts, 3 becomes "3"; otherwise it stays the number 3. Only the envelope's commandId and
// code go through here, so the style does not reach the fields inside data.
Json number(int value, PushNumberStyle style) {
  return style == PushNumberStyle::Texts ? Json(std::to_string(value)) : Json(value);
}

// A text in either number style: "1" or "0", not a JSON boolean.
Json flag(bool on) {
  return on ? "1" : "0";
}

// The game's icon, name and opening time go one level down, under "params"; the other fields sit
// at the top of the message.
Json bookedGameJson(const BookedGameMessage& message) {
  return Json{
      {"addTime", message.addTime},
      {"gameId", message.gameId},
      {"messageCount", message.messageCount},
      {"messageFunction", message.messageFunction},
      {"messageId", message.messageId},
      {"messageName", message.messageName},
      {"messageTypeId", message.messageTypeId},
      {"messageTypeName", message.messageTypeName},
      {"params",
       {{"gameIcon", message.gameIcon},
        {"gameName", message.gameName},
        {"openTime", message.openTime}}},
      {"superUserId", message.superUserId},
  };
}

Json giftItemJson(const PushGiftItem& item) {
  return Json{
      {"amount", item.amount}, {"desc", item.desc}, {"mid", item.mid},   {"bind", item.bind},
      {"type", item.type},     {"name", item.name}, {"icon", item.icon},
  };
}

std::vector<PushGiftItem> sampleGiftItems() {
  return {
      {10, "客服专属礼包", "2001", 1, 1, "元宝", "http://127.0.0.1/images/ingot.png"},
      {5, "客服专属礼包", "2002", 1, 2, "强化石", "http://127.0.0.1/images/stone.png"},
  };
}

}  // namespace

// Data that is not an object, such as null or an array, is replaced by {}, so the client finds an
// object under "data" in every frame.
std::string WebSocketStandInCommands::frame(int commandId, const Json& data,
                                            const PushFrameHead& head) {
  Json frame{
      {"commandId", number(commandId, head.numbers)},
      {"code", number(head.code, head.numbers)},
      {"msg", head.msg},
      {"data", data.is_object() ? data : Json::object()},
  };
  return platform::dumpJson(frame);
}

// Turns the command into its numeric value and leaves the rest to the overload above.
std::string WebSocketStandInCommands::frame(PushCommand command, const Json& data,
                                            const PushFrameHead& head) {
  return frame(static_cast<int>(command), data, head);
}

std::string WebSocketStandInCommands::forcedLogout(const std::string& text,
                                                   const PushFrameHead& head) {
  // The head is copied because the caller's is const; `text` replaces its msg, while the code and
  // number style are kept.
  PushFrameHead withText = head;
  withText.msg = text;
  return frame(PushCommand::ForcedLogout, Json::object(), withText);
}

std::string WebSocketStandInCommands::heartbeatAnswer(bool haveMessageRemind,
                                                      const PushFrameHead& head) {
  return frame(PushCommand::Heartbeat, Json{{"haveMessageRemind", flag(haveMessageRemind)}}, head);
}

// The list is a real JSON array, unlike the gift items in customerServiceGift(); no messages give
// [] rather than a missing key.
std::string WebSocketStandInCommands::bookedGames(const std::vector<BookedGameMessage>& messages,
                                                  const PushFrameHead& head) {
  Json list = Json::array();
  for (const auto& message : messages) list.push_back(bookedGameJson(message));
  return frame(PushCommand::BookedGames, Json{{"gameAppointmentMessageList", list}}, head);
}

// The text is sent even when the login is allowed, so both keys are present either way.
std::string WebSocketStandInCommands::loginBan(bool forbidden, const std::string& text,
                                               const PushFrameHead& head) {
  return frame(PushCommand::LoginBan,
               Json{{"isForbidLogin", flag(forbidden)}, {"forbidLoginStr", text}}, head);
}

// Five frames per round, with message ids counting from "1": 3 gives 15 frames, while 0 or less
// gives none. Each round turns the reminder on and off again, then leaves one booked game, one
// default gift item and no ban.
std::vector<std::string> WebSocketStandInCommands::stateRefreshBurst(int bookedGames) {
  std::vector<std::string> frames;
  for (int i = 1; i <= bookedGames; ++i) {
    BookedGameMessage message;
    message.messageId = std::to_string(i);
    // The class name is spelled out for bookedGames because the parameter of the same name hides
    // the method.
    for (auto& frame : {heartbeatAnswer(true), heartbeatAnswer(false),
                        WebSocketStandInCommands::bookedGames({message}),
                        customerServiceGift(true, {{}}), loginBan(false, "")})
      frames.push_back(std::move(frame));
  }
  return frames;
}

std::string WebSocketStandInCommands::customerServiceGift(bool haveGift,
                                                          const std::vector<PushGiftItem>& items,
                                                          const PushFrameHead& head) {
  Json list = Json::array();
  for (const auto& item : items) list.push_back(giftItemJson(item));
  // The items go in as JSON text inside a string, so a client has to parse "giftItems" a second
  // time; an empty list arrives as the string "[]".
  return frame(PushCommand::CustomerServiceGift,
               Json{{"isHaveGift", flag(haveGift)}, {"giftItems", platform::dumpJson(list)}}, head);
}

std::string WebSocketStandInCommands::acknowledgement(PushCommand command,
                                                      const PushFrameHead& head) {
  return frame(command, Json::object(), head);
}

// An id outside the listed commands matches no case and falls through to nullopt.
std::optional<std::string> WebSocketStandInCommands::sample(int commandId) {
  switch (static_cast<PushCommand>(commandId)) {
    case PushCommand::ForcedLogout: return forcedLogout("您的账号已在其他设备登录，请重新登录");
    case PushCommand::Heartbeat: return heartbeatAnswer(true);
    case PushCommand::BookedGames: return bookedGames({BookedGameMessage{}});
    // Both confirmations carry no data, so they share one answer that differs only in its
    // commandId.
    case PushCommand::BookedGameShown:
    case PushCommand::CustomerServiceGiftShown:
      return acknowledgement(static_cast<PushCommand>(commandId));
    case PushCommand::LoginBan: return loginBan(true, "您的账号已被禁止登录，如有疑问请联系客服");
    case PushCommand::CustomerServiceGift: return customerServiceGift(true, sampleGiftItems());
  }
  return std::nullopt;
}

// The reply reports nothing new: no reminder, no games, no gift, no ban. Answers nullopt for an id
// that is not a number, one that is not listed, and ForcedLogout.
std::optional<std::string> WebSocketStandInCommands::quietAnswer(const PushClientFrame& request) {
  int commandId = 0;
  try {
    // The id arrives as text; stoi throws when it is empty, does not start with a number or is too
    // large for an int, and each case counts as no answer.
    commandId = std::stoi(request.commandId);
  } catch (...) {
    return std::nullopt;
  }
  switch (static_cast<PushCommand>(commandId)) {
    case PushCommand::Heartbeat: return heartbeatAnswer(false);
    case PushCommand::BookedGames: return bookedGames({});
    case PushCommand::LoginBan: return loginBan(false, "");
    case PushCommand::CustomerServiceGift: return customerServiceGift(false, {});
    case PushCommand::BookedGameShown:
    case PushCommand::CustomerServiceGiftShown:
      return acknowledgement(static_cast<PushCommand>(commandId));
    case PushCommand::ForcedLogout: break;
  }
  return std::nullopt;
}

// Malformed text passes on the parser's own error. A value that is not an object and an object
// without commandId share one error code and differ only in the message.
platform::Expected<PushClientFrame> WebSocketStandInCommands::parseClientFrame(
    std::string_view text) {
  auto parsed = platform::parseJson(text);
  if (!parsed.has_value()) return platform::unexpected(parsed.error());
  const Json& object = *parsed;
  if (!object.is_object())
    return platform::unexpected(platform::kJsonNotAnObject, "A client frame is a JSON object");
  if (!platform::jsonMember(object, "commandId"))
    return platform::unexpected(platform::kJsonNotAnObject, "A client frame names its commandId");
  PushClientFrame frame;
  frame.commandId = platform::textOfKey(object, "commandId");
  frame.superUserId = platform::textOfKey(object, "superUserId");
  frame.uid = platform::textOfKey(object, "uid");
  frame.gameId = platform::textOfKey(object, "gameId");
  frame.serviceId = platform::textOfKey(object, "serviceId");
  // Stays unset when the client sent none, which keeps a missing messageId apart from an empty
  // one; clientFrame() then leaves the key out as well.
  if (platform::jsonMember(object, "messageId"))
    frame.messageId = platform::textOfKey(object, "messageId");
  return frame;
}

// The counterpart of parseClientFrame(): ids are written as texts, indented by four spaces.
std::string WebSocketStandInCommands::clientFrame(const PushClientFrame& frame) {
  Json object{
      {"superUserId", frame.superUserId}, {"uid", frame.uid},
      {"gameId", frame.gameId},           {"serviceId", frame.serviceId},
      {"commandId", frame.commandId},
  };
  if (frame.messageId) object["messageId"] = *frame.messageId;
  return object.dump(4, ' ', false, Json::error_handler_t::replace);
}

}  // namespace devserver
